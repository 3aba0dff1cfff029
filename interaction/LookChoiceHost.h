#pragma once
// What a look choice asks of its game: a pop-up choice of type Look (a towel's colour, a food)
// changes nothing of a tool or a phase, only how things look from now on. The component on the
// choice's `itemForThisPopup` (the game's manager) implements this and is told the choice by the
// choice button's object name, so the pop-up reaches it without knowing the game.
#include <string_view>

namespace game {

class LookChoiceHost {
 public:
  virtual ~LookChoiceHost() = default;
  // The child chose `choice`; false when this game has no look of that name.
  virtual bool ChooseLook(std::string_view choice) = 0;
};

}  // namespace game
