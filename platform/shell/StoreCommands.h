#pragma once
// `petcare store list|reset|set|delete`: the persisted store seen from the shell.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/shell/AppOptions.h"

namespace pc {

class StoreCommands {
 public:
  // Every key with its type and value, "KEY<TAB>int|text<TAB>VALUE", one a line, sorted by key.
  // Backslash, tab, newline and carriage return in keys and texts are written as \\ \t \n \r so
  // that every entry stays one line of three fields. A missing file is reported on `err` and is
  // not created. Returns the exit status.
  static int list(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
  // Moves the file (and its journal companions) aside so the next start begins from defaults.
  static int reset(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

  // Stores one key through the game's own store code and flushes it; a store file that cannot
  // be used or a failed flush is status 1 and nothing is written.
  static int set(const std::filesystem::path& file, const AppOptions::StoreWrite& write, std::ostream& out,
                 std::ostream& err);
  // Removes one key; a missing store or key is said on `out`, status 0, and nothing is created.
  static int remove(const std::filesystem::path& file, std::string_view key, std::ostream& out, std::ostream& err);

  static std::string escape(std::string_view text);
};

}  // namespace pc
