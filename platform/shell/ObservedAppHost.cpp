/*
 * Forwards address requests to the wrapped host and returns its status unchanged.
 */
#include "platform/shell/ObservedAppHost.h"

#include "platform/core/World.h"

namespace pc {

// Before attach(), observers are skipped.
Status ObservedAppHost::openUrl(std::string_view url) {
  if (world_) world_->notify([&](WorldObserver& o) { o.openUrl(url); });
  return inner_->openUrl(url);
}

}  // namespace pc
