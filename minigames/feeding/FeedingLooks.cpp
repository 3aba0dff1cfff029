/*
 * Finds a food by its exact, case-sensitive name in a fixed table; an unknown name gives nullopt.
 */
#include "minigames/feeding/FeedingLooks.h"

#include <algorithm>

namespace game {

std::optional<FeedingLooks::Food> FeedingLooks::FindFood(std::string_view name) {
  const auto it = std::find_if(kFoods.begin(), kFoods.end(), [&](const Food& f) { return f.name == name; });
  return it == kFoods.end() ? std::nullopt : std::optional<Food>(*it);
}

}  // namespace game
