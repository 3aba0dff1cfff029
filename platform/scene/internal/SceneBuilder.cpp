/*
 * Turns object descriptions into live objects in two passes: build walks the tree, creating
 * objects and reading fields, then resolve runs the reference assignments those reads queued. A
 * Scope goes to each field reader as its LoadContext, and a reader's deferObject call ends in
 * defer, which stores the reference with the field then being read. Both entry points hold the
 * world's lifecycle first and leave through finish, which resolves or discards and then releases
 * it. The first failure ends the load.
 */
#include "platform/scene/internal/SceneBuilder.h"

#include <algorithm>
#include <utility>

#include "platform/base/Json.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneLoader.h"

namespace pc {

// The reference scope of one file (the scene, or one copy of a template) and what field readers
// see while a field of that file is read.
class SceneBuilder::Scope final : public LoadContext {
 public:
  Scope(SceneBuilder& builder, std::string file, bool templateScope, std::string origin)
      : builder_(builder), file_(std::move(file)), templateScope_(templateScope), origin_(std::move(origin)) {}

  World& world() override { return builder_.world_; }
  AssetCache& assets() override { return builder_.world_.assets(); }
  void deferObject(const Json& reference, std::function<Status(Handle<SceneObject>)> assign) override {
    builder_.defer(*this, reference, std::move(assign));
  }
  std::string where() const override {
    return file_ + ", object '" + (site_.objectPath ? *site_.objectPath : std::string()) + "'";
  }

  const std::string& file() const { return file_; }
  const std::string& origin() const { return origin_; }
  bool templateScope() const { return templateScope_; }

  void addRoot(SceneObject* o) { roots_.push_back(o->handle()); }

  // The field being read, for deferred references and their messages.
  void setSite(const Site& site) { site_ = site; }
  const Site& site() const { return site_; }

  // A malformed reference seen while the current field was read; cleared by taking it.
  void setReferenceError(std::string e) {
    // The first error wins: a reader that defers several references for one field reports the
    // earliest malformed one.
    if (referenceError_.empty()) referenceError_ = std::move(e);
  }
  std::string takeReferenceError() { return std::exchange(referenceError_, {}); }

  Status fail(const std::string& objectPath, const std::string& detail) const {
    return Status::fail(file_ + ": object '" + objectPath + "': " + detail + origin_);
  }

  // A template scope's paths start at its root; a scene's at its roots' names.
  SceneObject* find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    SceneObject* cur = nullptr;
    if (templateScope_) {
      cur = roots_.empty() ? nullptr : roots_.front().get();
    } else {
      // The first segment picks a root by name; among duplicate names the earliest added wins. For
      // "Canvas/Menus/ButtonPlay" this leaves "/Menus/ButtonPlay", whose empty first part the loop
      // below steps over before looking up Menus and then ButtonPlay.
      const std::string_view first = path.substr(0, path.find('/'));
      for (const auto& r : roots_) {
        SceneObject* o = r.get();
        if (o && o->name() == first) {
          cur = o;
          break;
        }
      }
      path.remove_prefix(std::min(path.size(), first.size()));
    }
    while (cur && !path.empty()) {
      const auto slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      // Empty and "." parts stay on the current object, so "Head//Eye" finds the same object as
      // "Head/Eye". A child that is not found ends the walk with null.
      if (!part.empty() && part != ".") cur = cur->findChild(part);
      if (slash == std::string_view::npos) break;
      path.remove_prefix(slash + 1);
    }
    return cur;
  }

 private:
  SceneBuilder& builder_;
  std::string file_;
  bool templateScope_;
  // Ends the messages made by fail: empty for the file being loaded, and for a nested copy the
  // chain of copies that led to it, innermost first.
  std::string origin_;
  std::vector<Handle<SceneObject>> roots_;
  Site site_;
  std::string referenceError_;
};

SceneBuilder::SceneBuilder(World& world) : world_(world), colliderType_(TypeRegistry::instance().find("Collider2D")) {}
SceneBuilder::~SceneBuilder() = default;

SceneBuilder::Scope& SceneBuilder::addScope(std::string file, bool templateScope, std::string origin) {
  // Scopes are held by pointer because queued references and callers up the recursion keep their
  // addresses while nested templates add more; a vector of Scope values would move them as it
  // grew.
  scopes_.push_back(std::make_unique<Scope>(*this, std::move(file), templateScope, std::move(origin)));
  return *scopes_.back();
}

