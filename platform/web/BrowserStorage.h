#pragma once
// Keeps one folder of the page's in-memory file system in the browser's local storage, so what
// the game stores there survives a reload and the tab being closed.
//
// Local storage rather than the browser's asynchronous database: its writes are done when the
// call returns, so a save started while the page is being unloaded cannot be cut off halfway.
// The store file is a few kilobytes; local storage gives a site megabytes.
//
// restore() before anything opens the folder's files; then save() after every store flush
// (the observer does that) writes every file of the folder, and removes the saved copies of
// files that are gone. Files are kept as base64 under "petcare:file:<folder>/<name>".
#include <string>

#include "platform/base/Result.h"
#include "platform/core/WorldObserver.h"

namespace pc {

class BrowserStorage : public WorldObserver {
 public:
  explicit BrowserStorage(std::string folder) : folder_(std::move(folder)) {}

  // Creates the folder and writes back the files saved by an earlier visit; says how many.
  Result<int> restore() const;
  // Writes the folder's files to local storage; fails (naming the file) when the browser
  // refuses one, for example over its quota. What was saved before stays.
  Status save() const;

  void flushed() override;

 private:
  std::string folder_;
};

}  // namespace pc
