/*
 * Drives the feeding game from one phase to the next. LoadCurrentPhase brings in the tool and hint
 * for the current phase; the tool later makes its completion call, which updates the dish or the
 * pet and then calls NextPhase. Separately, ChooseLook stores a food and ShowFood paints it on
 * every object that carries it, whatever the phase. Spoon's static flags, feededTimes and the
 * single chew_ routine are the state these steps share, and PrepareStartUp must have filled the
 * handles before any of them can move an object.
 */
#include "minigames/feeding/MiniGame5Manager.h"

#include <algorithm>
#include <string>

#include "interaction/ItemDrag.h"
#include "interaction/LookOffer.h"
#include "minigames/feeding/Spoon.h"
#include "minigames/framework/Minigame5Tutorial.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Color.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  return {.firstPetState = "BabyWaitEatAnimation",
          .petAilment = "Feeding",
          .progressBar = MiniGameFrameConfig::ProgressBar::Found,
          .startUpWait = 2.0f};
}

constexpr const char* kDish = "FG/DishHolder";
constexpr const char* kDraggedSpoon = "SpoonHolder";  // directly under the canvas while dragged

}  // namespace

MiniGame5Manager::MiniGame5Manager() : MiniGameManagerFrame(frameConfig()) {}

void MiniGame5Manager::PrepareStartUp() {
  // The spoon's flags are statics and outlive a feeding left half-way (Home with a loaded spoon,
  // or during the feeding phase): a new feeding starts with an empty spoon and a closed dish.
  Spoon::hasFood = false;
  Spoon::feedPet = false;
  const pc::Guard need(*this);
  // A path that is not found gives an empty handle, so later steps skip that object instead of
  // using a null pointer.
  const auto find = [&need](pc::SceneObject* root, const char* path) {
    pc::SceneObject* found = need.child(root, path);
    return found ? found->handle() : pc::Handle<pc::SceneObject>{};
  };
  pc::SceneObject* c = canvas.get();
  itemPosition = find(c, "ItemPoint");
  itemOfScreenPosition = find(c, "PointOutOfScene");
  milkItem = find(c, "FG/Milk");
  cerealItem = find(c, "FG/Cereal");
  spoon = find(c, "FG/SpoonHolder");
  napkin = find(c, "FG/TissueHolder");
  // The pet is taken by position, as the first child of its holder, so this works whatever the
  // pet's object is called.
  cleanWithNapkin = find(need.childAt(need.child(c, "CharacterHolder"), 0), "Head/CleanWithTissue");
  // The scene waits here before the milk comes: the food is offered meanwhile.
  LookOffer::Open(world(), kFoodOffer);
}

// The routine runs on the tutorial object, so its life is tied to that object and not to this
// manager.
void MiniGame5Manager::Hint(const char* animation, float seconds) {
  if (Minigame5Tutorial* hint = Minigame5Tutorial::Instance())
    hint->startRoutine(hint->NextAnimationCoroutine(seconds, animation));
  else
    pc::Guard(*this).missingComponent<Minigame5Tutorial>(nullptr);
}

// Reads currentPhase without changing it, so loading a phase again repeats its hint and its glide
// but does not advance the game.
void MiniGame5Manager::LoadCurrentPhase() {
  switch (currentPhase) {
    case MiniGame5Phases::MilkPhase:
      Hint("Tut1MG5", 1.5f);
      ShowItemOnScreen(milkItem.get());
      break;
    case MiniGame5Phases::OatMealPhase:
      LookOffer::Close(world(), kFoodOffer);  // the box brings the food as it is now
      Hint("Tut2MG5", 1.2f);
      ShowItemOnScreen(cerealItem.get());
      break;
    case MiniGame5Phases::SpoonMixPhase:
      ShowItemOnScreen(spoon.get());
      Hint("Tut3MG5", 0.7f);
      break;
    case MiniGame5Phases::SpoonFeedPhase:
      Hint("Tut4MG5", 0.7f);
      // No tool is brought in here, because the spoon has been on screen since the mixing phase.
      // The flag stays set until Feeded counts the last spoonful.
      Spoon::feedPet = true;
      break;
    case MiniGame5Phases::NapkinPhase: {
      Hint("Tut5MG5", 1.0f);
      // The spoon leaves even from under the child's finger: without its draggable item it no
      // longer follows the pointer.
      pc::SceneObject* s = DraggedSpoon();
      if (auto* drag = s ? s->getComponent<ItemDrag>() : nullptr) drag->setEnabled(false);
      RemoveItemFromScreen(s);
      ShowItemOnScreen(napkin.get());
      break;
    }
  }
}

// Resolved at each call, since the holder's place in the scene changes as a drag begins and ends;
// keep the result only for the step at hand.
pc::SceneObject* MiniGame5Manager::DraggedSpoon() const {
  pc::SceneObject* dragged = canvas ? canvas->findChild(kDraggedSpoon) : nullptr;
  return dragged ? dragged : spoon.get();
}

pc::SceneObject* MiniGame5Manager::Dish() const { return CanvasChild(kDish); }

