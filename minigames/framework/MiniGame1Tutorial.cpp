/*
 * Configures the shared hint so that NextAnimation activates the tutorial holder before the hint
 * starts; creationState stays null, so nothing is played when the hint is created.
 */
#include "minigames/framework/MiniGame1Tutorial.h"

#include "platform/core/Registration.h"

namespace game {

namespace {

TutorialHintConfig hintConfig() {
  TutorialHintConfig c;
  c.className = "MiniGame1Tutorial";
  c.finishedKey = "MG1Tut";
  c.showHolderFirst = true;
  c.logTaskFinished = true;
  return c;
}

}  // namespace

MiniGame1Tutorial::MiniGame1Tutorial() : TutorialHint(hintConfig()) {}

PC_REGISTER_TYPE(MiniGame1Tutorial, [](pc::TypeBuilder<MiniGame1Tutorial>& t) { MiniGame1Tutorial::DescribeHint(t); });

}  // namespace game
