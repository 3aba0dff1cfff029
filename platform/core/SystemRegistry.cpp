/*
 * Gathers installers in a function-local static, ready whenever the first static registration
 * runs, and installs from a sorted copy, leaving the shared list untouched.
 */
#include "platform/core/SystemRegistry.h"

#include <algorithm>

namespace pc {

std::vector<SystemInstaller>& SystemRegistry::installers() {
  static std::vector<SystemInstaller> list;
  return list;
}

void SystemRegistry::installAll(World& world) {
  auto list = installers();
  std::sort(list.begin(), list.end(), [](const SystemInstaller& a, const SystemInstaller& b) {
    return std::tie(a.order, a.name) < std::tie(b.order, b.name);
  });
  for (auto& s : list) s.install(world);
}

}  // namespace pc
