#pragma once
// Fixture lookups that fail the test instead of crashing it. A fixture that reaches into a scene
// (`t.find("Canvas/Tray/Tool")->getComponent<...>()`) dies on a missing object or component and
// takes the rest of the test binary with it; these return what was asked for, or end the test
// with a failure that names the object path and what was wanted. The failure is thrown as a
// MissingInFixture, which gtest reports as the test's own failure before going on with the next
// test.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace pc::test {

struct MissingInFixture : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A type's name as written in the code (the compiler's is mangled).
template <class T>
std::string typeName() {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}

// `found`, the result of looking `path` up (TestWorld::find, World::findPath), when it is there.
inline SceneObject& requireFound(SceneObject* found, std::string_view path) {
  if (found) return *found;
  throw MissingInFixture("the fixture wanted an object at '" + std::string(path) + "', and there is none");
}

// The object at `path` (a hierarchy path or a bare name, as World::findPath takes it).
inline SceneObject& requireObject(const World& world, std::string_view path) {
  return requireFound(world.findPath(path), path);
}

// The descendant of `root` (a pointer the test holds) at the relative path `path`.
inline SceneObject& requireObject(const SceneObject* root, std::string_view path) {
  if (!root) throw MissingInFixture("the fixture wanted '" + std::string(path) + "' under an object that is not there");
  return requireFound(root->find(path), root->path() + "/" + std::string(path));
}

// The component of type T on `object`.
template <class T>
T& requireComponent(const SceneObject& object, std::string_view path) {
  if (T* c = object.getComponent<T>()) return *c;
  throw MissingInFixture("the fixture wanted a " + typeName<T>() + " on '" + std::string(path) + "', and it has none");
}

// The component of type T on `object`, named by its own path.
template <class T>
T& requireComponent(const SceneObject& object) {
  return requireComponent<T>(object, object.path());
}

// The component of type T on `object`, a pointer the test holds (null ends the test too).
template <class T>
T& requireComponent(const SceneObject* object) {
  if (!object) throw MissingInFixture("the fixture wanted a " + typeName<T>() + " on an object that is not there");
  return requireComponent<T>(*object, object->path());
}

// The component of type T on the object at `path`.
template <class T>
T& requireComponent(const World& world, std::string_view path) {
  return requireComponent<T>(requireObject(world, path), path);
}

// Child `index` of `object`.
inline SceneObject& requireChild(const SceneObject& object, std::size_t index, std::string_view path) {
  if (SceneObject* c = object.child(index)) return *c;
  throw MissingInFixture("the fixture wanted child " + std::to_string(index) + " of '" + std::string(path) +
                         "', and it has " + std::to_string(object.childCount()) + " children");
}

// Child `index` of `object`, a pointer the test holds.
inline SceneObject& requireChild(const SceneObject* object, std::size_t index) {
  if (!object)
    throw MissingInFixture("the fixture wanted child " + std::to_string(index) + " of an object that is not there");
  return requireChild(*object, index, object->path());
}

}  // namespace pc::test
