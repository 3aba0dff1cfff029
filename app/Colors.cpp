/*
 * Turns a colour value into its name by using the number as a table index.
 */
#include "app/Colors.h"

#include <array>

namespace game {

std::string_view toString(Colors color) {
  // The order must match the enumerators: red is 16, and kNames[16] is "red".
  static constexpr std::array<std::string_view, 21> kNames = {
      "aqua",    "black",  "blue", "brown", "cyan",   "darkblue", "fuchsia", "green", "grey",  "lightblue", "lime",
      "magenta", "maroon", "navy", "olive", "purple", "red",      "silver",  "teal",  "white", "yellow"};
  const auto i = static_cast<int>(color);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

}  // namespace game
