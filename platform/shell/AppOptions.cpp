/*
 * Turns the words of the command line into one AppOptions value, or into a failure whose message
 * is ready to print. A help request is answered first, a leading `store` goes to a small parser of
 * its own, and anything else is read as options of a run. Each value is checked as it is met,
 * while rules between options wait until all words are read, so their order does not matter.
 * Results build up in a local AppOptions that is returned only on success. The option table, the
 * chain that applies values and the help text are separate lists, so a new option has to be
 * entered in each.
 */
#include "platform/shell/AppOptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/base/FloatChars.h"
#include "platform/store/KeyValueStore.h"

namespace pc {
namespace {

using Out = Result<AppOptions>;

// The conversion must use up the whole text, so "2x" is refused rather than read as 2. The finite
// check matters to the callers: they test only `< 0`, which a NaN would pass.
std::optional<double> toNumber(std::string_view s) {
  double v = 0;
  auto [ptr, ec] = floatFromChars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

template <class I>
std::optional<I> toInteger(std::string_view s) {
  I v{};
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

bool endsWithPng(std::string_view file) {
  // Asks for at least one character before the extension: "a.PNG" passes, ".png" alone does not.
  // It also keeps `size() - 4` below from wrapping round on a shorter name.
  if (file.size() < 5) return false;
  std::string ext(file.substr(file.size() - 4));
  // The character goes in as unsigned char because std::tolower is undefined for negative values,
  // which bytes of non-ASCII names can be where char is signed.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png";
}

// Options that take a value, and whether they may be given more than once.
struct ValueOption {
  std::string_view name;
  bool repeatable;
};
// Every name here needs its branch in applyValue. The chain there ends in success, so a name
// without a branch would have its value accepted and dropped.
constexpr ValueOption kValueOptions[] = {
    {"--scene", false},  {"--data-dir", false}, {"--script", false}, {"--seconds", false}, {"--fps", false},
    {"--seed", false},   {"--now", false},      {"--sdk", false},    {"--trace", false},   {"--screenshot", true},
    {"--record", false}, {"--pet", false},      {"--assets", false},
};

// Options without a value: the field each one sets, or null for any other word.
bool* flagOption(AppOptions& o, std::string_view name) {
  // Matches the whole word, so "--mute=1" is no flag and ends up as an unknown option. The pointer
  // leads into `o` and is good only as long as `o` is.
  if (name == "--headless") return &o.headless;
  if (name == "--fullscreen") return &o.fullscreen;
  if (name == "--mute") return &o.mute;
  if (name == "--touch") return &o.touch;
  if (name == "--kiosk") return &o.kiosk;
  return nullptr;
}

// The result points into the constant table, so it stays valid for the whole program.
const ValueOption* findValueOption(std::string_view name) {
  for (const auto& o : kValueOptions)
    if (o.name == name) return &o;
  return nullptr;
}

// Expects a name found in kValueOptions. The numbers, the date and the screenshot are stored only
// after their checks pass.
Status applyValue(AppOptions& o, std::string_view name, std::string_view value) {
  auto bad = [&](std::string_view expected) {
    return Status::fail(fmt::format("{} needs {}, got '{}'", name, expected, value));
  };
  // Stops "--scene=" and the like here, so an empty path never counts as a given option. For --sdk
  // the settings parser judges the empty text itself.
  if (value.empty() && name != "--sdk") return bad("a value");
  if (name == "--scene") {
    o.sceneFile = std::filesystem::path(value);
  } else if (name == "--assets") {
    o.assetDir = std::filesystem::path(value);
  } else if (name == "--data-dir") {
    o.dataDir = std::filesystem::path(value);
  } else if (name == "--script") {
    o.script = std::filesystem::path(value);
  } else if (name == "--trace") {
    o.trace = std::filesystem::path(value);
  } else if (name == "--record") {
    o.record = std::filesystem::path(value);
  } else if (name == "--seconds") {
    auto v = toNumber(value);
    // Zero is a given limit, distinct from no limit, because the field is optional. AppRunner
    // compares it with the game time before it steps the world.
    if (!v || *v < 0) return bad("a number of seconds >= 0");
    o.seconds = *v;
  } else if (name == "--fps") {
    auto v = toInteger<int>(value);
    // The lower bound also protects AppRunner, which divides by this number to get the frame time:
    // 60 gives 1/60 s, and 1000 gives 1 ms.
    if (!v || *v < 1 || *v > 1000) return bad("a whole number of frames per second from 1 to 1000");
    o.fps = *v;
  } else if (name == "--seed") {
    auto v = toInteger<std::uint64_t>(value);
    if (!v) return bad("a whole number from 0 to 18446744073709551615");
    o.seed = *v;
  } else if (name == "--now") {
    auto v = DateTime::parse(value);
    if (!v) return bad("a local time \"YYYY-MM-DD HH:MM:SS\"");
    o.now = *v;
  } else if (name == "--sdk") {
    // Applies on top of what parse() already took from the environment, so the order of those two
    // calls decides which one wins.
    return o.sdk.apply(value, "--sdk");
  } else if (name == "--pet") {
    auto v = toInteger<int>(value);
    // With kPetCount at 4, the values 0 to 3 pass and 4 is refused; the message derives its upper
    // end from the same constant.
    if (!v || *v < 0 || *v >= AppOptions::kPetCount)
      return bad(fmt::format("a pet index from 0 to {}", AppOptions::kPetCount - 1));
    o.pet = *v;
  } else if (name == "--screenshot") {
    // The first colon splits, so the file name may hold more of them: "2.5:shots/a:b.png" gives
    // 2.5 seconds and "shots/a:b.png".
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos) return bad("SECONDS:FILE.png");
    auto s = toNumber(value.substr(0, colon));
    if (!s || *s < 0) return bad("SECONDS:FILE.png with SECONDS a number >= 0");
    const std::string_view file = value.substr(colon + 1);
    // A missing file name, as in "3:", is caught here too, being too short to end in .png.
    if (!endsWithPng(file)) return bad("SECONDS:FILE.png with a file name ending in .png");
    o.screenshots.push_back({*s, std::filesystem::path(file)});
  }
  return {};
}

// The words of `store set` and `store delete` after the action: KEY, then TYPE and VALUE.
Status applyStoreWrite(AppOptions& o, std::string_view action, const std::vector<std::string_view>& words) {
  // A delete fills in the key alone and leaves the type and value fields at their defaults.
  if (action == "delete") {
    if (words.size() != 1) return Status::fail(fmt::format("'store delete' takes one KEY, got {} words", words.size()));
    o.storeWrite.key = std::string(words[0]);
    return {};
  }
  // Must come before words[1] and words[2] are read. A text with spaces has to arrive as one word:
  // KEY text a b counts as four and fails.
  if (words.size() != 3)
    return Status::fail(fmt::format("'store set' takes KEY int|text VALUE, got {} words", words.size()));
  o.storeWrite.key = std::string(words[0]);
  if (words[1] == "int") {
    // A number outside int's range is refused with the limits in the message, not clipped.
    auto v = toInteger<int>(words[2]);
    if (!v)
      return Status::fail(fmt::format("store set: an int value must be a whole number from {} to {}, got '{}'",
                                      std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), words[2]));
    o.storeWrite.isInt = true;
    o.storeWrite.intValue = *v;
  } else if (words[1] == "text") {
    // Taken as it stands, even when empty. isInt stays false, which is what tells a text from an
    // int.
    o.storeWrite.text = std::string(words[2]);
  } else {
    return Status::fail(fmt::format("store set: the type must be int or text, got '{}'", words[1]));
  }
  return {};
}

// Takes the words after `store`. The action has to come first: with --data-dir before it, that
// option would be read as an unknown action.
Out parseStore(std::span<const std::string_view> args) {
  AppOptions o;
  if (args.empty())
    return Out::fail("store needs an action: 'store list', 'store reset', 'store set' or 'store delete'");
  const std::string_view action = args[0];
  if (action == "list")
    o.command = AppOptions::Command::StoreList;
  else if (action == "reset")
    o.command = AppOptions::Command::StoreReset;
  else if (action == "set")
    o.command = AppOptions::Command::StoreSet;
  else if (action == "delete")
    o.command = AppOptions::Command::StoreDelete;
  else
    return Out::fail(fmt::format("unknown store action '{}' (actions: list, reset, set, delete)", action));
  // Only these two actions collect free words; list and reset refuse any word that is not part of
  // --data-dir.
  const bool writes = o.command == AppOptions::Command::StoreSet || o.command == AppOptions::Command::StoreDelete;
  // Only --data-dir is an option here: every other word is a key or a value, so "-5" stays a
  // value.
  std::vector<std::string_view> words;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view a = args[i];
    std::string_view value;
    if (a.starts_with("--data-dir=")) {
      // 11 is the length of "--data-dir=".
      value = a.substr(11);
    } else if (a == "--data-dir") {
      if (i + 1 >= args.size()) return Out::fail("--data-dir needs a value");
      value = args[++i];
    } else if (writes) {
      // --data-dir may stand anywhere among these: K --data-dir D int 4 leaves the words K, int
      // and 4.
      words.push_back(a);
      continue;
    } else {
      return Out::fail(fmt::format("'store {}' takes only --data-dir DIR, got '{}'", action, a));
    }
    if (value.empty()) return Out::fail("--data-dir needs a value, got ''");
    // The field itself serves as the mark that the option was seen, since an empty value has been
    // refused just above.
    if (o.dataDir) return Out::fail("--data-dir is given more than once");
    o.dataDir = std::filesystem::path(value);
  }
  if (writes)
    if (auto s = applyStoreWrite(o, action, words); !s) return Out::fail(s.error());
  return o;
}

}  // namespace

