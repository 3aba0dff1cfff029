/*
 * Keeps a per-thread stack of the assets being loaded. The constructor pushes an entry unless the
 * asset is already there or the stack is full, and the destructor pops the last one, so guards
 * must end in reverse order, as local variables do.
 */
#include "platform/scene/internal/AssetLoadGuard.h"

#include <utility>
#include <vector>

namespace pc {
namespace {

struct Entry {
  std::string kind;
  std::string path;
};

std::vector<Entry>& chain() {
  thread_local std::vector<Entry> loading;
  return loading;
}

}  // namespace

AssetLoadGuard::AssetLoadGuard(std::string_view kind, std::string_view path) {
  auto& loading = chain();
  for (std::size_t i = 0; i < loading.size(); ++i) {
    if (loading[i].kind != kind || loading[i].path != path) continue;
    std::string cycle;
    // With A and B loading and A requested again, the message reads "A -> B -> A".
    for (std::size_t j = i; j < loading.size(); ++j) cycle += loading[j].path + " -> ";
    status_ = Status::fail(std::string(kind) + " '" + std::string(path) + "' includes itself (" + cycle +
                           std::string(path) + ")");
    return;
  }
  if (loading.size() >= static_cast<std::size_t>(kMaxNesting)) {
    status_ = Status::fail(std::string(kind) + " '" + std::string(path) + "' is nested more than " +
                           std::to_string(kMaxNesting) + " assets deep");
    return;
  }
  loading.push_back({std::string(kind), std::string(path)});
  entered_ = true;
}

AssetLoadGuard::~AssetLoadGuard() {
  // A refused guard pushed nothing, so a pop would remove another guard's entry.
  if (entered_) chain().pop_back();
}

}  // namespace pc
