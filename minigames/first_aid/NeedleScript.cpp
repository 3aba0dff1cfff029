/*
 * Turns trigger contacts of the needle into stitches on the active sewing panel. A thread start is
 * stored in lastColliderName, and the matching end uses it up; if that thread is not sewn yet, the
 * wound and thread animations play, the panel's count goes up and, on the last thread, the panel
 * is told to finish.
 */
#include "minigames/first_aid/NeedleScript.h"

#include <array>
#include <string_view>

#include "minigames/first_aid/NeedleControls.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

struct ThreadEnds {
  std::string_view start, end;
};
constexpr std::array<ThreadEnds, 3> kThreads = {
    {{"Collider11", "Collider12"}, {"Collider21", "Collider22"}, {"Collider31", "Collider32"}}};
// Indexed by how many threads are already sewn, not by which thread was sewn.
constexpr std::array<const char*, 3> kWoundStates = {"FirstStich", "SecondStich", "ThirdStich"};

bool IsStart(std::string_view name) {
  for (const ThreadEnds& t : kThreads)
    if (t.start == name) return true;
  return false;
}

// The start that belongs to this end, or empty when `name` is no thread end.
std::string_view StartOf(std::string_view end) {
  for (const ThreadEnds& t : kThreads)
    if (t.end == end) return t.start;
  return {};
}

// A thread shows its sewn mark on its second child while that is shown with its image on.
bool IsSewn(const pc::SceneObject& thread) {
  // A thread with no second child, or whose second child has no image, counts as unsewn.
  const pc::SceneObject* mark = thread.child(1);
  const pc::Image* image = mark ? mark->getComponent<pc::Image>() : nullptr;
  return image && image->enabled() && mark->activeInHierarchy();
}

void PlayFromStart(pc::SceneObject* o, const char* state) {
  if (auto* animator = o ? o->getComponent<pc::Animator>() : nullptr) animator->play(state, 0, 0);
}

}  // namespace

void NeedleScript::onTriggerEnter(const pc::Contact2D& contact) {
  const std::string& n = contact.name;
  if (IsStart(n)) {
    lastColliderName = n;
    return;
  }
  const std::string_view start = StartOf(n);
  // After "Collider11", entering "Collider22" stops here with the stored start intact, so
  // "Collider12" can still complete the stitch.
  if (start.empty() || lastColliderName != start) return;
  // Clearing it means that entering the same end again needs a fresh start first. `start` stays
  // valid, as it views the constant table and not this string.
  lastColliderName.clear();
  pc::SceneObject* end = contact.object.get();
  pc::SceneObject* thread = end ? end->parent() : nullptr;
  NeedleControls* panel = NeedleControls::needleControls();
  if (!thread || !panel) {
    if (!panel) pc::Log::error(object().path() + ": a stitch with no sewing panel open");
    return;
  }
  // Keeps a thread from counting twice, which would finish the panel with another thread still
  // open.
  if (IsSewn(*thread)) return;
  // Read before AddPoint raises the count: the first stitch finds 0 and plays "FirstStich",
  // whichever thread it was. From a fourth stitch on the wound animation is left alone, but the
  // stitch still counts.
  if (panel->threadsPatched >= 0 && panel->threadsPatched < static_cast<int>(kWoundStates.size()))
    PlayFromStart(panel->woundAnimationHolder.get(), kWoundStates[static_cast<std::size_t>(panel->threadsPatched)]);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("WoundStichedSound");
  PlayFromStart(thread, "Stiched");
  panel->AddPoint();
  // Must follow AddPoint: with three threads the last stitch raises 2 to 3, and only then does the
  // count match.
  if (panel->CheckForLevelFinished()) panel->GameCompleted();
}

PC_REGISTER_TYPE(NeedleScript, [](pc::TypeBuilder<NeedleScript>& t) {
  t.field("lastColliderName", &NeedleScript::lastColliderName);
});

}  // namespace game
