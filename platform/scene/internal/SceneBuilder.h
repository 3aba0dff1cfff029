#pragma once
// Builds checked object descriptions into a world: creates the objects, adds the components,
// reads the field values through the registry and, once every object of the load exists,
// resolves the references. Awake and onEnable are held until the whole load is wired. A failed
// build leaves nothing behind and calls no lifecycle hook of what it had made.
//
// References are hierarchy paths resolved in the scope of the file that wrote them: a scene's
// from its own roots ("Canvas/Menus/ButtonPlay"), a template's from the root of that copy of the
// template ("" or "." for the root, "Head/Eye" for a descendant). Overrides written on a template
// instance belong to the file that holds the instance.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/core/Handle.h"
#include "platform/scene/ObjectDescription.h"

namespace pc {

struct FieldInfo;
class Json;
class ObjectTemplate;
class Reflected;
class SceneObject;
class TypeInfo;
class World;

class SceneBuilder {
 public:
  explicit SceneBuilder(World& world);
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;
  ~SceneBuilder();

  // Builds a scene's objects as new roots; `file` names the scene in messages.
  Status buildScene(const std::string& file, const std::vector<ObjectDescription>& roots);
  // Builds a copy of a template under `parent` (a root when null).
  Result<SceneObject*> buildTemplate(const ObjectTemplate& objectTemplate, SceneObject* parent);

 private:
  class Scope;
  // The field being read: pointers into the descriptions and the registry, which outlive the
  // build, so the label for messages is only made when one is needed.
  struct Site {
    const std::string* objectPath = nullptr;
    const TypeInfo* type = nullptr;
    const FieldInfo* field = nullptr;
    const Reflected* owner = nullptr;
    std::string label() const;  // "Type.field"
  };
  struct Deferred {
    Scope* scope = nullptr;
    std::optional<std::string> path;  // none: the reference is null
    std::function<Status(Handle<SceneObject>)> assign;
    Site site;
    bool cancelled = false;
  };

  Scope& addScope(std::string file, bool templateScope, std::string origin);
  Status build(const ObjectDescription& d, SceneObject* parent, Scope& scope, SceneObject*& made);
  Status buildInstance(const ObjectDescription& d, SceneObject* parent, Scope& scope, SceneObject*& made);
  Status applyProperties(const ObjectDescription& d, SceneObject& o, Scope& scope);
  // `replacing`: the field may have been read before (an override of a template's value).
  Status readField(Scope& scope, const std::string& objectPath, Reflected& target, const TypeInfo& type,
                   const FieldInfo& field, const Json& value, bool replacing);
  void defer(Scope& scope, const Json& reference, std::function<Status(Handle<SceneObject>)> assign);
  Status resolve();
  Status finish(Status built);

  World& world_;
  // Colliders built by this load, held to the world's collidersPerLoad. Looked up by name: the
  // loader knows no component type; null when no collider type is registered.
  const TypeInfo* colliderType_ = nullptr;
  std::size_t colliders_ = 0;
  SceneObject* topParent_ = nullptr;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<Deferred> deferred_;
  std::vector<Handle<SceneObject>> created_;  // the top-level objects, for discarding
};

}  // namespace pc
