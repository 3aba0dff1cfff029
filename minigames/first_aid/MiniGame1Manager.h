#pragma once
// The first-aid mini-game's manager: the child swats the mosquitoes around the pet, dusts away
// its fleas, spreads cream on its sores and rubs it in, and puts plasters on its cuts. It runs
// on the shared mini-game frame and sits on the scene object "MiniGameManager"; the tools reach
// it through Instance().
//
// Phase order: MosquitoPhase, FleaPhase, SoresPhase, BandagePhase. The cut phase (the sewing
// panel) is never entered; the bar still ends full because spreading the cream adds a fifth.
//
// Scene layout under "Canvas": "FG/Muhotepaljka" (the swatter), "FG/Mosquitos" (the flying
// mosquitoes), "FG/Bugs" (four fleas), "FG/FleaPowder", "FG/Krema" (the cream tube, with the
// states "show" and "hide" and a button bound to ShowCream), "FG/InvisibleInteraction/RubCream"
// (the rubbing area), "FG/Needle", "FG/Plaster" (triggers "Show" and "Remove", an
// ItemDragScript, a CanvasGroup and a HoldItemOverItem that opens the plaster pop-up),
// "TutorialHolder" and "SmallClockTimer". The sores are the
// children of `headSpots` and `bodySpots`; each sore's first child is the cream laid over it.
// A scene that leaves them unset takes them from the chosen pet, which carries its own sores
// at "Head/HeadSpots" and "BodySpots" and its cuts at "FirstAidCuts" (so they sit on whichever
// pet was chosen), hidden until this manager shows them.
#include <memory>

#include "interaction/PlasterTimerHost.h"
#include "minigames/framework/MiniGameManagerFrame.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/time/Routine.h"
#include "selection/MiniGamePetsData.h"

namespace game {

enum class MiniGame1Phases : int { MosquitoPhase = 0, FleaPhase = 1, SoresPhase = 2, CutPhase = 3, BandagePhase = 4 };

class MiniGame1Manager : public MiniGameManagerFrame<MiniGame1Manager, MiniGame1Phases>, public PlasterTimerHost {
 public:
  static constexpr const char* kPetHeadSpots = "Head/HeadSpots";  // on the pet, when the scene sets none
  static constexpr const char* kPetBodySpots = "BodySpots";
  static constexpr const char* kPetCuts = "FirstAidCuts";  // the cuts the plasters go on
  static constexpr float kCreamSeconds = 0.7f;             // cream fades in, and later out, over this
  static constexpr float kPlasterHealSeconds = 3.0f;       // a chosen plaster heals its cut after this
  static constexpr float kRemoveMosquitosDelay = 0.5f;
  static constexpr float kFleaArrivalDelay = 0.5f;
  static constexpr float kFleaDepartureGap = 0.2f;  // seconds between two fleas leaving
  static constexpr float kRubHintDelay = 0.5f;

  MiniGame1Manager();

  std::shared_ptr<const MiniGamePetsData> miniGameData;
  pc::Handle<pc::SceneObject> headSpots;
  pc::Handle<pc::SceneObject> bodySpots;
  std::shared_ptr<const pc::ObjectTemplate> mosquitoPrefab;
  int numOfMosquitos = 0;
  int numOfMosquitosSpawned = 0;  // counting those placed in the scene
  int mosquitosKilled = 0;
  float timeToFleaDust = 0;  // seconds of dusting that send the fleas away
  float timeDustedFlea = 0;
  float durationToRub = 0;  // seconds of rubbing that work the cream in
  float durationRubbed = 0;
  int numOfCuts = 0;
  int sewnCuts = 0;
  int numOfBandages = 0;
  int bandagesPut = 0;

  void LoadCurrentPhase() override;
  void FillProgressBarWithAmount(float amount);

  // Mosquitoes.
  void MosquitoKilled();
  void SpawnMosquitos(int numToSpawn);
  void RemoveMosquitos();
  pc::Routine RemoveMosquitosDelay();

  // Fleas.
  void FleasArrival();
  pc::Routine StartFleas(float delay);
  void RegisterDustTime(float time);
  pc::Routine RemoveFleas();
  void FleaDusted();

  // Sores and cream.
  void DisplayCreamOnScreen();
  void ShowCream();
  pc::Routine ShowCream(float time);
  void RemoveCreamFromScreen();
  void Rub(float time);
  void CreamRubbed();
  pc::Routine RemoveCream(float time);
  void RemoveCreamAndSpots();

  // Cuts and plasters.
  void WoundSewn();
  pc::Routine PlasterRemovalTimer(pc::Handle<pc::SceneObject> cut, float time);
  void StartPlasterRemovalTimer(pc::Handle<pc::SceneObject> cut, float time) override;
  void RemoveCutAndPlaster(pc::SceneObject& cut);
  void BandagePut();

 protected:
  const MiniGamePetsData* PetsData() const override { return miniGameData.get(); }
  void PrepareStartUp() override;
  MiniGame1Phases PhaseAfter(MiniGame1Phases phase) const override;
  void OnFinale() override;

 private:
  void PlayOn(const char* path, const char* state) const;
  // Sets every sore (when `sores`) and every cream image under the spot parents to white with
  // opacity `alpha`.
  void SetSpotsAlpha(float alpha, bool sores, bool cream) const;
  void SetSwatterEnabled(bool enabled) const;
  void TakeFleaPowderAway() const;
  void SetPlasterToolEnabled(bool enabled) const;
  // The plaster and the needle work on the chosen pet's cuts, which exist only once the pet is
  // placed: their hold-over tools get them as targets then.
  void GiveCutsTo(const char* toolPath, const pc::SceneObject& cuts) const;
};

}  // namespace game
