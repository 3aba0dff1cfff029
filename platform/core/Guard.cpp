/*
 * Runs scene lookups and, when one finds nothing, logs a single error line and returns null. The
 * lookups that fail pass through missing or missingInScene to message, which joins the place
 * searched, the asker and the thing wanted. Nothing is stored between calls, so a lookup repeated
 * every frame logs every time it fails.
 */
#include "platform/core/Guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/base/Log.h"
#include "platform/core/World.h"

namespace pc {

namespace {
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
}  // namespace

SceneObject* Guard::object(const World& world, std::string_view name) const {
  if (SceneObject* found = world.find(name)) return found;
  missingObject(name);
  return nullptr;
}

SceneObject* Guard::objectAt(const World& world, std::string_view path) const {
  if (SceneObject* found = world.findPath(path)) return found;
  missingObject(path);
  return nullptr;
}

SceneObject* Guard::child(const SceneObject* parent, std::string_view path) const {
  if (!parent) return nullptr;
  if (SceneObject* found = parent->find(path)) return found;
  missing(parent, "child " + quoted(path));
  return nullptr;
}

SceneObject* Guard::childAt(const SceneObject* parent, std::size_t index) const {
  if (!parent) return nullptr;
  if (SceneObject* found = parent->child(index)) return found;
  missing(parent, "child " + std::to_string(index));
  return nullptr;
}

void Guard::missingObject(std::string_view name) const { missingInScene("object " + quoted(name)); }

void Guard::missing(const SceneObject* where, std::string_view what) const { Log::error(message(where, what)); }

void Guard::missingInScene(std::string_view what) const { Log::error(message(nullptr, what)); }

std::string Guard::message(const SceneObject* where, std::string_view what) const {
  return (where ? where->path() : std::string("scene")) + ": " + asker(where) + " wanted " + std::string(what) +
         " (not found)";
}

// A null place never equals the asker's object, so a scene-wide search always adds that object's
// path. The asking component must already be attached to an object.
std::string Guard::asker(const SceneObject* where) const {
  if (!asker_) return std::string(who_);
  // Component has virtual functions, so typeid on the dereferenced pointer gives the derived
  // class, not Component.
  std::string name = typeName(typeid(*asker_));
  if (&asker_->object() != where) name += " on " + asker_->object().path();
  return name;
}

std::string Guard::typeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  // If demangling fails, the raw mangled name is used, so the line still names something.
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
  // Namespaces say nothing to a reader of the log: "pc::Animator" reads as "Animator". Only the
  // qualifiers before the class itself go, not those inside its template arguments.
  const std::size_t qualified = name.substr(0, name.find('<')).rfind("::");
  // For "pc::Handle<pc::SceneObject>" the search sees only "pc::Handle", finds "::" at 2 and keeps
  // the text from 4: "Handle<pc::SceneObject>".
  return qualified == std::string::npos ? name : name.substr(qualified + 2);
}

}  // namespace pc
