/*
 * Keeps a lock flag in step with its padlock picture and turns a tap on a locked item into an
 * unlock request. TapLocked answers with sound and movement at once; the request itself waits in a
 * callback until the parental gate is passed. That callback hands the item's index to ClickObject,
 * whose VideoSuccess later comes back through the static Find and SetLocked to open the lock.
 */
#include "sdk/LockableItem.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/ParentalGate.h"
#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "sdk/ClickObject.h"
#include "sdk/KobReceive.h"
#include "sound/SoundManager.h"

namespace game {
namespace {

// Depth first, testing an object before its children, so of several objects with one name the
// first in that order wins. alive() guards the match only; the children are searched either way.
pc::SceneObject* findIn(pc::SceneObject& o, std::string_view name) {
  if (o.alive() && o.name() == name) return &o;
  for (const auto& child : o.children())
    if (pc::SceneObject* found = findIn(*child, name)) return found;
  return nullptr;
}

constexpr float kPi = 3.14159265f;

}  // namespace

void LockableItem::SetLockShown(bool shown) {
  pc::Image* image = pc::Guard(*this).component<pc::Image>(&object(), "LockImage");
  if (!image) return;
  image->setEnabled(shown);
}

void LockableItem::SetLocked(bool value) {
  SetLockShown(value);
  locked = value;
}

void LockableItem::TapLocked() {
  PlayLockedSound();
  wiggle_.stop();
  wiggle_ = startRoutine(Wiggle());
  KobReceive* k = KobReceive::GetInstance();
  // Checked before the gate opens, so a grown-up is not asked about a video that cannot be shown.
  // OnshowVideo checks again, as the answer may have changed by the time the gate is passed.
  if (!k || !k->getVideoFlag()) {
    pc::Log::info("lockable item '" + object().name() + "': locked, and there is no rewarded video to unlock it");
    return;
  }
  // Asking for a video is an ad: a grown-up decides. The item may be gone by the time the gate
  // is answered (the scene left), so the request holds a handle.
  ParentalGate::Ask(world(), [self = handle<LockableItem>()] {
    // The item may also have been unlocked while the gate was open, and then no video is needed.
    if (!self || !self->locked) return;
    pc::Log::info("lockable item '" + self->object().name() + "': locked, asking for a rewarded video");
    // Must be set before OnshowVideo, since VideoSuccess reads it to choose the item. It looks the
    // item up by kNames, so lockIndex has to be the place of this object's own name: 10 for
    // "PolishGold".
    ClickObject::unlockID = self->lockIndex;
    if (ClickObject::instance)
      ClickObject::instance->OnshowVideo();
    else
      pc::Log::error("lockable item '" + self->object().path() +
                     "': there is no ad facade (ClickObject) to ask for a video");
  });
}

void LockableItem::PlayLockedSound() {
  if (SoundManager::soundOn != 1) return;
  auto* source = object().getComponent<pc::AudioSource>();
  // A source already on the object plays whatever clip it holds. Otherwise one is added on the
  // first tap and reused later; if the clip fails to load none is added, so the next tap tries
  // again.
  if (!source) {
    auto clip = world().assets().get<pc::AudioClip>(kLockedSound);
    if (!clip) {
      pc::Log::error("lockable item '" + object().path() + "': " + clip.error());
      return;
    }
    source = object().addComponent<pc::AudioSource>();
    source->clip = clip.value();
  }
  source->play();
}

pc::Routine LockableItem::Wiggle() {
  pc::SceneObject& o = object();
  const pc::Vec3 rest = o.localEulerAngles();
  // Two swings either way that die down: sin over two periods under a falling envelope.
  for (float t = 0; t < kWiggleSeconds; t += world().time().deltaTime) {
    const float phase = t / kWiggleSeconds;
    // At phase 0.125 the sine is 1 and the envelope 0.875, giving 10.5 degrees; at 0.375 the sine
    // is -1 and the envelope 0.625, giving -7.5.
    const float angle = kWiggleDegrees * (1 - phase) * std::sin(phase * 4 * kPi);
    o.setLocalEulerAngles({rest.x, rest.y, rest.z + angle});
    co_await pc::NextFrame{};
  }
  o.setLocalEulerAngles(rest);
}

pc::SceneObject* LockableItem::Find(pc::World& world, std::string_view name) {
  if (pc::SceneObject* active = world.find(name)) return active;
  // Pop-ups wait hidden until they open, and their items with them.
  for (const auto& root : world.roots())
    if (pc::SceneObject* found = findIn(*root, name)) return found;
  return nullptr;
}

void LockableItem::SetLocked(pc::SceneObject& item, bool value) {
  if (auto* lockable = pc::Guard("LockableItem").component<LockableItem>(&item)) lockable->SetLocked(value);
}

void LockableItem::SetLockedAll(pc::World& world, std::span<const std::string_view> names, bool value) {
  for (std::string_view name : names) {
    if (pc::SceneObject* item = Find(world, name))
      SetLocked(*item, value);
    else
      pc::Guard("LockableItem").missingObject(name);
  }
}

// The field is bound to the bare flag, so writing it this way does not touch the picture;
// SetLocked changes both.
PC_REGISTER_TYPE(LockableItem, [](pc::TypeBuilder<LockableItem>& t) {
  t.field("locked", &LockableItem::locked)
      .field("lockIndex", &LockableItem::lockIndex)
      .op("TapLocked", &LockableItem::TapLocked);
});

}  // namespace game
