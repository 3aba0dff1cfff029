#pragma once
// A line or block of text on the user interface, drawn inside the object's rectangle in the
// graphic's colour. Texts are labels: they do not take the pointer unless raycastTarget is set,
// so a label on a button never hides the button from a press.
#include <string>

#include "platform/ui/Graphic.h"

namespace pc {

class Text : public Graphic {
 public:
  // Written as its number in scene descriptions.
  enum class Alignment { Left = 0, Center = 1, Right = 2 };

  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 40;  // reference pixels
  Alignment alignment = Alignment::Center;
  bool bold = false;

  void setText(std::string value) { text = std::move(value); }
};

}  // namespace pc
