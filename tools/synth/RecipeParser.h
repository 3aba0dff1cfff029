#pragma once
// Reads the recipe text that describes every clip (the format is documented at the top of
// tools/synth/recipes.txt) into clips the synthesiser can render.
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "tools/synth/Synth.h"

namespace synth {

class RecipeParser {
 public:
  // `source` names the text in error messages, which read "SOURCE:LINE: what is wrong".
  // `sampleRate` bounds the frequencies a recipe may ask for.
  static pc::Result<std::vector<Clip>> parse(const std::string& text, const std::string& source, int sampleRate);

  // Frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb3"; 0 when it is not one.
  static double noteFrequency(const std::string& name);
};

}  // namespace synth
