#include "platform/shell/StoreCommands.h"

#include <system_error>

#include "platform/store/KeyValueStore.h"

namespace pc {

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
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    err << "petcare: no store at " << file.string() << " yet (nothing has been stored)\n";
    return 0;
  }
  auto store = KeyValueStore::openFile(file);
  for (const auto& e : store->entries())
    out << escape(e.key) << '\t' << (e.isInt ? "int" : "text") << '\t'
        << (e.isInt ? std::to_string(e.intValue) : escape(e.text)) << '\n';
  return out ? 0 : 1;
}

int StoreCommands::reset(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::error_code ec;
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
