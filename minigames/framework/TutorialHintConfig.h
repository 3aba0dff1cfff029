#pragma once
// What tells the three hand-pointer hints apart (first aid, bath, feeding).
namespace game {

struct TutorialHintConfig {
  const char* className = "";           // for log lines
  const char* finishedKey = "";         // store key; 1 means this game's tutorial is finished
  const char* creationState = nullptr;  // played on the hint's Animator when created; null: none
  bool showHolderFirst = false;         // NextAnimation first shows "Canvas/TutorialHolder"
  bool logTaskFinished = false;
};

}  // namespace game
