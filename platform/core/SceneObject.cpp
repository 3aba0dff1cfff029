/*
 * Carries out what a scene node does: its place in the tree, its activity, its transform and
 * rectangle, and the components on it. Only local values are stored; world matrix, angles and
 * scale are worked out through the parent chain and cached. One epoch shared by all nodes marks
 * those caches stale, and the world's structure version does the same for activity. Changes to
 * activity or parent read the old activity first, make the change, then compare, so the world
 * enables or disables a subtree only when its effective state flips.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Shortcuts.h"
#include "platform/core/World.h"

namespace pc {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  // Every change this depends on (activity, parents, destruction) moves the structure version on
  // once it is made.
  const std::uint64_t version = world_->structureVersion();
  if (activeVersion_ == version && Shortcuts::on()) return activeCached_;
  // A destroyed object counts as inactive whatever its flags say. Otherwise one inactive ancestor
  // is enough to end the walk.
  bool active = alive();
  for (const SceneObject* o = this; o && active; o = o->parent_) active = o->activeSelf_;
  activeCached_ = active;
  activeVersion_ = version;
  return active;
}

void SceneObject::setName(std::string name) {
  name_ = std::move(name);
  world_->structureChanged();  // lookups by name hold only while the structure does
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag flips, since the comparison below needs the old effective state.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  world_->structureChanged();
  setActiveInHierarchyRecursive(was);
}

void SceneObject::setActiveInHierarchyRecursive(bool wasActive) {
  const bool now = activeInHierarchy();
  // Switching a node under an inactive parent changes its own flag but not its effective state, so
  // it ends here. Otherwise the world gets the whole subtree.
  if (now == wasActive) return;
  if (now)
    world_->awakeAndEnable(*this);
  else
    world_->disableTree(*this);
}

// Inactive children are found too; only destroyed ones are skipped.
SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name && c->alive()) return c.get();
  return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // Empty parts stay on the current node, so "/A//B" finds what "A/B" does and an empty path
    // gives the object itself. There is no backtracking: if the first child called "A" has no "B",
    // a second "A" is not tried.
    cur = part.empty() ? cur : cur->findChild(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

void SceneObject::detachFromParent() {
  if (parent_) {
    // From the back: trees are torn down last child first, so this is found at once there.
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.rbegin(), sib.rend(), [this](const Ptr& p) { return p.get() == this; });
    // A reverse iterator's base() is one past its element, so step on once before converting to
    // erase this very entry. The erase drops the parent's owning pointer; the caller must hold
    // another if the object is to live on.
    if (it != sib.rend()) sib.erase(std::next(it).base());
    parent_ = nullptr;
    world_->structureChanged();
    transformChanged();
  }
}

void SceneObject::setParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
    Log::error("cannot make '" + path() + "' a child of its own descendant '" + newParent->path() + "'");
    return;
  }
  // All world values are taken while the old parent is still in place; after the move they would
  // be computed through the new one.
  const bool wasActive = activeInHierarchy();
  const Vec3 worldPos = position();
  const Vec3 worldEuler = eulerAngles();
  const Vec3 worldScale = lossyScale();

  // Keeps the object alive between leaving the old list and entering the new one.
  Ptr self = shared_from_this();
  world_->structureChanged();
  if (parent_)
    detachFromParent();
  else
    world_->removeRoot(*this);
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(self);
  } else {
    world_->addRoot(self);
  }
  // Moves the version on again now that the parent is final, so an activity cached midway is not
  // used by the comparison at the end.
  world_->structureChanged();
  transformChanged();

  if (worldPositionStays) {
    setPosition(worldPos);
    setEulerAngles(worldEuler);
    // The local scale is the old world scale divided per axis by the new parent's: 2 under a
    // parent of 4 becomes 0.5. An axis where the parent has 0 keeps the world value as its local
    // one.
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    assignLocal(localScale_, {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  setActiveInHierarchyRecursive(wasActive);
}

int SceneObject::siblingIndex() const {
  const auto& sib = parent_ ? parent_->children_ : world_->roots();
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::setSiblingIndex(int index) {
  auto& sib = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](const Ptr& p) { return p.get() == this; });
  if (it == sib.end()) return;
  world_->structureChanged();
  Ptr self = *it;
  sib.erase(it);
  // The index refers to the list without this object, which is also its final position: A moved to
  // 1 in A, B, C gives B, A, C. Too large an index is cut to the end, which setAsLastSibling
  // relies on.
  const std::size_t at = index < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(index), sib.size());
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), self);
}

// --- transform ---

Affine2 SceneObject::localMatrix() const {
  if (localValid_ && Shortcuts::on()) return localMatrix_;
  // Turning about y narrows x by the cosine: 60 degrees halves the width, 180 gives -1 and so a
  // mirror image. Turning about x does the same to y.
  const float sx = localScale_.x * std::cos(localEuler_.y * 3.14159265f / 180.0f);
  const float sy = localScale_.y * std::cos(localEuler_.x * 3.14159265f / 180.0f);
  localMatrix_ = Affine2::trs(localPosition_.xy(), localEuler_.z, {sx, sy});
  localValid_ = true;
  return localMatrix_;
}

Affine2 SceneObject::localToWorld() const {
  if (worldEpoch_ == transformEpoch_ && Shortcuts::on()) return worldMatrix_;
  const Affine2 local = localMatrix();
  // The local matrix applies first, then the parent's. The recursion stops at the first ancestor
  // whose cache is of the current epoch.
  worldMatrix_ = parent_ ? parent_->localToWorld() * local : local;
  worldEpoch_ = transformEpoch_;
  return worldMatrix_;
}

Vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  const Vec2 p = parent_->transformPoint(localPosition_.xy());
  // Depth simply adds up along the chain; rotation and scale of the parents do not affect it.
  return {p.x, p.y, parent_->position().z + localPosition_.z};
}

void SceneObject::setPosition(Vec3 p) {
  if (!parent_) {
    assignLocal(localPosition_, p);
    return;
  }
  const Vec2 l = parent_->inverseTransformPoint(p.xy());
  assignLocal(localPosition_, {l.x, l.y, p.z - parent_->position().z});
}

namespace {
// Under a mirrored parent (an odd number of flips, by negative scales or x/y rotations past 90
// degrees) a turn about z shows the other way round, so world and local z turns differ in sign.
bool mirrors(const SceneObject& o) {
  const Affine2 m = o.localToWorld();
  return m.a * m.d - m.b * m.c < 0;
}
}  // namespace

Vec3 SceneObject::eulerAngles() const {
  if (!parent_) return localEuler_;
  if (eulerEpoch_ == transformEpoch_ && Shortcuts::on()) return worldEuler_;
  const Vec3 pe = parent_->eulerAngles();
  // With the parent at z 30 and a local z of 10 the result is 40, or 20 if the parent's world
  // matrix mirrors. setEulerAngles undoes this: 20 - 30 = -10, negated to 10.
  const float z = mirrors(*parent_) ? -localEuler_.z : localEuler_.z;
  worldEuler_ = {pe.x + localEuler_.x, pe.y + localEuler_.y, pe.z + z};
  eulerEpoch_ = transformEpoch_;
  return worldEuler_;
}

void SceneObject::setEulerAngles(Vec3 e) {
  if (!parent_) {
    assignLocal(localEuler_, e);
    return;
  }
  Vec3 local = e - parent_->eulerAngles();
  if (mirrors(*parent_)) local.z = -local.z;
  assignLocal(localEuler_, local);
}

Vec3 SceneObject::lossyScale() const {
  if (!parent_) return localScale_;
  if (scaleEpoch_ == transformEpoch_ && Shortcuts::on()) return worldScale_;
  worldScale_ = Vec3::scale(parent_->lossyScale(), localScale_);
  scaleEpoch_ = transformEpoch_;
  return worldScale_;
}

// --- rectangle ---

RectTransform& SceneObject::rect() {
  if (!rect_) rect_.emplace();
  return *rect_;
}

Vec2 SceneObject::rectSize() const {
  if (!rect_) return {};
  const Vec2 parentSize = parent_ && parent_->rect_ ? parent_->rectSize() : Vec2{};
  // Equal anchors leave just sizeDelta. Anchors from 0 to 1 in a parent 800 wide with a sizeDelta
  // of -20 give 780. A parent without a rectangle counts as size zero.
  return Vec2::scale(parentSize, rect_->anchorMax - rect_->anchorMin) + rect_->sizeDelta;
}

namespace {
// Where the anchors put the pivot, in the parent's local coordinates, before anchoredPosition.
Vec2 anchorReference(const SceneObject& o, const RectTransform& r) {
  const SceneObject* parent = o.parent();
  if (!parent || !parent->hasRect()) return {};
  const Vec2 ps = parent->rectSize();
  const Vec2 pp = parent->rectIfAny()->pivot;
  const Vec2 anchor = r.anchorMin + Vec2::scale(r.anchorMax - r.anchorMin, r.pivot);
  // The parent's pivot is its local origin, so the anchor is measured from there: anchor 1 with
  // parent pivot 0.5 and width 800 lies at 400.
  return Vec2::scale(anchor - pp, ps);
}
}  // namespace

Vec2 SceneObject::anchoredPosition() const {
  if (!rect_) return localPosition_.xy();
  // Derived from the local position, the one value stored. If the parent's size or the anchors
  // change, this result changes while the local position stays.
  return localPosition_.xy() - anchorReference(*this, *rect_);
}

void SceneObject::setAnchoredPosition(Vec2 p) {
  const Vec2 ref = rect_ ? anchorReference(*this, *rect_) : Vec2{};
  assignLocal(localPosition_, {ref.x + p.x, ref.y + p.y, localPosition_.z});
}

Vec2 SceneObject::offsetMin() const {
  // Without a rectangle the defaults stand in, 100 by 100 with a centred pivot, and reading adds
  // none to the object.
  const RectTransform r = rect_.value_or(RectTransform{});
  return anchoredPosition() - Vec2::scale(r.sizeDelta, r.pivot);
}

Vec2 SceneObject::offsetMax() const {
  const RectTransform r = rect_.value_or(RectTransform{});
  return anchoredPosition() + Vec2::scale(r.sizeDelta, Vec2{1, 1} - r.pivot);
}

void SceneObject::setOffsetMin(Vec2 v) {
  RectTransform& r = rect();
  // Taken before sizeDelta changes, because offsetMin() depends on it. The position then shifts so
  // that offsetMax stays put: size 100 at 0 with pivot 0.5 spans -50 to 50; setting -30 gives
  // delta 20, size 80, position 10, hence -30 to 50.
  const Vec2 delta = v - offsetMin();
  r.sizeDelta -= delta;
  setAnchoredPosition(anchoredPosition() + Vec2::scale(delta, Vec2{1, 1} - r.pivot));
}

void SceneObject::setOffsetMax(Vec2 v) {
  RectTransform& r = rect();
  const Vec2 delta = v - offsetMax();
  r.sizeDelta += delta;
  // Growth goes to the upper side only: the pivot's share of the delta moves the position, which
  // leaves offsetMin unchanged.
  setAnchoredPosition(anchoredPosition() + Vec2::scale(delta, r.pivot));
}

std::array<Vec2, 4> SceneObject::worldCorners() const {
  const Vec2 size = rect_ ? rectSize() : Vec2{};
  const Vec2 pivot = rect_ ? rect_->pivot : Vec2{0.5f, 0.5f};
  // Corners are relative to the pivot, the local origin: size 100 with pivot 0.25 runs from -25 to
  // 75. Without a rectangle all four fall on the object's position.
  const Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
  const Vec2 hi{(1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
  const Affine2 m = localToWorld();
  return {m.apply(lo), m.apply({lo.x, hi.y}), m.apply(hi), m.apply({hi.x, lo.y})};
}

bool SceneObject::containsWorldPoint(Vec2 p) const {
  if (!rect_) return false;
  const Affine2 m = localToWorld();
  // Collapsed to a line or a point (a zero scale): covers nothing. The inverse would be the
  // identity and test the point against the rectangle placed at the world origin.
  if (m.a * m.d - m.b * m.c == 0) return false;
  const Vec2 size = rectSize();
  // Testing in local space lets a rotated or mirrored rectangle use plain bounds. Points on the
  // edge count as inside.
  const Vec2 l = m.inverse().apply(p);
  const Vec2 pivot = rect_->pivot;
  return l.x >= -pivot.x * size.x && l.x <= (1 - pivot.x) * size.x && l.y >= -pivot.y * size.y &&
         l.y <= (1 - pivot.y) * size.y;
}

// --- components ---

Component* SceneObject::addComponent(const TypeInfo& type) {
  auto r = type.create();
  // A type that cannot be created yields null, which the cast passes on, so it ends in the same
  // error as a type that is no component.
  auto c = std::dynamic_pointer_cast<Component>(r);
  if (!c) {
    Log::error("'" + type.name() + "' is not a component type and cannot be added to '" + path() + "'");
    return nullptr;
  }
  return attach(std::move(c));
}

Component* SceneObject::attach(std::shared_ptr<Component> c) {
  c->object_ = this;
  world_->structureChanged();
  components_.push_back(c);
  // Comes last, so the world sees the component with its owner set and already in the list.
  world_->componentAttached(*c);
  return c.get();
}

bool SceneObject::sendMessage(std::string_view operation, const Arg& arg) {
  bool taken = false;
  // Copy: an operation may add or remove components.
  auto comps = components_;
  for (auto& c : comps)
    if (c->alive() && c->call(operation, arg)) taken = true;
  return taken;
}

}  // namespace pc
