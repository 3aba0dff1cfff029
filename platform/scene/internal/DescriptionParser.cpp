/*
 * Turns parsed JSON into object descriptions, stopping at the first error and returning it as a
 * failed Status or Result. Parsing descends recursively: an object reads its own properties, then
 * its components, then its children, while one with a "template" key takes a separate route that
 * loads the template and checks overrides against its root. Paths grow on the way down, and errors
 * get the file and object path at the level where they arise. Field values are not decoded here:
 * the descriptions hold pointers into the JSON document, so it must outlive them and stay
 * unmodified.
 */
#include "platform/scene/internal/DescriptionParser.h"

#include <algorithm>
#include <initializer_list>

#include "platform/assets/AssetCache.h"
#include "platform/base/Json.h"
#include "platform/base/JsonReader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/ObjectTemplate.h"

namespace pc {
namespace {

// Keys an object may have; "comment" is free text for authors (JSON has no comments).
constexpr std::string_view kObjectKeys[] = {"name",  "tag",  "layer",           "active",     "position", "rotation",
                                            "scale", "rect", "keepAcrossLoads", "components", "children", "comment"};
// "fields" here is keyed "Component.field" and read by overrides(); inside a component the same
// key holds bare field names.
constexpr std::string_view kInstanceKeys[] = {"template", "name",  "tag",  "layer",           "active", "position",
                                              "rotation", "scale", "rect", "keepAcrossLoads", "fields", "comment"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields", "comment"};
constexpr std::string_view kRectKeys[] = {"anchorMin", "anchorMax", "pivot", "size", "anchoredPosition"};

Result<Vec2> vec2(const Json& j, std::string_view key) {
  float f[2] = {0, 0};
  if (auto s = detail::readFloats(j, f, 2, 2, "[x, y]"); !s.ok())
    return Result<Vec2>::fail("'" + std::string(key) + "': " + s.error());
  return Vec2{f[0], f[1]};
}

// [x, y] or [x, y, z]; `missingZ` fills a left-out z.
Result<Vec3> vec3(const Json& j, std::string_view key, float missingZ) {
  // With two numbers given, the third slot keeps missingZ: a position [3, 4] becomes (3, 4, 0),
  // while a scale [2, 2] becomes (2, 2, 1) so that depth is not flattened.
  float f[3] = {0, 0, missingZ};
  if (auto s = detail::readFloats(j, f, 2, 3, "[x, y, z]"); !s.ok())
    return Result<Vec3>::fail("'" + std::string(key) + "': " + s.error());
  return Vec3{f[0], f[1], f[2]};
}

// The component types on the root of a built description (a template instance's root is the
// nested template's root), for checking field overrides.
bool rootHas(const ObjectDescription& d, const TypeInfo& type) {
  // An instance lists no components of its own, so the question is passed down through nested
  // templates until a root with a component list is reached. isA lets a base type match a
  // component of a derived type.
  if (d.instanceOf) return rootHas(d.instanceOf->root(), type);
  return std::any_of(d.components.begin(), d.components.end(),
                     [&](const ComponentDescription& c) { return c.type->isA(type); });
}

}  // namespace

Status DescriptionParser::fail(const std::string& path, const std::string& detail) const {
  return Status::fail(file_ + ": object '" + path + "': " + detail);
}

Result<std::vector<ObjectDescription>> DescriptionParser::parseScene(const Json& document) {
  using R = Result<std::vector<ObjectDescription>>;
  if (!document.isObject()) return R::fail(file_ + ": a scene file is an object {\"objects\": [...]}");
  for (const auto& [key, value] : document.members()) {
    (void)value;
    if (key != "objects" && key != "comment") return R::fail(file_ + ": unknown key '" + key + "' in the scene");
  }
  const Json* objects = document.find("objects");
  if (!objects || !objects->isArray()) return R::fail(file_ + ": \"objects\" must be a list of objects");
  // Sized up front so that each root is filled in place. The empty parent path passed below is
  // what marks an object as a root.
  std::vector<ObjectDescription> roots(objects->size());
  for (std::size_t i = 0; i < objects->size(); ++i) {
    if (auto s = object(objects->at(i), "", "objects[" + std::to_string(i) + "]", roots[i]); !s.ok())
      return s.failure();
  }
  return roots;
}

Result<ObjectDescription> DescriptionParser::parseObject(const Json& j) {
  ObjectDescription d;
  if (auto s = object(j, "", "the root object", d); !s.ok()) return s.failure();
  return d;
}

Status DescriptionParser::object(const Json& j, const std::string& parentPath, const std::string& label,
                                 ObjectDescription& out) {
  // Names the object by its position until its name is known: a third child of "Canvas" without a
  // name is reported as "Canvas/children[2]".
  const std::string unnamed = parentPath.empty() ? label : parentPath + "/" + label;
  if (!j.isObject()) return fail(unnamed, "an object description must be a JSON object, got " + j.dump());
  // Must come before the name and key checks, since an instance may leave out its name and accepts
  // a different set of keys. An object with both "template" and "components" therefore ends up
  // refused by the instance key list.
  if (j.find("template")) return instance(j, parentPath, out);

  const Json* name = j.find("name");
  if (!name || !name->isString()) return fail(unnamed, "needs a \"name\" text");
  // Set before the remaining checks, because their messages and the children's paths are built
  // from it.
  out.path = parentPath.empty() ? *name->getString() : parentPath + "/" + *name->getString();
  if (auto s = json::onlyKeys(j, kObjectKeys, "an object"); !s.ok()) return fail(out.path, s.error());
  if (auto s = properties(j, out); !s.ok()) return fail(out.path, s.error());
  if (out.keepAcrossLoads && !parentPath.empty()) return fail(out.path, "only a root object can be kept across loads");

  if (const Json* components = j.find("components")) {
    if (!components->isArray()) return fail(out.path, "\"components\" must be a list");
    out.components.resize(components->size());
    for (std::size_t i = 0; i < components->size(); ++i) {
      if (auto s = component(components->at(i), out.components[i]); !s.ok())
        return fail(out.path, "component " + std::to_string(i) + ": " + s.error());
    }
  }
  if (const Json* children = j.find("children")) {
    if (!children->isArray()) return fail(out.path, "\"children\" must be a list");
    // Resized once before the recursion, so the reference handed to each child stays valid while
    // that child's own subtree is filled in.
    out.children.resize(children->size());
    for (std::size_t i = 0; i < children->size(); ++i) {
      // Returned as it is: the deeper call has already put the file and the full object path in
      // front, and wrapping it again would repeat them.
      if (auto s = object(children->at(i), out.path, "children[" + std::to_string(i) + "]", out.children[i]); !s.ok())
        return s;
    }
  }
  return {};
}

Status DescriptionParser::instance(const Json& j, const std::string& parentPath, ObjectDescription& out) {
  // Null when "template" is not a text. That is reported only after out.path is set, so the
  // message can say which object is meant.
  const std::string* path = j.find("template")->getString();
  const Json* name = j.find("name");
  const std::string nameForMessages = name && name->isString() ? *name->getString() : "(template instance)";
  out.path = parentPath.empty() ? nameForMessages : parentPath + "/" + nameForMessages;
  if (!path) return fail(out.path, "\"template\" must be an asset path text");
  if (auto s = json::onlyKeys(j, kInstanceKeys, "a template instance (it takes no components or children)"); !s.ok())
    return fail(out.path, s.error());

  // The template is needed this early for two later steps: an unnamed instance takes its path from
  // the template's root name, and overrides are checked against the template's root components.
  auto loaded = assets_.get<ObjectTemplate>(*path);
  if (!loaded.ok()) return fail(out.path, "cannot use template '" + *path + "': " + loaded.error());
  out.instanceOf = loaded.value();
  // Tests for a missing name only. A name of the wrong type, such as 5, keeps the "(template
  // instance)" placeholder in the path and is then refused by identity().
  if (!name) {
    const std::string& rootName = out.instanceOf->name();
    out.path = parentPath.empty() ? rootName : parentPath + "/" + rootName;
  }

  if (auto s = properties(j, out); !s.ok()) return fail(out.path, s.error());
  if (out.keepAcrossLoads && !parentPath.empty()) return fail(out.path, "only a root object can be kept across loads");
  if (const Json* fields = j.find("fields")) {
    if (auto s = overrides(*fields, out); !s.ok()) return fail(out.path, s.error());
  }
  return {};
}

Status DescriptionParser::properties(const Json& j, ObjectDescription& out) {
  // Shared by plain objects and instances. Keys that are absent leave the matching members of the
  // description untouched, so they keep the values it started with.
  if (auto s = identity(j, out); !s.ok()) return s;
  if (auto s = transform(j, out); !s.ok()) return s;
  if (const Json* v = j.find("rect")) return rect(*v, out);
  return {};
}

Status DescriptionParser::identity(const Json& j, ObjectDescription& out) {
  if (const Json* v = j.find("name")) {
    if (!v->isString()) return detail::typeError("\"name\" as a text", *v);
    out.name = *v->getString();
  }
  if (const Json* v = j.find("tag")) {
    if (!v->isString()) return detail::typeError("\"tag\" as a text", *v);
    out.tag = *v->getString();
  }
  if (const Json* v = j.find("layer")) {
    // Yields nothing for a value that cannot be given as an int, which becomes a type error
    // instead of a rounded layer.
    auto layer = v->getInt<int>();
    if (!layer) return detail::typeError("\"layer\" as a whole number", *v);
    out.layer = *layer;
  }
  if (const Json* v = j.find("active")) {
    if (!v->isBool()) return detail::typeError("\"active\" as true or false", *v);
    out.active = *v->getBool();
  }
  if (const Json* v = j.find("keepAcrossLoads")) {
    if (!v->isBool()) return detail::typeError("\"keepAcrossLoads\" as true or false", *v);
    out.keepAcrossLoads = *v->getBool();
  }
  return {};
}

Status DescriptionParser::transform(const Json& j, ObjectDescription& out) {
  if (const Json* v = j.find("position")) {
    auto p = vec3(*v, "position", 0);
    if (!p.ok()) return p.failure();
    out.position = p.value();
  }
  if (const Json* v = j.find("rotation")) {
    // A plain number is a turn about z: 90 gives (0, 0, 90). The list form needs exactly three
    // numbers, so [0, 90] is refused rather than filled up as a position would be.
    if (auto z = v->getNumber()) {
      out.rotation = Vec3{0, 0, static_cast<float>(*z)};
    } else {
      float f[3] = {0, 0, 0};
      if (auto s = detail::readFloats(*v, f, 3, 3, "[x, y, z] in degrees or a number for z"); !s.ok())
        return Status::fail("'rotation': " + s.error());
      out.rotation = Vec3{f[0], f[1], f[2]};
    }
  }
  if (const Json* v = j.find("scale")) {
    // A single number scales evenly, 2 giving (2, 2, 2); a list may leave out z, which then stays
    // 1.
    if (auto s = v->getNumber()) {
      const float f = static_cast<float>(*s);
      out.scale = Vec3{f, f, f};
    } else {
      auto p = vec3(*v, "scale", 1);
      if (!p.ok()) return p.failure();
      out.scale = p.value();
    }
  }
  return {};
}

Status DescriptionParser::rect(const Json& v, ObjectDescription& out) {
  if (!v.isObject()) return detail::typeError("\"rect\" as an object", v);
  if (auto s = json::onlyKeys(v, kRectKeys, "\"rect\""); !s.ok()) return s;
  // Filled locally and stored only once every key has been read, so a failure leaves out.rect
  // unset. Keys not given stay empty optionals, which keeps "not written" distinct from [0, 0].
  RectDescription r;
  std::pair<std::string_view, std::optional<Vec2>*> slots[] = {{"anchorMin", &r.anchorMin},
                                                               {"anchorMax", &r.anchorMax},
                                                               {"pivot", &r.pivot},
                                                               {"size", &r.size},
                                                               {"anchoredPosition", &r.anchoredPosition}};
  for (auto& [key, slot] : slots) {
    if (const Json* m = v.find(key)) {
      auto p = vec2(*m, key);
      if (!p.ok()) return Status::fail("\"rect\": " + p.error());
      *slot = p.value();
    }
  }
  out.rect = r;
  return {};
}

Status DescriptionParser::component(const Json& j, ComponentDescription& out) {
  if (!j.isObject()) return detail::typeError("a component {\"type\": ..., \"fields\": {...}}", j);
  if (auto s = json::onlyKeys(j, kComponentKeys, "a component"); !s.ok()) return s;
  const Json* type = j.find("type");
  if (!type || !type->isString()) return Status::fail("needs a \"type\" text naming a registered component class");
  // The type has to be resolved before the fields, since field names are looked up on it.
  out.type = TypeRegistry::instance().find(*type->getString());
  if (!out.type) return Status::fail("unknown component type '" + *type->getString() + "'");
  if (!out.type->creatable()) return Status::fail("component type '" + out.type->name() + "' cannot be created");
  if (const Json* enabled = j.find("enabled")) {
    if (!enabled->isBool()) return detail::typeError("\"enabled\" as true or false", *enabled);
    out.enabled = *enabled->getBool();
  }
  if (const Json* fields = j.find("fields")) {
    if (!fields->isObject()) return detail::typeError("\"fields\" as an object {name: value}", *fields);
    out.fields.reserve(fields->size());
    for (const auto& [key, value] : fields->members()) {
      const FieldInfo* f = out.type->findField(key);
      if (!f) return Status::fail(out.type->name() + " has no field '" + key + "'");
      // Stores the address of the value inside the document, not a copy. Whether the value suits
      // the field's type is not checked here.
      out.fields.push_back({f, &value});
    }
  }
  return {};
}

Status DescriptionParser::overrides(const Json& fields, ObjectDescription& out) {
  if (!fields.isObject()) return detail::typeError("\"fields\" as an object {\"Component.field\": value}", fields);
  for (const auto& [key, value] : fields.members()) {
    const auto dot = key.find('.');
    // Both sides of the first dot must be non-empty: "Image.color" splits into "Image" and
    // "color", while "color", ".color" and "Image." are refused. With two dots, as in "A.b.c", the
    // field name is "b.c".
    if (dot == std::string::npos || dot == 0 || dot + 1 == key.size())
      return Status::fail("field override '" + key + "' must be written \"ComponentType.field\"");
    const std::string typeName = key.substr(0, dot);
    const std::string fieldName = key.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) return Status::fail("field override '" + key + "': unknown component type '" + typeName + "'");
    const FieldInfo* f = type->findField(fieldName);
    if (!f) return Status::fail("field override '" + key + "': " + type->name() + " has no field '" + fieldName + "'");
    // Only the template's root is searched, so an override cannot reach a component on one of its
    // descendants.
    if (!rootHas(out.instanceOf->root(), *type))
      return Status::fail("field override '" + key + "': the root of template '" + out.instanceOf->path() +
                          "' has no " + type->name() + " component");
    // Keeps the type as written in the key, which may be a base of the component's actual type,
    // and again points at the value in the document.
    out.overrides.push_back({type, f, &value, key});
  }
  return {};
}

}  // namespace pc
