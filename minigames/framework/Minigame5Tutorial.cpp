/*
 * Configures the shared hint to play "Tut1MG5" on awake and to log TaskFinished; showHolderFirst
 * stays false, so NextAnimation does not activate the tutorial holder.
 */
#include "minigames/framework/Minigame5Tutorial.h"

#include "platform/core/Registration.h"

namespace game {

namespace {

TutorialHintConfig hintConfig() {
  TutorialHintConfig c;
  c.className = "Minigame5Tutorial";
  c.finishedKey = "MG5Tut";
  c.creationState = "Tut1MG5";
  c.logTaskFinished = true;
  return c;
}

}  // namespace

Minigame5Tutorial::Minigame5Tutorial() : TutorialHint(hintConfig()) {}

PC_REGISTER_TYPE(Minigame5Tutorial, [](pc::TypeBuilder<Minigame5Tutorial>& t) { Minigame5Tutorial::DescribeHint(t); });

}  // namespace game