Status SceneBuilder::buildScene(const std::string& file, const std::vector<ObjectDescription>& roots) {
  world_.holdLifecycle();
  topParent_ = nullptr;
  Scope& scope = addScope(file, false, "");
  Status built;
  for (const ObjectDescription& d : roots) {
    SceneObject* made = nullptr;
    built = build(d, nullptr, scope, made);
    if (made) scope.addRoot(made);
    if (!built.ok()) break;
  }
  return finish(std::move(built));
}

Result<SceneObject*> SceneBuilder::buildTemplate(const ObjectTemplate& objectTemplate, SceneObject* parent) {
  world_.holdLifecycle();
  topParent_ = parent;
  Scope& scope = addScope(objectTemplate.path(), true, "");
  SceneObject* made = nullptr;
  Status built = build(objectTemplate.root(), parent, scope, made);
  if (made) scope.addRoot(made);
  // Kept as a handle across finish, which may destroy the object or release its lifecycle hooks,
  // so no raw pointer from before that call is returned.
  Handle<SceneObject> root = made ? made->handle() : Handle<SceneObject>{};
  Status s = finish(std::move(built));
  if (!s.ok()) return s.failure();
  return root.get();
}

Status SceneBuilder::finish(Status built) {
  Status s = built.ok() ? resolve() : std::move(built);
  if (!s.ok()) {
    // Nothing of it has woken (the lifecycle is held), so it goes without any hook.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
      if (SceneObject* o = it->get()) world_.destroyImmediate(o);
    created_.clear();
  }
  deferred_.clear();
  // Balances the hold taken by the entry point. It must follow the discarding above, or half-built
  // objects could wake before they are destroyed.
  world_.releaseLifecycle();
  return s;
}

// Depth first: an object's properties, then its components with their fields, then its children.
// `made` is set as soon as the object exists, so it can be non-null even when the returned status
// is a failure.
Status SceneBuilder::build(const ObjectDescription& d, SceneObject* parent, Scope& scope, SceneObject*& made) {
  if (d.instanceOf) return buildInstance(d, parent, scope, made);
  SceneObject* o = world_.createObject(d.name.value_or(""), parent);
  // Only objects made directly under topParent_ are recorded; deeper ones have a parent created by
  // this load. An instance is recorded here too, when its template's root is built.
  if (parent == topParent_) created_.push_back(o->handle());
  made = o;
  if (auto s = applyProperties(d, *o, scope); !s.ok()) return s;
  for (const ComponentDescription& c : d.components) {
    // Counted before the component is added, so the one over budget is never made: with a budget
    // of 2, the third collider gives 3 > 2 and fails. The message opens with the first scope's
    // file, the one the load began with.
    if (colliderType_ && c.type->isA(*colliderType_) && ++colliders_ > world_.collidersPerLoad())
      return Status::fail(scopes_.front()->file() + ": more than " + std::to_string(world_.collidersPerLoad()) +
                          " colliders in one load (templates included), the budget of a scene; at object '" + d.path +
                          "'" + scope.origin());
    Component* comp = o->addComponent(*c.type);
    if (!comp) return scope.fail(d.path, "'" + c.type->name() + "' is not a component type");
    comp->setEnabled(c.enabled);
    for (const FieldValue& f : c.fields)
      if (auto s = readField(scope, d.path, *comp, *c.type, *f.field, *f.value, false); !s.ok()) return s;
  }
  for (const ObjectDescription& child : d.children) {
    SceneObject* ignored = nullptr;
    if (auto s = build(child, o, scope, ignored); !s.ok()) return s;
  }
  return {};
}

// Builds the template's tree in a scope of its own, then lays the instance's properties and field
// overrides over the root. Those are read in the outer scope. When a template's root is itself an
// instance, both scopes register the same object as their root.
Status SceneBuilder::buildInstance(const ObjectDescription& d, SceneObject* parent, Scope& scope, SceneObject*& made) {
  const ObjectTemplate& t = *d.instanceOf;
  Scope& inner = addScope(
      t.path(), true,
      " (in the copy of '" + t.path() + "' at " + scope.file() + ", object '" + d.path + "')" + scope.origin());
  Status s = build(t.root(), parent, inner, made);
  if (made) inner.addRoot(made);
  if (!s.ok()) return s;
  if (auto p = applyProperties(d, *made, scope); !p.ok()) return p;
  for (const FieldOverride& f : d.overrides) {
    Component* target = nullptr;
    // The first live component of the type, or of one derived from it, takes the override; a
    // second match on the same root is left untouched.
    for (const auto& c : made->components())
      if (c->alive() && c->typeInfo().isA(*f.type)) {
        target = c.get();
        break;
      }
    if (!target)
      return scope.fail(d.path, "field override '" + f.key + "': the copy of '" + t.path() + "' has no " +
                                    f.type->name() + " component on its root");
    if (auto r = readField(scope, d.path, *target, *f.type, *f.field, *f.value, true); !r.ok()) return r;
  }
  return {};
}

