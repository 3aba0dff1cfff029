#pragma once
// A world with a full-screen canvas for user-interface tests: rectangles placed by their centre
// in canvas pixels, and the pointer driven through the world's input queue (headless, screen
// pixels are canvas pixels).
#include <functional>
#include <string>

#include "platform/base/Json.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/LoadContext.h"
#include "platform/ui/Image.h"

namespace uitest {

struct UiFixture {
  pc::World world;
  pc::SceneObject* canvas = makeCanvas();

  pc::SceneObject* makeCanvas() {
    pc::SceneObject* c = world.createObject("Canvas");
    c->rect().sizeDelta = {1920, 1080};
    c->setLocalPosition({960, 540});
    return c;
  }

  // A rectangle centred at `centre` (canvas pixels from the bottom-left) under `parent`
  // (the canvas when null), with an Image unless `withImage` is false.
  pc::SceneObject* box(const std::string& name, pc::Vec2 centre, pc::Vec2 size, pc::SceneObject* parent = nullptr,
                       bool withImage = true) {
    pc::SceneObject* p = parent ? parent : canvas;
    pc::SceneObject* o = world.createObject(name, p);
    o->rect().sizeDelta = size;
    o->setPosition(pc::Vec3(centre));
    if (withImage) o->addComponent<pc::Image>();
    return o;
  }

  void frames(int n = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  void press(pc::Vec2 p) { world.input().queue({pc::PointerAction::Type::Press, p}); }
  void move(pc::Vec2 p) { world.input().queue({pc::PointerAction::Type::Move, p}); }
  void release(pc::Vec2 p) { world.input().queue({pc::PointerAction::Type::Release, p}); }
  // Press and release at one spot, one frame each.
  void tap(pc::Vec2 p) {
    press(p);
    frames();
    release(p);
    frames();
  }
};

// Sets a component's fields by name from JSON values, as the scene loader does (object
// references are not resolved).
class FieldReader final : public pc::LoadContext {
 public:
  explicit FieldReader(pc::World& w) : world_(w) {}
  pc::Status read(pc::Component& c, const char* field, const pc::Json& value) {
    const pc::FieldInfo* f = c.typeInfo().findField(field);
    if (!f) return pc::Status::fail(std::string("no field ") + field);
    return f->read(c, value, *this);
  }
  pc::World& world() override { return world_; }
  pc::AssetCache& assets() override { return world_.assets(); }
  void deferObject(const pc::Json&, std::function<pc::Status(pc::Handle<pc::SceneObject>)>) override {}
  std::string where() const override { return "test"; }

 private:
  pc::World& world_;
};

}  // namespace uitest
