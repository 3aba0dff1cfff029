#pragma once
// Colour names for rich-text log lines (StringLoggingExtensions::Colored).
#include <string_view>

namespace game {

enum class Colors : int {
  aqua = 0,
  black = 1,
  blue = 2,
  brown = 3,
  cyan = 4,
  darkblue = 5,
  fuchsia = 6,
  green = 7,
  grey = 8,
  lightblue = 9,
  lime = 10,
  magenta = 11,
  maroon = 12,
  navy = 13,
  olive = 14,
  purple = 15,
  red = 16,
  silver = 17,
  teal = 18,
  white = 19,
  yellow = 20,
};

// The enumeration name as declared ("red"); empty for a value outside the enumeration.
std::string_view toString(Colors color);

}  // namespace game
