#pragma once
// Process-wide state (class-level fields, Instance references) that a type keeps, registered
// beside the type's registration so the list of what to reset is never kept by hand:
//
//   PC_REGISTER_TYPE(ClickObject, ...);
//   PC_REGISTER_STATICS(ClickObject);  // ClickObject::resetForTests() puts it back
//
// Tests run many "processes" in one: resetAll puts every registered type's state back to what a
// freshly started process has (the test support runs it before each test).
#include <functional>
#include <string>
#include <vector>

namespace pc {

class ProcessStatics {
 public:
  struct Entry {
    std::string name;
    std::function<void()> reset;
  };
  static std::vector<Entry>& entries();
  static void resetAll();
};

struct StaticsRegistration {
  StaticsRegistration(const char* name, std::function<void()> reset) {
    ProcessStatics::entries().push_back({name, std::move(reset)});
  }
};

}  // namespace pc

#define PC_REGISTER_STATICS(Class) \
  static const ::pc::StaticsRegistration pcStaticsRegistration_##Class(#Class, [] { Class::resetForTests(); })
