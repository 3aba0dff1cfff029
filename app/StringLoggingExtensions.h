#pragma once
// Rich-text markup for development log lines: colour, size, bold, italics.
#include <string>
#include <string_view>

#include "app/Colors.h"

namespace game {

class StringLoggingExtensions {
 public:
  // "<color=red>message</color>"
  static std::string Colored(std::string_view message, Colors color);
  // "<color=#FF8800>message</color>"
  static std::string Colored(std::string_view message, std::string_view colorCode);
  // "<size=20>message</size>"
  static std::string Sized(std::string_view message, int size);
  static std::string Bold(std::string_view message);     // "<b>message</b>"
  static std::string Italics(std::string_view message);  // "<i>message</i>"
};

}  // namespace game
