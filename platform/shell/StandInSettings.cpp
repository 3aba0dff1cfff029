/*
 * Parses the comma-separated settings text into the struct and writes it back out. apply() may run
 * several times on one object, with later texts laid over earlier ones.
 */
#include "platform/shell/StandInSettings.h"

#include <fmt/format.h>

namespace pc {
namespace {

// The result is a view into the caller's text, and empty if that holds nothing but blanks and
// tabs.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

Status StandInSettings::apply(std::string_view text, std::string_view source) {
  // Works on a copy that replaces the settings after the last item has passed, so an error halfway
  // leaves them whole.
  StandInSettings next = *this;
  std::size_t start = 0;
  // With `<=`, an empty text or a trailing comma yields one last empty item, which is skipped.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = trim(text.substr(start, comma - start));
    start = comma + 1;
    if (item.empty()) continue;
    // Splits at the first '=', so "reward=a=b" gives the value "a=b".
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos)
      return Status::fail(fmt::format(
          "{}: '{}' is not KEY=VALUE (keys: channel, inters, video, native, exit, banner, reward)", source, item));
    const std::string_view key = trim(item.substr(0, eq));
    const std::string_view value = trim(item.substr(eq + 1));
    bool* flag = key == "inters"   ? &next.inters
                 : key == "video"  ? &next.video
                 : key == "native" ? &next.native
                 : key == "exit"   ? &next.exit
                 : key == "banner" ? &next.banner
                                   : nullptr;
    if (flag) {
      if (value != "0" && value != "1")
        return Status::fail(fmt::format("{}: {} must be 0 or 1, got '{}'", source, key, value));
      *flag = value == "1";
      // Set for exit=0 as well, which tells a chosen 0 from the default.
      if (flag == &next.exit) next.exitGiven = true;
    } else if (key == "channel") {
      next.channel = std::string(value);
    } else if (key == "reward") {
      next.reward = std::string(value);
    } else {
      return Status::fail(fmt::format(
          "{}: unknown setting '{}' (keys: channel, inters, video, native, exit, banner, reward)", source, key));
    }
  }
  *this = std::move(next);
  return {};
}

// exitGiven is not written, but exit always is, so applying this text sets it.
std::string StandInSettings::toText() const {
  return fmt::format("channel={},inters={},video={},native={},exit={},banner={},reward={}", channel, inters ? 1 : 0,
                     video ? 1 : 0, native ? 1 : 0, exit ? 1 : 0, banner ? 1 : 0, reward);
}

}  // namespace pc
