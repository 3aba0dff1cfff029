/*
 * Keeps a bones picture in place by moving it opposite to the plate that carries it. The start
 * positions are recorded once and reused by each reset.
 */
#include "interaction/Rendgen.h"

#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/physics/BoxCollider2D.h"

namespace game {

// Both positions must be recorded before SetStartPosition, which reads them.
void Rendgen::start() {
  rendgenStartPosition = object().localPosition();
  bonesStartPosition = -object().localPosition();
  SetStartPosition();
}

void Rendgen::SetStartPosition() {
  object().setLocalPosition(rendgenStartPosition);
  if (pc::SceneObject* bones = bonesImage.get())
    bones->setLocalPosition(bonesStartPosition);
  else
    pc::Guard(*this).missing(&object(), "an object on bonesImage");
  if (auto* box = pc::Guard(*this).component<pc::BoxCollider2D>(&object())) box->setEnabled(true);
}

void Rendgen::MoveRendgen() {
  pc::SceneObject* bones = bonesImage.get();
  if (!bones) {
    pc::Guard(*this).missing(&object(), "an object on bonesImage");
    return;
  }
  const pc::SceneObject* parent = object().parent();
  const pc::Vec3 parentLocal = parent ? parent->localPosition() : pc::Vec3{};
  // Cancels the offsets of plate and parent: with the parent at (1, 1) and the plate at (5, 2),
  // the bones get (-6, -3), provided neither is rotated or scaled.
  bones->setLocalPosition(-object().localPosition() - parentLocal);
}

PC_REGISTER_TYPE(Rendgen, [](pc::TypeBuilder<Rendgen>& t) {
  t.field("bonesImage", &Rendgen::bonesImage)
      .op("SetStartPosition", &Rendgen::SetStartPosition)
      .op("MoveRendgen", &Rendgen::MoveRendgen);
});

}  // namespace game