// Sets only the values the description holds. On an instance this runs a second time over the same
// object, so whatever the instance leaves out keeps the template's value.
Status SceneBuilder::applyProperties(const ObjectDescription& d, SceneObject& o, Scope& scope) {
  if (d.name) o.setName(*d.name);
  if (d.tag) o.setTag(*d.tag);
  if (d.layer) o.setLayer(*d.layer);
  if (d.active) o.setActive(*d.active);
  // A rectangle keeps its place relative to its anchors unless a position says otherwise; a new
  // rectangle starts at its anchors.
  const Vec2 anchored = o.hasRect() ? o.anchoredPosition() : Vec2{};
  if (d.position) o.setLocalPosition(*d.position);
  if (d.rotation) o.setLocalEulerAngles(*d.rotation);
  if (d.scale) o.setLocalScale(*d.scale);
  if (d.rect) {
    RectTransform& r = o.rect();
    if (d.rect->anchorMin) r.anchorMin = *d.rect->anchorMin;
    if (d.rect->anchorMax) r.anchorMax = *d.rect->anchorMax;
    if (d.rect->pivot) r.pivot = *d.rect->pivot;
    if (d.rect->size) r.sizeDelta = *d.rect->size;
    // An explicit anchored position wins over a plain position. With neither, the one saved above
    // is put back: a copy at (10, 20) that overrides only anchorMax stays at (10, 20) from its new
    // anchors.
    if (d.rect->anchoredPosition)
      o.setAnchoredPosition(*d.rect->anchoredPosition);
    else if (!d.position)
      o.setAnchoredPosition(anchored);
  }
  if (d.keepAcrossLoads) {
    // A template whose root asks for this can be built as a root, but fails the load when copied
    // under a parent.
    if (o.parent()) return scope.fail(d.path, "only a root object can be kept across loads");
    world_.keepAcrossLoads(o);
  }
  return {};
}

std::string SceneBuilder::Site::label() const { return type->name() + "." + field->name; }

Status SceneBuilder::readField(Scope& scope, const std::string& objectPath, Reflected& target, const TypeInfo& type,
                               const FieldInfo& field, const Json& value, bool replacing) {
  // A value read again replaces the earlier one, whose pending references would otherwise land
  // after it, in storage the new value may have freed.
  if (replacing)
    for (Deferred& d : deferred_)
      if (d.site.owner == &target && d.site.field == &field) d.cancelled = true;
  const Site site{&objectPath, &type, &field, &target};
  // Must come before the read: defer copies the scope's current site into each reference the
  // reader queues.
  scope.setSite(site);
  Status s = field.read(target, value, scope);
  if (!s.ok()) return scope.fail(objectPath, site.label() + ": " + s.error());
  // deferObject returns nothing, so a malformed reference cannot fail inside the reader; it waits
  // on the scope and is turned into a failure here.
  if (std::string e = scope.takeReferenceError(); !e.empty()) return scope.fail(objectPath, site.label() + ": " + e);
  return {};
}

void SceneBuilder::defer(Scope& scope, const Json& reference, std::function<Status(Handle<SceneObject>)> assign) {
  Deferred d;
  if (const std::string* path = reference.getString())
    d.path = *path;
  else if (!reference.isNull()) {
    scope.setReferenceError("a reference must be a hierarchy path text or null, got " + reference.dump());
    return;
  }
  // A null reference is queued as well, without a path, so that its assignment still runs and
  // receives an empty handle.
  d.scope = &scope;
  d.assign = std::move(assign);
  d.site = scope.site();
  deferred_.push_back(std::move(d));
}

Status SceneBuilder::resolve() {
  // Assignments may defer nothing further, but index anyway: the list must not be walked by
  // iterator while it could grow.
  for (std::size_t i = 0; i < deferred_.size(); ++i) {
    Deferred& d = deferred_[i];
    if (d.cancelled) continue;
    Handle<SceneObject> target;
    if (d.path) {
      SceneObject* o = d.scope->find(*d.path);
      if (!o) {
        const std::string from = d.scope->templateScope() ? "from the template's root" : "from the scene's roots";
        return d.scope->fail(*d.site.objectPath,
                             d.site.label() + ": missing reference: no object at '" + *d.path + "' (" + from + ")");
      }
      target = o->handle();
    }
    // The assignment may refuse an object that was found; that fails the whole load just as a
    // missing one does.
    if (Status s = d.assign(target); !s.ok())
      return d.scope->fail(*d.site.objectPath, d.site.label() + ": " + s.error());
  }
  return {};
}

}  // namespace pc
