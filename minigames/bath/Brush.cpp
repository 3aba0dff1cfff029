/*
 * Turns fur contact into flying fur, a stroking animation, a sound and brushing time for the
 * manager. FindReferences fetches the animator and the fur effect once; the contact methods then
 * use them through handles. The start and end of a contact switch the looks, while the slices in
 * between carry the time and keep the sound going.
 */
#include "minigames/bath/Brush.h"

#include "minigames/bath/MiniGame3Manager.h"
#include "minigames/bath/Towel.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "sound/SoundManager.h"

namespace game {

bool Brush::CountsAsContact(const pc::Contact2D& contact) const { return contact.layer == Towel::kTowelInteractLayer; }

// A part that is missing leaves its handle empty. The methods below test each handle before use,
// so the brush still counts time without its looks.
void Brush::FindReferences() {
  const pc::Guard need(*this);
  pc::Animator* animator = need.component<pc::Animator>(need.childAt(&object(), 0));
  brushAnimator = animator ? animator->handle<pc::Animator>() : pc::Handle<pc::Animator>{};
  pc::SceneObject* pet = need.childAt(need.child(canvas.get(), "CharacterHolder"), 0);
  pc::ParticleSystem* fur = need.component<pc::ParticleSystem>(pet, "ParticleFur");
  furPS = fur ? fur->handle<pc::ParticleSystem>() : pc::Handle<pc::ParticleSystem>{};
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
  // Slices come far more often than the sound ends, so it is started again only when it is no
  // longer playing.
  if (SoundManager* sound = SoundManager::Instance())
    if (!sound->IsPlaying("Brush")) sound->PlaySound("Brush");
}

void Brush::PlayBrushState(const char* state) {
  if (pc::Animator* animator = brushAnimator.get()) animator->play(state);
}

void Brush::PlayBrushAnimation() { PlayBrushState("BrushIdleAnimation"); }
void Brush::StopBrushAnimation() { PlayBrushState("New State"); }

PC_REGISTER_TYPE(Brush, [](pc::TypeBuilder<Brush>& t) {
  DescribeContactTimer(t);
  t.op("PlayBrushAnimation", &Brush::PlayBrushAnimation).op("StopBrushAnimation", &Brush::StopBrushAnimation);
});

}  // namespace game
