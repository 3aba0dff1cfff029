/*
 * Creates a uniquely named folder in the constructor, fills it on demand and deletes it in the
 * destructor.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace pc::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "petcare-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string's own buffer, so the pattern holds the real name only
  // after this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(std::string_view relative, std::string_view bytes) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

}  // namespace pc::test