void MiniGame5Manager::PlayDishState(const char* state) {
  if (auto* animator = pc::Guard(*this).component<pc::Animator>(Dish())) animator->play(state);
}

// The dish changes before NextPhase, so the milk shows during the pause that precedes the cereal
// box.
void MiniGame5Manager::MilkPoured() {
  PlayDishState("MilkAppear");
  NextPhase();
}

void MiniGame5Manager::OatMealPoured() {
  PlayDishState("CerealAppear");
  NextPhase();
}

void MiniGame5Manager::SpoonMixFinished() {
  // Stirring is over: the spoon leaves the finger (a new drag is needed to feed). A spoon that
  // is not being dragged has no drag to end; dropping it anyway would send it back to wherever
  // it was last picked up.
  if (pc::SceneObject* dragged = canvas ? canvas->findChild(kDraggedSpoon) : nullptr)
    if (auto* drag = dragged->getComponent<ItemDrag>()) drag->OnEndDrag();
  PlayDishState("Default");
  if (pc::SceneObject* dish = Dish()) {
    // The four unstirred layers are optional and skipped quietly when absent, while the mash in
    // DishFood5 is required and therefore looked up through Guard.
    for (const char* layer : {"Dish/DishFood4", "Dish/DishFood1", "Dish/DishFood2", "Dish/DishFood3"})
      if (pc::SceneObject* food = dish->find(layer)) food->setActive(false);
    if (pc::SceneObject* porridge = pc::Guard(*this).child(dish, "Dish/DishFood5")) porridge->setActive(true);
  }
  pc::Log::info("MiniGame5Manager: stirring finished");
  NextPhase();
}

// Each spoonful makes the smear more opaque: with a feedCount of 4, the second gives 2/4, an alpha
// of 0.5, and the fourth gives 1. Earlier calls return before the phase changes. With feedCount
// left at 0, the first spoonful already ends the phase.
void MiniGame5Manager::Feeded() {
  ++feededTimes;
  // An older chew left running would hide the new mouthful early: for spoonfuls at 0 s and 0.5 s,
  // it would end the second at 0.9 s instead of 1.4 s.
  chew_.stop();
  chew_ = startRoutine(Chew(0, kChewSeconds));
  if (pc::SceneObject* smear = cleanWithNapkin.get())
    if (auto* image = smear->getComponent<pc::Image>())
      image->color = pc::Color::white().withAlpha(
          std::clamp(static_cast<float>(feededTimes) / static_cast<float>(feedCount), 0.0f, 1.0f));
  if (feededTimes < feedCount) return;
  // The dish's trigger and the feeding flag are both switched off before the phase advances, so
  // the spoon has finished its work when the tissue arrives.
  if (pc::SceneObject* dish = Dish())
    if (auto* trigger = dish->getComponent<pc::BoxCollider2D>()) trigger->setEnabled(false);
  Spoon::feedPet = false;
  NextPhase();
}

void MiniGame5Manager::NapkinUsed() {
  if (pc::SceneObject* smear = cleanWithNapkin.get()) smear->setActive(false);
  NextPhase();
}

// --- the food ---

bool MiniGame5Manager::ChooseLook(const std::string& choice) {
  // An unknown name returns before anything is stored, so the previous food stays in place.
  const auto f = FeedingLooks::FindFood(choice);
  if (!f) {
    pc::Guard(*this).missing(&object(), "a look named \"" + choice + "\"");
    return false;
  }
  chosenFood = *f;
  ShowFood();
  // The pet answers at once: a taste of it, before the box brings it.
  chew_.stop();
  chew_ = startRoutine(Chew(0, kChewSeconds));
  return true;
}

// Can be called at any time: it only sets pictures and never activates an object, so a layer still
// hidden shows the chosen food when its phase reveals it. The text in "where" names this manager
// and the food for the sprite helpers.
void MiniGame5Manager::ShowFood() {
  const pc::Guard need(*this);
  const std::string where = object().path() + " (" + std::string(chosenFood.name) + ")";
  auto show = [&](const pc::SceneObject* root, const char* path, std::string_view sprite) {
    if (pc::SceneObject* o = need.child(root, path)) LookOffer::SetSprite(world(), o, std::string(sprite), where);
  };
  pc::SceneObject* box = cerealItem.get();
  if (!box) need.missingObject("FG/Cereal");
  show(box, "CerealBox/Box", chosenFood.box);
  // Falling bits are drawn by a particle system, so the picture is loaded and assigned to it
  // directly rather than through SetSprite.
  if (auto* bits = need.component<pc::ParticleSystem>(box, "CerealBox/psCereal"))
    bits->sprite = LookOffer::Picture(world(), std::string(chosenFood.bit), where);
  pc::SceneObject* dish = Dish();
  show(dish, "Dish/DishFood2", chosenFood.dishBack);
  show(dish, "Dish/DishFood3", chosenFood.dishFront);
  show(dish, "Dish/DishFood5", chosenFood.mash);
  // The spoon may be hanging under the canvas in mid-drag, so the current holder is asked for.
  show(DraggedSpoon(), "Spoon/FoodSpoon", chosenFood.spoonful);
  if (cleanWithNapkin) LookOffer::SetSprite(world(), cleanWithNapkin.get(), std::string(chosenFood.smear), where);
  if (pc::SceneObject* chew = ChewLook()) LookOffer::SetSprite(world(), chew, std::string(chosenFood.chew), where);
}

