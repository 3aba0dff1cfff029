#pragma once
// The foods a child may choose in the feeding game, by the name of the choice button: what the
// box pours (its picture and the bits that fall), the bits in the dish and the mash they stir
// into, the spoonful, the smear round the mouth, the look of a mouthful while the pet chews, and
// the bits that pop from the dish at the finale. The first is the cereal and milk the game always
// had, taken when nothing is chosen.
#include <array>
#include <optional>
#include <string_view>

namespace game {

class FeedingLooks {
 public:
  struct Food {
    std::string_view name;
    std::string_view box;        // "FG/Cereal/CerealBox/Box"
    std::string_view bit;        // the box's falling bits and the finale's
    std::string_view dishBack;   // "Dish/DishFood2"
    std::string_view dishFront;  // "Dish/DishFood3"
    std::string_view mash;       // "Dish/DishFood5", the stirred food
    std::string_view spoonful;   // "Spoon/FoodSpoon"
    std::string_view smear;      // the pet's "Head/CleanWithTissue"
    std::string_view chew;       // the pet's "Head/ChewLook"
  };

  static constexpr std::array<Food, 3> kFoods = {{
      {"FoodPorridge", "sprites/tools/feeding/cereal_box.svg", "sprites/particles/cereal.svg",
       "sprites/tools/feeding/dish_cereal_back.svg", "sprites/tools/feeding/dish_cereal_front.svg",
       "sprites/tools/feeding/dish_porridge.svg", "sprites/tools/feeding/spoon_food.svg",
       "sprites/tools/feeding/food_smear.svg", "sprites/tools/feeding/chew_porridge.svg"},
      {"FoodCarrot", "sprites/tools/feeding/carrot_box.svg", "sprites/particles/carrot.svg",
       "sprites/tools/feeding/dish_carrot_back.svg", "sprites/tools/feeding/dish_carrot_front.svg",
       "sprites/tools/feeding/dish_carrot.svg", "sprites/tools/feeding/spoon_carrot.svg",
       "sprites/tools/feeding/smear_carrot.svg", "sprites/tools/feeding/chew_carrot.svg"},
      {"FoodPeas", "sprites/tools/feeding/peas_box.svg", "sprites/particles/peas.svg",
       "sprites/tools/feeding/dish_peas_back.svg", "sprites/tools/feeding/dish_peas_front.svg",
       "sprites/tools/feeding/dish_peas.svg", "sprites/tools/feeding/spoon_peas.svg",
       "sprites/tools/feeding/smear_peas.svg", "sprites/tools/feeding/chew_peas.svg"},
  }};

  static std::optional<Food> FindFood(std::string_view name);
};

}  // namespace game
