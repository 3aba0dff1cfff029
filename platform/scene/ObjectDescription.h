#pragma once
// A checked object description: what a scene or template file says about one object, with every
// component type and field name already looked up in the registry. Field values stay JSON until
// an object is built, because reading them needs the live component (and references need the
// finished tree). Values point into the parsed document, which the owner (ObjectTemplate, or
// the scene loader for the duration of a load) keeps alive.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Vec.h"

namespace pc {

struct FieldInfo;
class Json;
class ObjectTemplate;
class TypeInfo;

struct FieldValue {
  const FieldInfo* field = nullptr;
  const Json* value = nullptr;
};

struct ComponentDescription {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<FieldValue> fields;
};

// "ComponentType.field": value, applied to the first component of the template root that is of
// that type (or derives from it).
struct FieldOverride {
  const TypeInfo* type = nullptr;
  const FieldInfo* field = nullptr;
  const Json* value = nullptr;
  std::string key;  // as written, for messages
};

struct RectDescription {
  std::optional<Vec2> anchorMin, anchorMax, pivot, size, anchoredPosition;
};

struct ObjectDescription {
  // Where the object sits in its file ("Canvas/Menus/ButtonPlay"), for messages.
  std::string path;

  // Unset values keep the defaults of a new object, or, on a template instance, the template's.
  std::optional<std::string> name, tag;
  std::optional<int> layer;
  std::optional<bool> active;
  bool keepAcrossLoads = false;
  std::optional<Vec3> position, rotation, scale;
  std::optional<RectDescription> rect;

  std::vector<ComponentDescription> components;
  std::vector<ObjectDescription> children;

  // Set on a template instance: the object is a copy of this template's tree, with the values
  // above and `overrides` applied to its root.
  std::shared_ptr<const ObjectTemplate> instanceOf;
  std::vector<FieldOverride> overrides;
};

}  // namespace pc
