#include "platform/assets/AssetCache.h"

#include <fstream>
#include <sstream>

namespace pc {

std::map<std::type_index, std::shared_ptr<void>>& AssetCache::loaderTable() {
  static std::map<std::type_index, std::shared_ptr<void>> table;
  return table;
}

Result<std::filesystem::path> AssetCache::resolve(std::string_view assetPath) const {
  const std::filesystem::path rel(assetPath);
  if (assetPath.empty()) return Result<std::filesystem::path>::fail("empty asset path");
  if (rel.is_absolute() || rel.has_root_name())
    return Result<std::filesystem::path>::fail("asset path '" + std::string(assetPath) +
                                               "' must be relative to the assets folder");
  for (const auto& part : rel.lexically_normal()) {
    if (part == "..")
      return Result<std::filesystem::path>::fail("asset path '" + std::string(assetPath) +
                                                 "' leaves the assets folder");
  }
  return root_ / rel.lexically_normal();
}

Result<std::string> AssetCache::readText(std::string_view assetPath, std::size_t maxBytes) const {
  auto file = resolve(assetPath);
  if (!file.ok()) return file.failure();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file.value(), ec);
  if (ec) return Result<std::string>::fail("cannot read asset '" + std::string(assetPath) + "': " + ec.message());
  if (size > maxBytes)
    return Result<std::string>::fail("asset '" + std::string(assetPath) + "' is " + std::to_string(size) +
                                     " bytes, more than the limit of " + std::to_string(maxBytes));
  std::ifstream in(file.value(), std::ios::binary);
  if (!in) return Result<std::string>::fail("cannot open asset '" + std::string(assetPath) + "'");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void AssetCache::expectLater(std::string_view assetPath) {
  arriving_.emplace(assetPath);
  lost_.erase(std::string(assetPath));
}

void AssetCache::arrived(std::string_view assetPath) {
  if (auto it = arriving_.find(assetPath); it != arriving_.end()) arriving_.erase(it);
}

void AssetCache::neverArrived(std::string_view assetPath, std::string why) {
  arrived(assetPath);
  lost_[std::string(assetPath)] = why.empty() ? std::string("no reason given") : std::move(why);
}

std::string AssetCache::lostReason(std::string_view assetPath) const {
  auto it = lost_.find(assetPath);
  return it == lost_.end() ? std::string() : it->second;
}

}  // namespace pc
