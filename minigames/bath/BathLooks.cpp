/*
 * Looks up a bath look by its exact name in the constant tables, with one template serving both
 * kinds.
 */
#include "minigames/bath/BathLooks.h"

#include <algorithm>

namespace game {

namespace {

// Returns a copy, or an empty optional for an unknown name; ChooseLook relies on the empty result
// to go on from bubbles to towels.
template <class Look, std::size_t N>
std::optional<Look> Named(const std::array<Look, N>& looks, std::string_view name) {
  const auto it = std::find_if(looks.begin(), looks.end(), [&](const Look& l) { return l.name == name; });
  return it == looks.end() ? std::nullopt : std::optional<Look>(*it);
}

}  // namespace

std::optional<BathLooks::Bubbles> BathLooks::FindBubbles(std::string_view name) { return Named(kBubbles, name); }
std::optional<BathLooks::Towel> BathLooks::FindTowel(std::string_view name) { return Named(kTowels, name); }

}  // namespace game
