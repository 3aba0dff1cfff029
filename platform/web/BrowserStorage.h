#pragma once
// Keeps one folder of the page's in-memory file system in the browser's local storage, so what
// the game stores there survives a reload and the tab being closed.
//
// Local storage rather than the browser's asynchronous database: its writes are done when the
// call returns, so a save started while the page is being unloaded cannot be cut off halfway.
//
// restore() before anything opens the folder's files; then save() after every store flush
// (the observer does that) writes every file of the folder, and removes the saved copies of
// files that are gone. Files are kept as base64 under "petcare:file:<folder>/<name>".
//
// The page never closes the store, so before each copy the store's write-ahead log is moved
// into the file and cut to nothing (KeyValueStore::checkpoint): what is kept is the database
// alone, a few KB, and an empty log is not kept at all. A save the browser refuses (over its
// quota) is said to the page (Module.onStorageSave, when the page has it) and tried again
// every few seconds until one succeeds. A saved entry that cannot be read back is never
// dropped: restore() keeps it aside under "petcare:corrupt:<folder>/<name>.corrupt-<N>" (first
// free N) and the game starts without that file.
#include <string>

#include "platform/base/Result.h"
#include "platform/core/WorldObserver.h"

namespace pc {

class KeyValueStore;

class BrowserStorage : public WorldObserver {
 public:
  // How long after a refused save the next try comes, in seconds.
  static constexpr double kRetrySeconds = 2.0;

  explicit BrowserStorage(std::string folder) : folder_(std::move(folder)) {}

  // Creates the folder and writes back the files saved by an earlier visit; says how many.
  // Entries that cannot be read back are kept aside (each in an error line) and not restored.
  Result<int> restore() const;
  // The store whose log is checkpointed before each save; null: none.
  void setStore(KeyValueStore* store) { store_ = store; }
  // Writes the folder's files to local storage; fails (naming the file) when the browser
  // refuses one, for example over its quota. What was saved before stays. The page is told
  // either way, and a failure is tried again by retryIfDue().
  Status save();
  // After a refused save: saves again once kRetrySeconds have passed since the last try (the
  // page's frame calls it).
  void retryIfDue();
  bool saveFailed() const { return failed_; }

  void flushed() override;

 private:
  std::string folder_;
  KeyValueStore* store_ = nullptr;
  bool failed_ = false;
  double lastTryMs_ = 0;  // emscripten_get_now() of the last save
};

}  // namespace pc