Result<AppOptions> AppOptions::parse(std::span<const std::string_view> args, const char* sdkEnvironment) {
  // Help wins over everything, wherever it stands: even "--scene --help" or a faulty PETCARE_SDK
  // gives the help text and no error.
  for (std::string_view a : args)
    if (a == "--help" || a == "-h") {
      AppOptions help;
      help.command = Command::Help;
      return help;
    }
  // `store` is a command only as the first word; after an option it is an unexpected argument.
  // This path returns before PETCARE_SDK is read, so a bad value there cannot block work on the
  // store.
  if (!args.empty() && args[0] == "store") return parseStore(args.subspan(1));

  AppOptions o;
  // Read before the arguments so that --sdk can override it. A faulty value ends the parse even
  // when --sdk is given as well.
  if (sdkEnvironment)
    if (auto s = o.sdk.apply(sdkEnvironment, "PETCARE_SDK"); !s) return s.failure();

  // Holds flags and value options alike, as views into `args` and the constant table, both of
  // which outlive the loop.
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if (bool* flag = flagOption(o, a)) {
      if (!seen.insert(a).second) return Out::fail(fmt::format("{} is given more than once", a));
      *flag = true;
      continue;
    }
    std::string_view name = a;
    std::optional<std::string_view> value;
    // Cuts at the first '=', so "--sdk=exit=1" gives the name --sdk and the value exit=1. A word
    // without leading dashes is left whole.
    if (const std::size_t eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
    }
    const ValueOption* option = findValueOption(name);
    if (!option) {
      if (a.starts_with("-")) return Out::fail(fmt::format("unknown option '{}' (see petcare --help)", a));
      return Out::fail(fmt::format("unexpected argument '{}' (see petcare --help)", a));
    }
    if (!value) {
      // "--scene --headless" forgot the file; taking the next option as the value would hide that.
      AppOptions probe;
      // The bounds test has to stay first, as the others read args[i + 1]. Cutting at '=' catches
      // "--scene --fps=30" too; without an '=' the whole word is compared. Words that are no
      // option pass as values: "--seconds -5" reaches applyValue and gets the message about the
      // range. `probe` only lets flagOption answer whether the word is a flag.
      if (i + 1 >= args.size() || findValueOption(args[i + 1].substr(0, args[i + 1].find('='))) ||
          flagOption(probe, args[i + 1]))
        return Out::fail(fmt::format("{} needs a value", name));
      value = args[++i];
    }
    // Keyed by the table's name, so "--fps 30 --fps=60" is a repeat although spelled differently.
    // Repeatable options never enter the set.
    if (!option->repeatable && !seen.insert(option->name).second)
      return Out::fail(fmt::format("{} is given more than once", name));
    if (auto s = applyValue(o, name, *value); !s) return s.failure();
  }
  // A child at a keyboard hits Escape: in the window the stand-in offers its exit dialog unless
  // told otherwise; headless runs keep the phone's direct quit, so scripts stay as they are.
  if (!o.sdk.exitGiven) o.sdk.exit = !o.headless;

  // These checks between options stand after the loop because either partner may come first on the
  // command line.
  if (o.pet && !o.sceneFile)
    return Out::fail("--pet needs --scene FILE (from the start scene, the selection screen chooses the pet)");
  if (o.headless && o.record)
    return Out::fail("--record works in the window only: a headless run has no child's input to record");
  // Tests whether the options were given, not their values, so "--seconds 0" is enough.
  if (o.headless && !o.script && !o.seconds)
    return Out::fail("--headless needs --script FILE or --seconds N (otherwise the run would never end)");
  return o;
}

