#include "minigames/first_aid/MosquitoKillerNet.h"

#include <algorithm>

#include "minigames/first_aid/MosquitoMove.h"
#include "minigames/framework/HintGuide.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "sound/SoundManager.h"

namespace game {

namespace {
constexpr float kMoveRate = 4;  // a move takes 1/4 s
}  // namespace

void MosquitoKillerNet::start() {
  startPos = kRestFrom;
  endPos = kRestAt;
  const pc::Guard need(*this);
  if (auto* animator = need.component<pc::Animator>(need.childAt(&object(), 0)))
    anim = animator->handle<pc::Animator>();
}

void MosquitoKillerNet::update() {
  if (!bEnabled || timePom >= 1) return;
  timePom += world().time().deltaTime * kMoveRate;
  if (pc::SceneObject* swatter = object().child(0))
    swatter->setPosition(pc::Vec3::lerp(startPos, endPos, std::clamp(timePom, 0.0f, 1.0f)));
}

bool MosquitoKillerNet::raycastHit(pc::Vec2 worldPoint) const {
  return bEnabled && object().containsWorldPoint(worldPoint);
}

void MosquitoKillerNet::OnPointerClick(const pc::PointerEvent& eventData) {
  if (!bEnabled || bAnimation) return;
  pickUp_.Answer(*this, false);  // the holder's scale would move the swatter: no lift
  if (!TopMovementLimit)
    if (pc::SceneObject* limit = world().find("TopMovementLimit")) TopMovementLimit = limit->handle();
  // A swat is the child at work: the hint steps aside and comes back after a quiet spell.
  if (HintGuide* hint = HintGuide::Of(world())) hint->Progress();
  pc::SceneObject* swatter = object().child(0);
  if (!swatter) return;
  timePom = 0;
  startPos = swatter->position();
  const pc::Vec2 p = world().viewport().screenToWorld(eventData.position);
  endPos = {p.x, p.y, kHeadDepth};
  if (const pc::SceneObject* limit = TopMovementLimit.get()) endPos.y = std::min(endPos.y, limit->position().y);
  if (pc::Animator* a = anim.get()) a->play("Smack", 0, 0);
  bAnimation = true;
}

void MosquitoKillerNet::AnimSmackEnd() {
  bAnimation = false;
  const pc::SceneObject* head = TestPoint.get();
  pc::Physics2D* physics = pc::Physics2D::of(world());
  if (head && physics) {
    const unsigned mask = 1u << MosquitoMove::kMosquitoInteractLayer;
    std::vector<pc::Handle<pc::SceneObject>> hit;
    for (pc::Collider2D* c : physics->overlapCircleAll(head->position().xy(), testDistance, mask))
      hit.push_back(c->objectHandle());
    for (const auto& o : hit)
      if (pc::SceneObject* mosquito = o.get()) mosquito->sendMessage("Smack");
  } else if (!head) {
    pc::Guard(*this).missing(&object(), "an object on TestPoint");
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("MosquitoSmack");
}

void MosquitoKillerNet::Hide() {
  bEnabled = false;
  bAnimation = true;
  if (pc::Animator* a = anim.get()) a->play("completed", 0, 0);
}

PC_REGISTER_TYPE(MosquitoKillerNet, [](pc::TypeBuilder<MosquitoKillerNet>& t) {
  t.field("TestPoint", &MosquitoKillerNet::TestPoint)
      .field("testDistance", &MosquitoKillerNet::testDistance)
      .field("TopMovementLimit", &MosquitoKillerNet::TopMovementLimit)
      .op("AnimSmackEnd", &MosquitoKillerNet::AnimSmackEnd)
      .op("Hide", &MosquitoKillerNet::Hide);
});

}  // namespace game