pc::SceneObject* MiniGame5Manager::ChewLook() const {
  const pc::Guard need(*this);
  return need.child(need.childAt(CanvasChild("CharacterHolder"), 0), "Head/ChewLook");
}

// Stopping this routine during its second wait leaves the mouthful visible. Whoever stops it must
// start another, as the callers here do, so that the newer one hides it.
pc::Routine MiniGame5Manager::Chew(float after, float seconds) {
  if (after > 0) co_await pc::WaitSeconds{after};
  pc::SceneObject* chew = ChewLook();
  if (!chew) co_return;
  // The pet may be destroyed during the wait; a handle can be checked afterwards, a raw pointer
  // cannot.
  const pc::Handle<pc::SceneObject> look = chew->handle();
  chew->setActive(true);
  co_await pc::WaitSeconds{seconds};
  if (pc::SceneObject* c = look.get()) c->setActive(false);
}

void MiniGame5Manager::OnFinale() {
  const pc::Guard need(*this);
  pc::SceneObject* emitter = need.child(Dish(), "FinaleFood");
  if (auto* ps = need.component<pc::ParticleSystem>(emitter)) {
    // The picture is set before the emitter plays, so the first bits already show the chosen food.
    ps->sprite = LookOffer::Picture(world(), std::string(chosenFood.bit), object().path());
    emitter->setActive(true);
    ps->play(false);
  }
  // Once the tissue has left the face, the pet munches a last bite of it.
  chew_.stop();
  // The last bite appears 0.6 s from now and is gone at 2.6 s.
  chew_ = startRoutine(Chew(kFinaleChewAfter, kFinaleChewSeconds));
}

void MiniGame5Manager::FillProgressBarWithAmount(float amount) { startRoutine(FillProgressBar(amount)); }

void MiniGame5Manager::LoadCurrentPhaseWithDelay(float delay) { startRoutine(LoadCurrentPhaseDelay(delay)); }

// The argument is the phase about to load, not the one just finished. The tissue falls to the
// default of 0, so it comes right after the last spoonful.
float MiniGame5Manager::PhaseLoadDelay(MiniGame5Phases next) const {
  switch (next) {
    case MiniGame5Phases::OatMealPhase:
    case MiniGame5Phases::SpoonMixPhase:
    case MiniGame5Phases::SpoonFeedPhase: return kPhaseDelay;
    default: return 0;
  }
}

// A missing tool or rest point means no glide, but the phase goes on regardless.
void MiniGame5Manager::ShowItemOnScreen(pc::SceneObject* item) {
  if (!item || !itemPosition) return;
  startRoutine(LerpToPos(item->handle(), itemPosition->position()));
}

void MiniGame5Manager::RemoveItemFromScreen(pc::SceneObject* item) {
  if (!item || !itemOfScreenPosition) return;
  startRoutine(LerpToPos(item->handle(), itemOfScreenPosition->position()));
}

// Progress grows by a fixed step per rendered frame, so the duration depends on the frame rate:
// with a step of 0.02 it takes about 50 frames. The loop runs until t has passed 1, and the clamp
// makes that last pass land on pos. The item is fetched again each frame because it may be
// destroyed on the way.
pc::Routine MiniGame5Manager::LerpToPos(pc::Handle<pc::SceneObject> item, pc::Vec3 pos) {
  pc::SceneObject* o = item.get();
  if (!o) co_return;
  const pc::Vec3 prev = o->position();
  float t = 0;
  do {
    t += world().time().fixedDeltaTime;
    o = item.get();
    if (!o) co_return;
    o->setPosition(pc::Vec3::lerp(prev, pos, std::clamp(t, 0.0f, 1.0f)));
    co_await pc::EndOfFrame{};
  } while (t <= 1);
}

PC_REGISTER_TYPE(MiniGame5Manager, [](pc::TypeBuilder<MiniGame5Manager>& t) {
  MiniGame5Manager::DescribeFrame(t);
  // Only these two values are set from scene data; the object handles are filled by
  // PrepareStartUp.
  t.field("miniGamePetsData", &MiniGame5Manager::miniGamePetsData)
      .field("feedCount", &MiniGame5Manager::feedCount)
      .op("MilkPoured", &MiniGame5Manager::MilkPoured)
      .op("OatMealPoured", &MiniGame5Manager::OatMealPoured)
      .op("SpoonMixFinished", &MiniGame5Manager::SpoonMixFinished)
      .op("Feeded", &MiniGame5Manager::Feeded)
      .op("NapkinUsed", &MiniGame5Manager::NapkinUsed)
      .op("FillProgressBarWithAmount", &MiniGame5Manager::FillProgressBarWithAmount)
      .op("LoadCurrentPhaseWithDelay", &MiniGame5Manager::LoadCurrentPhaseWithDelay)
      .op("ChooseLook", &MiniGame5Manager::ChooseLook);
});
PC_REGISTER_STATICS(MiniGame5Manager);

}  // namespace game
