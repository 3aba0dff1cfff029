/*
 * Configures the shared hint to play "Tut1MG3" on awake, whether or not the tutorial is finished;
 * the holder is left alone and TaskFinished writes no log line.
 */
#include "minigames/framework/MiniGame3Tutorial.h"

#include "platform/core/Registration.h"

namespace game {

namespace {

TutorialHintConfig hintConfig() {
  TutorialHintConfig c;
  c.className = "MiniGame3Tutorial";
  c.finishedKey = "MG3Tut";
  c.creationState = "Tut1MG3";
  return c;
}

}  // namespace

MiniGame3Tutorial::MiniGame3Tutorial() : TutorialHint(hintConfig()) {}

PC_REGISTER_TYPE(MiniGame3Tutorial, [](pc::TypeBuilder<MiniGame3Tutorial>& t) { MiniGame3Tutorial::DescribeHint(t); });

}  // namespace game
