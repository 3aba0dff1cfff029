/*
 * Copies a folder between the in-memory file system and local storage through two JavaScript
 * functions, one for each direction. Both find their entries by the same key prefix, so the folder
 * string must be identical in restore() and save(). JavaScript exceptions are caught there and
 * come back as -1 with a text, which the C++ side turns into a failed result.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <array>

#include "platform/base/Log.h"

namespace {

// Both return a count (files written back or saved), or -1 with a message in `error`.
// Files are base64 text: local storage keeps strings only.
EM_JS(int, pc_storage_restore, (const char* folderPtr, char* error, int errorSize), {
  const folder = UTF8ToString(folderPtr);
  const prefix = "petcare:file:" + folder + "/";
  try {
    FS.mkdirTree(folder);
    let count = 0;
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (!key.startsWith(prefix)) continue;
      const name = key.substring(prefix.length);
      // Only plain file names are accepted, so a key cannot write outside the folder or into a
      // subfolder.
      if (name.length == 0 || name.includes("/") || name == "." || name == "..") continue;
      const text = atob(localStorage.getItem(key));
      const bytes = new Uint8Array(text.length);
      // atob() yields one character per byte, so each character code is the byte itself.
      for (let j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
      FS.writeFile(folder + "/" + name, bytes);
      ++count;
    }
    return count;
  } catch (e) {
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
      if (!FS.isFile(FS.stat(path).mode)) continue;
      // Remembered so that the error text can name the file being read or stored.
      current = name;
      const bytes = FS.readFile(path);
      let text = "";
      // Each byte becomes a call argument, and engines limit how many a call takes; 70000 bytes go
      // in three pieces.
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      localStorage.setItem(prefix + name, btoa(text));
      kept.add(prefix + name);
    }
    current = "";
    // Collected first, because removing a key while walking by index could shift the others and
    // skip some. A failed write above jumps past this, so no saved copy is removed then.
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

}  // namespace

namespace pc {

Result<int> BrowserStorage::restore() const {
  std::array<char, 512> error{};
  const int count = pc_storage_restore(folder_.c_str(), error.data(), static_cast<int>(error.size()));
  if (count < 0) return Result<int>::fail("browser storage: cannot restore " + folder_ + ": " + error.data());
  return count;
}

Status BrowserStorage::save() const {
  std::array<char, 512> error{};
  if (pc_storage_save(folder_.c_str(), error.data(), static_cast<int>(error.size())) < 0)
    return Status::fail("browser storage: cannot save " + folder_ + ": " + error.data());
  return Status::success();
}

void BrowserStorage::flushed() {
  // An observer call returns nothing, so a failure is only logged; the next flush writes the whole
  // folder again.
  if (auto saved = save(); !saved) Log::error(saved.error());
}

}  // namespace pc
