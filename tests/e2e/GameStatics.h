#pragma once
// Process-wide game state (the class-level fields and Instance references of the shell, the
// sound manager, the SDK bridge, the mini-game managers and their hints) back at its start
// values, as in a freshly started process. End-to-end tests run many "processes" in one.
#include "app/DailyRewards.h"
#include "app/GlobalVariables.h"
#include "app/Rate.h"
#include "minigames/bath/MiniGame3Manager.h"
#include "minigames/feeding/MiniGame5Manager.h"
#include "minigames/feeding/Spoon.h"
#include "minigames/first_aid/MiniGame1Manager.h"
#include "minigames/first_aid/MosquitoMove.h"
#include "minigames/first_aid/NeedleControls.h"
#include "minigames/framework/MiniGame1Tutorial.h"
#include "minigames/framework/MiniGame3Tutorial.h"
#include "minigames/framework/Minigame5Tutorial.h"
#include "minigames/stations/MiniGame2Manager.h"
#include "minigames/stations/MiniGame4Manager.h"
#include "minigames/stations/MiniGame6Manager.h"
#include "sdk/ClickObject.h"
#include "sdk/HuTui.h"
#include "sdk/KobReceive.h"
#include "sound/SoundManager.h"

namespace game::e2e {

inline void resetGameStatics() {
  GlobalVariables::resetForTests();
  Rate::resetForTests();
  DailyRewards::resetForTests();
  SoundManager::resetForTests();
  KobReceive::resetForTests();
  ClickObject::resetForTests();
  HuTui::resetForTests();
  MiniGame1Manager::resetForTests();
  MosquitoMove::resetForTests();
  NeedleControls::resetForTests();
  MiniGame2Manager::resetForTests();
  MiniGame3Manager::resetForTests();
  MiniGame4Manager::resetForTests();
  MiniGame5Manager::resetForTests();
  MiniGame6Manager::resetForTests();
  MiniGame1Tutorial::resetForTests();
  MiniGame3Tutorial::resetForTests();
  Minigame5Tutorial::resetForTests();
  Spoon::resetForTests();
}

}  // namespace game::e2e
