/*
 * Turns one tap into a swat that lasts several frames. OnPointerClick fixes where the slide ends
 * and where the net lands, update moves the child and keeps gathering mosquitoes, and AnimSmackEnd
 * delivers the hits. They share caught_ and swatting_. A tap sets bAnimation and AnimSmackEnd
 * clears it, so further taps are refused until that message comes.
 */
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

// Only sets the ends of the entry slide: timePom is still 0, so the swatter sets off when update
// first runs with bEnabled true.
void MosquitoKillerNet::start() {
  startPos = kRestFrom;
  endPos = kRestAt;
  const pc::Guard need(*this);
  if (auto* animator = need.component<pc::Animator>(need.childAt(&object(), 0)))
    anim = animator->handle<pc::Animator>();
}

void MosquitoKillerNet::update() {
  if (!bEnabled) return;
  if (timePom < 1) {
    // The last step can overshoot, say from 0.95 to 1.03; the clamp below still lands the swatter
    // exactly on endPos, and then it rests until a tap sets timePom back to 0.
    timePom += world().time().deltaTime * kMoveRate;
    if (pc::SceneObject* swatter = object().child(0))
      swatter->setPosition(pc::Vec3::lerp(startPos, endPos, std::clamp(timePom, 0.0f, 1.0f)));
  }
  if (swatting_) catchNear();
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
  // Read from the live position, so a tap during a slide carries on from there without a jump.
  startPos = swatter->position();
  const pc::Vec2 p = world().viewport().screenToWorld(eventData.position);
  endPos = {p.x, p.y, kHeadDepth};
  // The lower y wins: with the limit at 600, a tap at 700 brings the swatter to 600. landing_ is
  // worked out after this, so the net follows the limit too.
  if (const pc::SceneObject* limit = TopMovementLimit.get()) endPos.y = std::min(endPos.y, limit->position().y);
  if (pc::Animator* a = anim.get()) a->play("Smack", 0, 0);
  bAnimation = true;
  // The head keeps its place on the swatter, so it comes down as far from the tap as it is now
  // from the swatter's origin.
  const pc::SceneObject* head = TestPoint.get();
  if (!head) pc::Guard(*this).missing(&object(), "an object on TestPoint");
  // With the swatter at (1010, 340), the head at (960, 400) and a tap at (500, 300), the net lands
  // at (450, 360).
  landing_ = endPos.xy() + (head ? head->position().xy() - startPos.xy() : pc::Vec2{});
  swatting_ = head != nullptr;
  if (swatting_) catchNear();
}

void MosquitoKillerNet::catchNear() {
  pc::Physics2D* physics = pc::Physics2D::of(world());
  if (!physics) return;
  const unsigned mask = 1u << MosquitoMove::kMosquitoInteractLayer;
  for (pc::Collider2D* c : physics->overlapCircleAll(landing_, testDistance, mask)) {
    pc::Handle<pc::SceneObject> o = c->objectHandle();
    // A held mosquito overlaps again on later frames; listing it once means it gets one "Smack".
    if (std::find(caught_.begin(), caught_.end(), o) != caught_.end()) continue;
    caught_.push_back(o);
    if (auto* mosquito = c->object().getComponent<MosquitoMove>()) mosquito->Hold();
  }
}

void MosquitoKillerNet::AnimSmackEnd() {
  bAnimation = false;
  // One last look while swatting_ is still set, for a mosquito that came within reach since the
  // last update.
  if (swatting_) catchNear();
  swatting_ = false;
  // Taken first: a smacked mosquito can end the phase, which takes the swatter out of play.
  const std::vector<pc::Handle<pc::SceneObject>> hit = std::move(caught_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly for the next swat.
  caught_.clear();
  for (const auto& o : hit)
    if (pc::SceneObject* mosquito = o.get()) mosquito->sendMessage("Smack");
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("MosquitoSmack");
}

void MosquitoKillerNet::Hide() {
  bEnabled = false;
  bAnimation = true;
  // When a hit in AnimSmackEnd leads here, caught_ is already empty and no smacked mosquito is
  // released.
  letGo();
  if (pc::Animator* a = anim.get()) a->play("completed", 0, 0);
}

void MosquitoKillerNet::letGo() {
  swatting_ = false;
  for (const auto& o : caught_)
    if (pc::SceneObject* held = o.get())
      if (auto* mosquito = held->getComponent<MosquitoMove>()) mosquito->LetGo();
  caught_.clear();
}

PC_REGISTER_TYPE(MosquitoKillerNet, [](pc::TypeBuilder<MosquitoKillerNet>& t) {
  t.field("TestPoint", &MosquitoKillerNet::TestPoint)
      .field("testDistance", &MosquitoKillerNet::testDistance)
      .field("TopMovementLimit", &MosquitoKillerNet::TopMovementLimit)
      .op("AnimSmackEnd", &MosquitoKillerNet::AnimSmackEnd)
      .op("Hide", &MosquitoKillerNet::Hide);
});

}  // namespace game
