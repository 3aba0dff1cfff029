#pragma once
// What the desktop stand-in for the publisher SDK answers: the sales channel, which ads are
// available, whether the platform has its own exit dialog, and what a rewarded video reports.
// A desktop or web player has no ad network, so by default nothing is offered: no banner, no
// interstitial, no rewarded video, no native ad. The placeholders are for development and for
// the tests of the ad placements, which name what they want here.
//
// Written as "KEY=VALUE,..." (the --sdk option and the PETCARE_SDK environment variable):
//   channel=TEXT   the sales channel code, as the channel query answers it (default empty)
//   inters=0|1  video=0|1  native=0|1  exit=0|1   the flags the queries answer (default 0; the
//                  command line makes exit 1 in the window unless it is given, see AppOptions)
//   banner=0|1     whether a banner request shows the banner placeholder (default 0)
//   reward=TEXT    the result a finished rewarded video reports (default "1")
// Blanks around keys and values are ignored; a value cannot hold a comma.
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace pc {

struct StandInSettings {
  std::string channel;
  bool inters = false;
  bool video = false;
  bool native = false;
  bool exit = false;
  bool banner = false;
  bool exitGiven = false;  // exit was named in a settings text
  std::string reward = "1";

  // Applies the settings written in `text` over these (keys not named keep their values).
  // `source` names where the text came from ("--sdk", "PETCARE_SDK") for the error message;
  // on error nothing is changed.
  Status apply(std::string_view text, std::string_view source);
  // The same settings written back in that form.
  std::string toText() const;
};

}  // namespace pc
