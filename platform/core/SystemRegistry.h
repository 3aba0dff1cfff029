#pragma once
// Engine systems that every world gets, registered by the system's own source file:
//
//   PC_REGISTER_SYSTEM(Physics2D, 100, [](pc::World& w) { w.addSystem<Physics2D>(w); });
//
// Worlds install them in ascending order (ties by name), so hooks run in that order too.
#include <functional>
#include <string>
#include <vector>

namespace pc {

class World;

struct SystemInstaller {
  std::string name;
  int order = 0;
  std::function<void(World&)> install;
};

class SystemRegistry {
 public:
  static std::vector<SystemInstaller>& installers();
  static void installAll(World& world);
};

struct SystemRegistration {
  SystemRegistration(const char* name, int order, std::function<void(World&)> install) {
    SystemRegistry::installers().push_back({name, order, std::move(install)});
  }
};

}  // namespace pc

#define PC_REGISTER_SYSTEM(Name, Order, ...) \
  static const ::pc::SystemRegistration pcSystemRegistration_##Name(#Name, Order, __VA_ARGS__)
