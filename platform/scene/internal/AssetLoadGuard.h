#pragma once
// Marks an asset as being loaded while its loader runs, so that assets that include other assets
// (templates using templates, data assets naming data assets) can refuse a file that includes
// itself, directly or through others, instead of recursing until the stack overflows.
//
//   AssetLoadGuard guard("template", path);
//   if (!guard.status().ok()) return fail(guard.status().error());
//
// Loading is single-threaded per thread; the chain is kept per thread.
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace pc {

class AssetLoadGuard {
 public:
  // Assets nested in each other deeper than this fail as well (a chain of distinct files).
  static constexpr int kMaxNesting = 64;

  AssetLoadGuard(std::string_view kind, std::string_view path);
  AssetLoadGuard(const AssetLoadGuard&) = delete;
  AssetLoadGuard& operator=(const AssetLoadGuard&) = delete;
  ~AssetLoadGuard();

  // Fails when the asset is already being loaded further up the chain, or the chain is too deep.
  const Status& status() const { return status_; }

 private:
  Status status_;
  bool entered_ = false;
};

}  // namespace pc
