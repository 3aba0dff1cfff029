#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes: an assets folder of templates, data assets, sprites and scenes for one test.
#include <filesystem>
#include <string>
#include <string_view>

namespace pc::test {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to the file at `relative` (creating folders); returns its full path.
  std::filesystem::path write(std::string_view relative, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace pc::test
