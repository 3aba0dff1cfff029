/*
 * Fills in the brush's part of the contact timer: which contacts count, what starts and stops with
 * them, and where the time goes. FindReferences caches the animator and the fur effect, and the
 * contact hooks use those handles. The brush keeps no total itself; each slice goes straight to
 * the manager.
 */
#include "minigames/bath/Brush.h"

#include "minigames/bath/MiniGame3Manager.h"
#include "minigames/bath/Towel.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "sound/SoundManager.h"

namespace game {

// The layer alone decides; the object's tag and name play no part.
bool Brush::CountsAsContact(const pc::Contact2D& contact) const { return contact.layer == Towel::kTowelInteractLayer; }

// The fur effect is reached through the canvas, CharacterHolder, its first child and then
// ParticleFur, so the pet must already be in the holder when this runs. A missing link is logged
// once here and leaves the handle empty, and the contact hooks then skip that effect.
void Brush::FindReferences() {
  pc::SceneObject* first = object().child(0);
  brushAnimator = first ? first->component<pc::Animator>() : pc::Handle<pc::Animator>{};
  if (!brushAnimator) pc::Log::error(object().path() + ": Brush has no Animator on its first child");
  pc::SceneObject* c = canvas.get();
  pc::SceneObject* holder = c ? c->find("CharacterHolder") : nullptr;
  pc::SceneObject* pet = holder ? holder->child(0) : nullptr;
  pc::SceneObject* fur = pet ? pet->findChild("ParticleFur") : nullptr;
  furPS = fur ? fur->component<pc::ParticleSystem>() : pc::Handle<pc::ParticleSystem>{};
  if (!furPS) pc::Log::error(object().path() + ": no ParticleFur effect on the pet at Canvas/CharacterHolder");
}

void Brush::ContactBegan(const pc::Contact2D&) {
  if (pc::ParticleSystem* ps = furPS.get()) ps->play(true);
  PlayBrushState("BrushIdleAnimation");
}

void Brush::ContactEnded(const pc::Contact2D&) {
  if (pc::ParticleSystem* ps = furPS.get()) ps->stop(true);
  PlayBrushState("New State");
}

void Brush::RegisterSlice(float seconds) {
  if (MiniGame3Manager* manager = MiniGame3Manager::Instance()) manager->RegisterBrushTime(seconds);
  // Slices arrive on every physics step of a contact, so the sound is started only when it is not
  // already playing; this also renews it when it runs out during a long stroke.
  if (SoundManager* sound = SoundManager::Instance())
    if (!sound->IsPlaying("Brush")) sound->PlaySound("Brush");
}

void Brush::PlayBrushState(const char* state) {
  if (pc::Animator* animator = brushAnimator.get()) animator->play(state);
}

// These two change only the animation state; the fur effect and the brushing time are left alone.
void Brush::PlayBrushAnimation() { PlayBrushState("BrushIdleAnimation"); }
void Brush::StopBrushAnimation() { PlayBrushState("New State"); }

PC_REGISTER_TYPE(Brush, [](pc::TypeBuilder<Brush>& t) {
  DescribeContactTimer(t);
  t.op("PlayBrushAnimation", &Brush::PlayBrushAnimation).op("StopBrushAnimation", &Brush::StopBrushAnimation);
});

}  // namespace game
