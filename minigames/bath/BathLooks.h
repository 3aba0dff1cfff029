#pragma once
// The looks a child may choose in the bath, by the name of the choice button: the colour of the
// soap's foam (the bubbles on the fur while soaping, and around the pet at the finale) and the
// colour of the towel (on its hook, open in use, then round the pet's shoulders from the dryer
// to the finale). The first of each is the bath as it always looked, taken when nothing is
// chosen.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Color.h"

namespace game {

class BathLooks {
 public:
  struct Bubbles {
    std::string_view name;
    pc::Color color;
  };
  struct Towel {
    std::string_view name;
    std::string_view hung;     // the towel on its hook
    std::string_view open;     // the towel in use
    std::string_view wrapped;  // the towel round the pet's shoulders
  };

  static constexpr std::array<Bubbles, 3> kBubbles = {{
      {"BubblesWhite", pc::Color::white()},
      {"BubblesPink", {1.0f, 0.62f, 0.82f, 1}},
      {"BubblesBlue", {0.55f, 0.80f, 1.0f, 1}},
  }};
  static constexpr std::array<Towel, 3> kTowels = {{
      {"TowelYellow", "sprites/bath/towel.svg", "sprites/bath/towel_open.svg", "sprites/bath/towel_wrap_yellow.svg"},
      {"TowelBlue", "sprites/bath/towel_blue.svg", "sprites/bath/towel_blue_open.svg",
       "sprites/bath/towel_wrap_blue.svg"},
      {"TowelGreen", "sprites/bath/towel_green.svg", "sprites/bath/towel_green_open.svg",
       "sprites/bath/towel_wrap_green.svg"},
  }};

  static std::optional<Bubbles> FindBubbles(std::string_view name);
  static std::optional<Towel> FindTowel(std::string_view name);
};

}  // namespace game
