#pragma once
// A node of the scene: name, tag, layer, active flag, parent and ordered children, a transform
// and, for user-interface objects, a rectangle. Later siblings draw on top of earlier ones.
//
// Transforms are 2D with depth: rotation is Euler degrees; z rotates in the plane, x and y
// rotations show as the foreshortening an orthographic camera sees (a y rotation of 180 mirrors).
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Affine2.h"
#include "platform/base/Vec.h"
#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/RectTransform.h"
#include "platform/core/TypeRegistry.h"

namespace pc {

class World;

class SceneObject : public Lifetime, public std::enable_shared_from_this<SceneObject> {
 public:
  using Ptr = std::shared_ptr<SceneObject>;

  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  World& world() const { return *world_; }
  Handle<SceneObject> handle() { return Handle<SceneObject>(shared_from_this()); }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // --- hierarchy ---
  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<Ptr>& children() const { return children_; }
  // A descendant by a relative path of child names ("Menus/ButtonHome"); first match per step.
  SceneObject* find(std::string_view path) const;
  SceneObject* findChild(std::string_view name) const;
  // Re-parents (nullptr: a root of the scene). With worldPositionStays the world position,
  // rotation and scale are kept; without it the local values are.
  void setParent(SceneObject* parent, bool worldPositionStays = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(static_cast<int>(1u << 30)); }
  bool isDescendantOf(const SceneObject& ancestor) const;
  std::string path() const;  // from its root, "Canvas/Menus/ButtonHome"

  // --- transform ---
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { assignLocal(localPosition_, p); }
  Vec3 position() const;
  void setPosition(Vec3 p);
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) { assignLocal(localEuler_, e); }
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 e);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { assignLocal(localScale_, s); }
  Vec3 lossyScale() const;
  Affine2 localToWorld() const;
  Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }

  // --- rectangle (user interface) ---
  bool hasRect() const { return rect_.has_value(); }
  RectTransform& rect();  // adds a default rectangle if the object has none
  const RectTransform* rectIfAny() const { return rect_ ? &*rect_ : nullptr; }
  Vec2 rectSize() const;  // the size the anchors and sizeDelta give inside the parent
  Vec2 sizeDelta() const { return rect_ ? rect_->sizeDelta : Vec2{}; }
  void setSizeDelta(Vec2 s) { rect().sizeDelta = s; }
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);
  // World-space corners of the rectangle: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> worldCorners() const;
  bool containsWorldPoint(Vec2 p) const;

  // --- components ---
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* addComponent() {
    return static_cast<T*>(attach(TypeRegistry::instance().make<T>()));
  }
  Component* addComponent(const TypeInfo& type);
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
    return nullptr;
  }
  template <class T>
  Handle<T> component() const {
    for (auto& c : components_)
      if (auto t = std::dynamic_pointer_cast<T>(c); t && c->alive()) return Handle<T>(t);
    return {};
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  // Calls the named operation on every component that has it; false if none has it.
  bool sendMessage(std::string_view operation, const Arg& arg = {});

  bool keptAcrossLoads() const { return keepAcrossLoads_; }

 private:
  friend class World;
  Component* attach(std::shared_ptr<Component> c);
  void detachFromParent();
  void setActiveInHierarchyRecursive(bool wasActive);
  // Every write of a local transform value goes through here. Only a change of bits counts: an
  // animation that writes the same pose every frame keeps the cached matrices.
  void assignLocal(Vec3& field, Vec3 value) {
    if (std::memcmp(&field, &value, sizeof(Vec3)) != 0) transformChanged();
    field = value;
  }
  // A local value or the parent changed: this object's local matrix, and the world matrix of
  // every object, may be different now.
  void transformChanged() {
    localValid_ = false;
    ++transformEpoch_;
  }
  Affine2 localMatrix() const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool keepAcrossLoads_ = false;
  bool destroyQueued_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<Ptr> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  std::optional<RectTransform> rect_;

  // Caches (used with the Shortcuts on; kept up to date either way). The local matrix holds
  // until a local value changes. The world matrix holds while transformEpoch_, which every
  // transform change of any object moves on, is the one it was computed at: the physics step
  // and the drawing read the world matrices of many objects between changes, each of which
  // costs one matrix product instead of a walk to the root with its trigonometry.
  mutable Affine2 localMatrix_;
  mutable bool localValid_ = false;
  mutable Affine2 worldMatrix_;
  mutable std::uint64_t worldEpoch_ = 0;
  mutable Vec3 worldEuler_, worldScale_;  // likewise, each as of its own epoch
  mutable std::uint64_t eulerEpoch_ = 0, scaleEpoch_ = 0;
  static inline std::uint64_t transformEpoch_ = 1;
  // activeInHierarchy() as of World::structureVersion() == activeVersion_ (0: never computed).
  mutable std::uint64_t activeVersion_ = 0;
  mutable bool activeCached_ = false;
};

using ObjectRef = Handle<SceneObject>;

}  // namespace pc
