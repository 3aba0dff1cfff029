/*
 * Flies one mosquito along straight legs. StartUp finds the area's corners, waits, places the
 * mosquito at one side and only then sets bMove. From there update moves it between PrevTargetPos
 * and TargetPos, and at the end of a leg starts SetTargetPos to choose the next. Smack and
 * onDestroy both go through StopBuzz, where bSoundActive makes sure the share in activeSoundsCount
 * is returned once.
 */
#include "minigames/first_aid/MosquitoMove.h"

#include <algorithm>

#include "minigames/first_aid/MiniGame1Manager.h"
#include "platform/base/Random.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "sound/SoundManager.h"

namespace game {

namespace {
constexpr pc::Vec3 kOutOfSight{20000, 20000, 0};  // world pixels, far off the canvas
constexpr float kStartWait = 0.2f;
constexpr float kHitLinger = 1.0f;  // seconds the hit picture stays
}  // namespace

void MosquitoMove::start() { startRoutine(StartUp()); }

pc::Routine MosquitoMove::StartUp() {
  mosquitoSound = object().component<pc::AudioSource>();
  pc::Random& random = world().random();
  if (pc::AudioSource* buzz = mosquitoSound.get();
      buzz && SoundManager::soundOn == 1 && activeSoundsCount < maxActiveSounds) {
    ++activeSoundsCount;
    bSoundActive = true;
    const int samples = random.range(0, static_cast<int>(kBuzzDelaySamples));
    // Spreads the buzzes so they don't start together: 22050 samples give 0.5 s, and the longest
    // delay is about 1.13 s.
    buzz->playDelayed(static_cast<float>(samples) / kSampleRate);
    buzz->setPitch(random.range(0.95f, 1.5f));
  }
  object().setPosition(kOutOfSight);
  pc::SceneObject* parent = object().parent();
  pc::SceneObject* area = parent ? parent->parent() : nullptr;
  const pc::Guard need(*this);
  if (!area) need.missing(&object(), "a flight area (its parent's parent)");
  pc::SceneObject* tl = need.child(area, "TL");
  pc::SceneObject* br = need.child(area, "BR");
  // Without both corners bMove stays false, so the mosquito remains out of sight.
  if (!tl || !br) co_return;
  LimitTopLeft = tl->handle();
  LimitBottomRight = br->handle();

  co_await pc::WaitSeconds{kStartWait};
  // The corners are looked up again through their handles, since the objects may have gone during
  // the wait.
  tl = LimitTopLeft.get();
  br = LimitBottomRight.get();
  if (!tl || !br) co_return;
  const pc::Vec3 topLeft = tl->position();
  const pc::Vec3 bottomRight = br->position();
  // Left or right with about even odds. With the area from x 100 to 900 and an offset of 250, the
  // mosquito appears at -150 or 1150.
  const float x = random.range(0.0f, 2.0f) > 1.0f ? topLeft.x - random.range(kEntryOffsetMin, kEntryOffsetMax)
                                                  : bottomRight.x + random.range(kEntryOffsetMin, kEntryOffsetMax);
  const float y = random.range(bottomRight.y, topLeft.y);
  object().setPosition({x, y, 0});
  // Comes after setPosition, because the first leg starts from wherever the object stands.
  startRoutine(SetTargetPos());
  bMove = true;
}

pc::Routine MosquitoMove::SetTargetPos() {
  // By the end of the frame update has put the mosquito on its old target, so the new leg starts
  // there without a jump.
  co_await pc::EndOfFrame{};
  const pc::SceneObject* tl = LimitTopLeft.get();
  const pc::SceneObject* br = LimitBottomRight.get();
  if (!tl || !br) co_return;
  PrevTargetPos = object().position();
  pc::Random& random = world().random();
  const pc::Vec3 topLeft = tl->position();
  const pc::Vec3 bottomRight = br->position();
  TargetPos = {random.range(bottomRight.x, topLeft.x), random.range(bottomRight.y, topLeft.y), 0};
}

void MosquitoMove::update() {
  // Being held leaves timePom alone, so after LetGo the leg goes on from the same point.
  if (!bMove || bHeld) return;
  // A leg's time depends on speed and not on its length: 0.5 takes 2 s, and the later 0.1 to 0.3
  // take 10 s down to about 3.3 s.
  timePom += world().time().deltaTime * speed;
  object().setPosition(pc::Vec3::lerp(PrevTargetPos, TargetPos, std::clamp(timePom, 0.0f, 1.0f)));
  if (timePom > 1) {
    speed = world().random().range(0.1f, 0.3f);
    timePom = 0;
    startRoutine(SetTargetPos());
  }
}

void MosquitoMove::Smack() {
  // The object lives on for kHitLinger after a hit; this keeps a second "Smack" from counting
  // another kill.
  if (bUnisten) return;
  bUnisten = true;
  if (pc::SceneObject* flying = object().child(0)) flying->setActive(false);
  if (pc::SceneObject* hit = object().child(1)) hit->setActive(true);
  if (MiniGame1Manager* manager = MiniGame1Manager::Instance())
    manager->MosquitoKilled();
  else
    pc::Guard(*this).missingComponent<MiniGame1Manager>(nullptr);
  StopBuzz();
  world().destroy(&object(), kHitLinger);
}

// A buzzing mosquito gives its share back however it leaves play, so the count never stays
// taken by mosquitoes of a scene that is gone.
void MosquitoMove::onDestroy() { StopBuzz(); }

void MosquitoMove::StopBuzz() {
  if (!bSoundActive) return;
  bSoundActive = false;
  if (pc::AudioSource* buzz = mosquitoSound.get()) buzz->stop();
  // Given back even if the audio source is already gone, since the count belongs to this mosquito
  // and not to its source.
  --activeSoundsCount;
}

PC_REGISTER_TYPE(MosquitoMove, [](pc::TypeBuilder<MosquitoMove>& t) {
  t.field("speed", &MosquitoMove::speed)
      .field("maxActiveSounds", &MosquitoMove::maxActiveSounds)
      .op("Smack", &MosquitoMove::Smack);
});
PC_REGISTER_STATICS(MosquitoMove);

}  // namespace game
