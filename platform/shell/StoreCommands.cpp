/*
 * Carries out the store subcommands on a given file and returns their exit status: 0 when done or
 * when there was nothing to do, 1 on failure. Listing reads the file directly, while set and
 * remove open a store, change one key and flush it before reporting success. Results go to out and
 * failures to err.
 */
#include "platform/shell/StoreCommands.h"

#include <memory>
#include <system_error>

#include "platform/store/KeyValueStore.h"

namespace pc {

// The backslash is escaped too, so a text holding a backslash followed by "t" comes out with two
// backslashes and cannot be mistaken for a tab.
std::string StoreCommands::escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

int StoreCommands::list(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  // With an error code passed in, a failed check of the path does not throw.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    err << "petcare: no store at " << file.string() << " yet (nothing has been stored)\n";
    return 0;
  }
  // Read-only: listing never moves, repairs or creates anything, whatever state the file is in.
  auto entries = KeyValueStore::readFile(file);
  if (!entries.ok()) {
    err << "petcare: " << entries.error() << '\n';
    return 1;
  }
  for (const auto& e : entries.value())
    out << escape(e.key) << '\t' << (e.isInt ? "int" : "text") << '\t'
        << (e.isInt ? std::to_string(e.intValue) : escape(e.text)) << '\n';
  // The stream's state decides the status, so output that could not be written is not reported as
  // success.
  return out ? 0 : 1;
}

namespace {

// The store opened for one write; null (the reason on `err`) when it would only run in memory.
std::unique_ptr<KeyValueStore> openForWrite(const std::filesystem::path& file, std::ostream& err) {
  auto store = KeyValueStore::openFile(file);
  // openFile() hands back a store even when the file is unusable; an empty path is the sign of
  // that, and going on would lose the write when the process ends.
  if (store->file().empty()) {
    err << "petcare: the store " << file.string() << " cannot be used (see the error above); nothing written\n";
    return nullptr;
  }
  return store;
}

// Turns the result of a flush into an exit status, with the reason on err.
int flushed(KeyValueStore& store, std::ostream& err) {
  if (auto s = store.flush(); !s) {
    err << "petcare: " << s.error() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int StoreCommands::set(const std::filesystem::path& file, const AppOptions::StoreWrite& write, std::ostream& out,
                       std::ostream& err) {
  auto store = openForWrite(file, err);
  if (!store) return 1;
  if (write.isInt)
    store->setInt(write.key, write.intValue);
  else
    store->setString(write.key, write.text);
  // The flush comes before the output line, so an entry is not announced unless it was stored.
  if (int status = flushed(*store, err)) return status;
  out << escape(write.key) << '\t' << (write.isInt ? "int" : "text") << '\t'
      << (write.isInt ? std::to_string(write.intValue) : escape(write.text)) << '\n';
  return out ? 0 : 1;
}

int StoreCommands::remove(const std::filesystem::path& file, std::string_view key, std::ostream& out,
                          std::ostream& err) {
  std::error_code ec;
  // Tested before opening, so deleting from a missing store never reaches the code that opens one
  // for writing.
  if (!std::filesystem::exists(file, ec)) {
    out << "no store at " << file.string() << ": nothing to delete\n";
    return 0;
  }
  auto store = openForWrite(file, err);
  if (!store) return 1;
  // An absent key ends here, without a delete or a flush.
  if (!store->hasKey(key)) {
    out << "no key " << escape(key) << " in " << file.string() << ": nothing deleted\n";
    return 0;
  }
  store->deleteKey(key);
  if (int status = flushed(*store, err)) return status;
  out << "deleted " << escape(key) << '\n';
  return 0;
}

int StoreCommands::reset(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  // Must be read before the reset, which moves the file away and would make this false in every
  // successful case.
  const bool existed = std::filesystem::exists(file, ec);
  // Also when only journal companions are left over from a crash: they belong to the old store.
  if (auto s = KeyValueStore::resetFile(file); !s) {
    err << "petcare: " << s.error() << '\n';
    return 1;
  }
  if (!existed) {
    out << "no store at " << file.string() << ": nothing to reset\n";
    return 0;
  }
  out << "the store " << file.string() << " was moved aside (kept beside it); the next start begins from defaults\n";
  return 0;
}

}  // namespace pc
