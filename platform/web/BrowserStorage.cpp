#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <array>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

// Both return a count (files written back or saved), or -1 with a message in `error`.
// Files are base64 text: local storage keeps strings only.
//
// restore: an entry that does not decode, or cannot be written back, is moved to the first free
// "petcare:corrupt:<folder>/<name>.corrupt-<N>" and named in `notes` (one per line); the others
// are restored all the same.
EM_JS(int, pc_storage_restore, (const char* folderPtr, char* error, int errorSize, char* notes, int notesSize), {
  const folder = UTF8ToString(folderPtr);
  const prefix = "petcare:file:" + folder + "/";
  let said = "";
  try {
    FS.mkdirTree(folder);
    const keys = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith(prefix)) keys.push(key);
    }
    let count = 0;
    keys.forEach(function(key) {
      const name = key.substring(prefix.length);
      if (name.length == 0 || name.includes("/") || name == "." || name == "..") return;
      const value = localStorage.getItem(key);
      try {
        const text = atob(value);
        const bytes = new Uint8Array(text.length);
        for (let j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
        FS.writeFile(folder + "/" + name, bytes);
        ++count;
      } catch (e) {
        let n = 1;
        const aside = function(k) { return "petcare:corrupt:" + folder + "/" + name + ".corrupt-" + k; };
        while (localStorage.getItem(aside(n)) != null) ++n;
        try {
          localStorage.setItem(aside(n), value);
          localStorage.removeItem(key);
          said += key + " cannot be read (" + String(e) + "); kept aside as " + aside(n) + "\n";
        } catch (e2) {
          said += key + " cannot be read (" + String(e) + ") nor kept aside (" + String(e2) +
                  "); the next save replaces it\n";
        }
      }
    });
    stringToUTF8(said, notes, notesSize);
    return count;
  } catch (e) {
    stringToUTF8(said, notes, notesSize);
    stringToUTF8(String(e), error, errorSize);
    return -1;
  }
});

EM_JS(int, pc_storage_save, (const char* folderPtr, char* error, int errorSize), {
  const folder = UTF8ToString(folderPtr);
  const prefix = "petcare:file:" + folder + "/";
  let current = "";
  try {
    const kept = new Set();
    const names = FS.readdir(folder);
    for (let n = 0; n < names.length; ++n) {
      const name = names[n];
      // SQLite's shared-memory index is rebuilt from the journal whenever the file is opened.
      if (name == "." || name == ".." || name.endsWith("-shm")) continue;
      const path = folder + "/" + name;
      const stat = FS.stat(path);
      if (!FS.isFile(stat.mode)) continue;
      // A checkpointed log is empty: the database file alone holds everything.
      if (name.endsWith("-wal") && stat.size == 0) continue;
      current = name;
      const bytes = FS.readFile(path);
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      localStorage.setItem(prefix + name, btoa(text));
      kept.add(prefix + name);
    }
    current = "";
    const stale = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith(prefix) && !kept.has(key)) stale.push(key);
    }
    stale.forEach(function(key) { localStorage.removeItem(key); });
    return kept.size;
  } catch (e) {
    stringToUTF8((current ? current + ": " : "") + String(e), error, errorSize);
    return -1;
  }
});

// Tells the page how the save went: Module.onStorageSave(ok, message), when the page has it.
EM_JS(void, pc_storage_tell_page, (int ok, const char* message), {
  if (typeof Module.onStorageSave == "function") Module.onStorageSave(ok != 0, UTF8ToString(message));
});

}  // namespace

namespace pc {

Result<int> BrowserStorage::restore() const {
  std::array<char, 512> error{};
  std::array<char, 2048> notes{};
  const int count = pc_storage_restore(folder_.c_str(), error.data(), static_cast<int>(error.size()), notes.data(),
                                       static_cast<int>(notes.size()));
  std::string_view said(notes.data());
  while (!said.empty()) {
    const std::size_t end = said.find('\n');
    Log::error("browser storage: " + std::string(said.substr(0, end)));
    said.remove_prefix(end == std::string_view::npos ? said.size() : end + 1);
  }
  if (count < 0) return Result<int>::fail("browser storage: cannot restore " + folder_ + ": " + error.data());
  return count;
}

Status BrowserStorage::save() {
  lastTryMs_ = emscripten_get_now();
  // Without the checkpoint the log would be copied whole on every save and grow until the
  // browser's quota refuses it; if it fails, the log is copied as it is and nothing is lost.
  if (store_) {
    if (auto s = store_->checkpoint(); !s) Log::warning("browser storage: " + s.error());
  }
  std::array<char, 512> error{};
  Status result = Status::success();
  if (pc_storage_save(folder_.c_str(), error.data(), static_cast<int>(error.size())) < 0) {
    result = Status::fail("browser storage: cannot save " + folder_ + ": " + error.data() + "; tried again in " +
                          std::to_string(static_cast<int>(kRetrySeconds)) + " s");
  }
  failed_ = !result.ok();
  pc_storage_tell_page(result.ok() ? 1 : 0, result.ok() ? "" : result.error().c_str());
  return result;
}

void BrowserStorage::retryIfDue() {
  if (!failed_ || emscripten_get_now() - lastTryMs_ < kRetrySeconds * 1000.0) return;
  if (save()) Log::info("browser storage: saved " + folder_ + " again");
}

void BrowserStorage::flushed() {
  // An observer call returns nothing, so a failure is only logged; the next flush writes the whole
  // folder again.
  if (auto saved = save(); !saved) Log::error(saved.error());
}

}  // namespace pc
