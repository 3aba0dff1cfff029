/*
 * Builds tagged copies of log text with fmt. Each call returns a new string, so calls can be
 * nested to combine styles.
 */
#include "app/StringLoggingExtensions.h"

#include <fmt/format.h>

namespace game {

std::string StringLoggingExtensions::Colored(std::string_view message, Colors color) {
  return Colored(message, toString(color));
}

std::string StringLoggingExtensions::Colored(std::string_view message, std::string_view colorCode) {
  // The message is an argument, not the format string, so braces and inner tags in it come through
  // unchanged.
  return fmt::format("<color={0}>{1}</color>", colorCode, message);
}

std::string StringLoggingExtensions::Sized(std::string_view message, int size) {
  return fmt::format("<size={0}>{1}</size>", size, message);
}

std::string StringLoggingExtensions::Bold(std::string_view message) { return fmt::format("<b>{0}</b>", message); }

std::string StringLoggingExtensions::Italics(std::string_view message) { return fmt::format("<i>{0}</i>", message); }

}  // namespace game
