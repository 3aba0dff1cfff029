/*
 * Finds the assets folder from the running executable's own location, read from Linux's
 * /proc/self/exe, and keeps the first answer for the rest of the process.
 */
#include "platform/assets/AssetRoot.h"

#include <system_error>

namespace pc {

std::filesystem::path AssetRoot::executableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

const std::filesystem::path& AssetRoot::standard() {
  static const std::filesystem::path root = [] {
    const std::filesystem::path bin = executableFolder();
    // For an executable in /opt/x/bin these are /opt/x/bin/assets and /opt/x/share/petcare/assets.
    const std::filesystem::path candidates[] = {bin / "assets", bin.parent_path() / "share" / "petcare" / "assets"};
    for (const auto& c : candidates) {
      std::error_code ec;
      if (std::filesystem::is_directory(c, ec)) return c.lexically_normal();
    }
    return candidates[0];
  }();
  return root;
}

}  // namespace pc