std::filesystem::path AppOptions::storeFile() const {
  return dataDir ? *dataDir / "store.sqlite3" : KeyValueStore::defaultFile();
}

namespace {

// The help text by section; the manual page is made from the whole (keep the headings and the
// two-space indents it reads).
constexpr const char* kUsage = R"(petcare - a pet-care game for small children

Usage:
  petcare [OPTIONS]                   play in a window, from the start scene
  petcare --headless [OPTIONS]        run without window or sound, on a simulated clock
  petcare store list [--data-dir DIR] print every stored key: KEY<TAB>TYPE<TAB>VALUE
  petcare store reset [--data-dir DIR]
                                      start from defaults; the old store file is kept beside it
  petcare store set KEY int|text VALUE [--data-dir DIR]
                                      store one key (e.g. FirstPetMiniGameIndex int 4: the first
                                      slot offers feeding); a bad type or int value: status 2
  petcare store delete KEY [--data-dir DIR]
                                      remove one key

)";

// Fixed text, not built from the code: the pet range 0 to 3 restates kPetCount and the 60 frames
// restate the default of `fps`, so they have to change together.
constexpr const char* kOptions = R"(Options:
  --headless               no window, no audio device, fixed frame time 1/FPS; needs --script
                           or --seconds
  --scene FILE             run this scene file instead of the game's start scene
  --assets DIR             the game's assets folder; default: "assets" beside the program, or
                           ../share/petcare/assets from the program's folder when installed
  --data-dir DIR           folder of the store (store.sqlite3); default: the user's data folder
                           ($XDG_DATA_HOME/petcare or ~/.local/share/petcare)
  --script FILE            play an input script, one command a line (see below); the run ends,
                           status 0, at its end or at 'quit'
  --pet N                  with --scene: play the scene with pet N (0 to 3), as if it had been
                           chosen on the selection screen
  --seconds N              stop after N seconds of game time
  --fps N                  frames per second of the simulated clock (headless; default 60), or
                           the frame-rate cap of the window
  --seed N                 the random seed (default: 1 headless, from the clock in the window)
  --now "YYYY-MM-DD HH:MM:SS"
                           the local clock starts there and advances with game time (default:
                           the real local time; headless runs advance it with game time too)
  --sdk KEY=VALUE,...      settings of the stand-in native SDK (also from the environment
                           variable PETCARE_SDK; the command line wins key by key):
                             channel=TEXT   sales channel code (default empty)
                             inters=0|1 video=0|1 native=0|1   (default 0)
                             banner=0|1     show the banner placeholder (default 0: a
                                            desktop or web player has no ad network)
                             exit=0|1       an exit dialog on the back key (default 1 in the
                                            window, 0 headless)
                             reward=TEXT    what a finished rewarded video reports (default 1)
  --trace FILE             write what happens, one JSON object a line: scene loads, log lines,
                           sounds, native requests and queries, opened addresses, store
                           flushes, quit
  --screenshot SECONDS:FILE.png
                           save a picture of the frame at that game time (repeatable); works
                           headless through the software renderer
  --fullscreen             fill the screen (F11 switches; the grown-ups' page stores it)
  --mute                   no sound at all (the game's speaker setting is left as it is)
  --touch                  for touch screens: no mouse pointer over the game
  --kiosk                  Escape and closing the window ask a grown-up (the parental gate)
                           before the game quits
  --record FILE            (window only) write the pointer and back-key timeline as a script
                           that --headless --script replays
  -h, --help               show this text

)";

constexpr const char* kScriptCommands =
    R"(Script commands (coordinates in reference pixels of the 1920 x 1080 canvas, origin bottom-left;
PATH is a hierarchy path such as Canvas/Menus/ButtonPlay or a bare object name; quote words
with spaces; '#' starts a comment):
  wait SECONDS      frames N          press X Y         move X Y          release
  tap X Y           tap-object PATH   drag-object PATH X Y SECONDS        drag-to PATH PATH SECONDS
  hold PATH SECONDS                   rub PATH SECONDS [STROKE]
  drag-hold PATH PATH SECONDS HOLD    drag-rub PATH PATH SECONDS RUB
  wait-for PATH [TIMEOUT]             wait-scene NAME [TIMEOUT]       (default timeout 10 s)
  tap-until-gone PATH EVERY [TIMEOUT] if-active PATH COMMAND...       (COMMAND only if PATH is there)
  back              pause             resume            quit
  sdk-message TEXT  (an incoming native message: the rest of the line)
  sdk-message-file FILE   (the same with the bytes of a file, found beside the script)
Durations and timeouts 0 to 86400 s, frames 0 to 10000000, coordinates and strokes within
100000 reference pixels; see docs/cli.md for what each command does and its frame count.

)";

constexpr const char* kExitStatus =
    R"(Exit status: 0 done; 1 the run could not start or an output could not be written; 2 a bad
command line or script line (the message names the line).
)";

}  // namespace

// The first section is made a std::string because two plain character pointers cannot be added.
// Each section but the last ends in a blank line, which sets it apart from the next.
std::string AppOptions::helpText() { return std::string(kUsage) + kOptions + kScriptCommands + kExitStatus; }

}  // namespace pc
