#pragma once
// Lookups for what a component needs from its scene that write one error line when it is not
// there, so every "find it, or log and give up" in the game reads and logs the same way:
//
//   Canvas/FG/Pet: MiniGame3Manager on MiniGameManager wanted child "Towel" (not found)
//
// The line starts with the path of the object that was searched ("scene" for a search from the
// roots), then who asked (the component's type, and its object's path when that is not the object
// searched), then what was wanted. A lookup handed a null object returns null and writes nothing:
// the lookup that should have given that object has already said so.
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace pc {

class World;

class Guard {
 public:
  // For a component: the line names its type and its object.
  explicit Guard(const Component& asker) : asker_(&asker) {}
  // For code with no component at hand (static helpers): the line names `who`, which is not
  // copied and must outlive the guard (a literal, or a name the caller holds).
  explicit Guard(std::string_view who) : who_(who) {}

  // The first active object of that name in the scene (World::find).
  SceneObject* object(const World& world, std::string_view name) const;
  // The object at a path from the scene's roots (World::findPath).
  SceneObject* objectAt(const World& world, std::string_view path) const;
  // A descendant of `parent` by a relative path of child names (SceneObject::find).
  SceneObject* child(const SceneObject* parent, std::string_view path) const;
  // Child `index` of `parent` in draw order (the line says "child 0", unquoted: not a name).
  SceneObject* childAt(const SceneObject* parent, std::size_t index) const;

  // The component of type T on `object`.
  template <class T>
  T* component(const SceneObject* object) const {
    if (!object) return nullptr;
    if (T* found = object->getComponent<T>()) return found;
    missingComponent<T>(object);
    return nullptr;
  }
  // The component of type T on the descendant of `parent` at `path`.
  template <class T>
  T* component(const SceneObject* parent, std::string_view path) const {
    return component<T>(child(parent, path));
  }

  // Writes the line for a component of type T that `where` lacks: for a component looked up
  // earlier and kept (a handle taken in awake) that turns out to be missing when it is needed.
  // A null `where` is the scene as a whole: the one instance of a manager that is not there.
  template <class T>
  void missingComponent(const SceneObject* where) const {
    missing(where, "component " + typeName(typeid(T)));
  }
  // Writes the line for an object of that name or path the scene lacks: for code with a lookup
  // of its own (one that also sees inactive objects, say).
  void missingObject(std::string_view name) const;
  // Writes the line for something else that was wanted from `where` (null: the scene) and is not
  // there; `what` reads after "wanted" ("a state machine state \"Idle\"").
  void missing(const SceneObject* where, std::string_view what) const;
  // The same for something wanted from the scene as a whole.
  void missingInScene(std::string_view what) const;

  // The line itself, without writing it.
  std::string message(const SceneObject* where, std::string_view what) const;
  // A type's name as written in the code, without the engine's namespace ("Animator").
  static std::string typeName(const std::type_info& type);

 private:
  std::string asker(const SceneObject* where) const;

  const Component* asker_ = nullptr;
  std::string_view who_;
};

}  // namespace pc
