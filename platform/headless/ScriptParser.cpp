/*
 * Turns the text of an input script into a list of ScriptCommand values, or into one error naming
 * the first line that is wrong. Each line is cut into words, loses its optional if-active guard,
 * is looked up by command word in kCommands, has its arguments counted against the usage text
 * there, and goes to the parser of its command family. Those parsers index the words unchecked, so
 * the count has to come first. Failures travel up as Status or Result values; the top loop adds
 * the line number, and file parsing adds the file's path in front of that.
 */
#include "platform/headless/ScriptParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/base/FloatChars.h"

namespace pc {
namespace {

// The longest error a line gives, in bytes (the command list of an unknown command fits).
constexpr std::size_t kMaxErrorBytes = 600;

using Kind = ScriptCommand::Kind;
using Words = std::vector<std::string>;

// One line being read: its text, its words (the command word first) and where message files
// are found.
struct Line {
  // The whole line, guard included, while `words` has already lost the guard's two words. All
  // three members only refer to data the caller owns, so a Line must not outlive the call it is
  // built for.
  std::string_view text;
  const Words& words;
  const std::filesystem::path& baseDir;
  // Needs at least one word. The line loop skips lines without words, and taking off a guard
  // leaves the guarded command in place.
  std::string_view word() const { return words.front(); }
};

// Reads the arguments of one family of commands into `cmd` (its kind is set already).
using FamilyParser = Status (*)(const Line&, ScriptCommand&);

// One row of the command table. `usage` is more than help text: the argument count is worked out
// from it, so each placeholder must be free of spaces and an optional one must start with '['.
struct CommandSyntax {
  std::string_view word;
  Kind kind;
  std::string_view usage;  // the arguments, as the error messages show them; [X] is optional
  FamilyParser parse;
};

// --- numbers and words ---------------------------------------------------------------------

std::optional<double> toNumber(std::string_view s) {
  // The whole word has to be consumed: "1.5s" stops at the 's' and gives nullopt. Infinities and
  // NaN are turned away too, so the range checks of the callers only ever compare finite values.
  double v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = floatFromChars(s.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

Result<float> coordinate(std::string_view word, std::string_view what) {
  const auto v = toNumber(word);
  if (!v) return Result<float>::fail(fmt::format("{} must be a number, got '{}'", what, word));
  // The bound is tested on the double, before narrowing to float. Both ends are included: -100000
  // passes, 100001 does not.
  if (std::abs(*v) > ScriptParser::kMaxCoordinate)
    return Result<float>::fail(fmt::format("{} must be from -{} to {} reference pixels, got '{}'", what,
                                           ScriptParser::kMaxCoordinate, ScriptParser::kMaxCoordinate, word));
  return static_cast<float>(*v);
}

Result<double> duration(std::string_view word, std::string_view what) {
  const auto v = toNumber(word);
  // Zero is a legal duration; toNumber has already dropped NaN, which would slip through this
  // comparison.
  if (!v || *v < 0)
    return Result<double>::fail(fmt::format("{} must be a number of seconds >= 0, got '{}'", what, word));
  if (*v > ScriptParser::kMaxSeconds)
    return Result<double>::fail(
        fmt::format("{} must be at most {} seconds (24 h), got '{}'", what, ScriptParser::kMaxSeconds, word));
  return *v;
}

// Reads the word at `at` as a duration into `out`.
Status readDuration(const Line& l, std::size_t at, std::string_view what, double& out) {
  auto d = duration(l.words[at], what);
  if (!d) return Status::fail(d.error());
  out = d.value();
  return {};
}

Status readPoint(const Line& l, std::size_t at, Vec2& out) {
  // Takes two words, `at` and the one after it. `out` is written only once both have been read, so
  // a bad Y leaves it as it was.
  auto x = coordinate(l.words[at], fmt::format("{} X", l.word()));
  if (!x) return Status::fail(x.error());
  auto y = coordinate(l.words[at + 1], fmt::format("{} Y", l.word()));
  if (!y) return Status::fail(y.error());
  out = Vec2(x.value(), y.value());
  return {};
}

Status readPath(const Line& l, std::size_t at, std::string& out) {
  // A pair of quotes with nothing between them is a word of its own and counts as an argument, so
  // the empty case has to be caught here.
  if (l.words[at].empty()) return Status::fail(fmt::format("{} needs an object path, got an empty one", l.word()));
  out = l.words[at];
  return {};
}

Result<std::string> readFile(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return Result<std::string>::fail(fmt::format("cannot read '{}': {}", file.string(), ec.message()));
  // Checked before the file is opened, so an oversized file is refused without loading it. A file
  // of exactly kMaxBytes is still accepted.
  if (size > ScriptParser::kMaxBytes)
    return Result<std::string>::fail(
        fmt::format("'{}' is {} bytes, more than the limit of {}", file.string(), size, ScriptParser::kMaxBytes));
  // Binary mode keeps the bytes as they are on disk; text mode on Windows would translate line
  // ends. The script parser copes with '\r' itself.
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<std::string>::fail(fmt::format("cannot open '{}'", file.string()));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Result<std::string>::fail(fmt::format("reading '{}' failed", file.string()));
  return bytes;
}

// A word of the script as an error message shows it: a long one is cut, so that one bad line of
// megabytes cannot flood the error output.
std::string shortened(std::string_view text, std::size_t limit) {
  // The limit covers the kept text only, and the note about the full size comes on top: at limit
  // 80, a word of 100 bytes becomes its first 80 followed by "... (100 bytes in all)".
  if (text.size() <= limit) return std::string(text);
  return fmt::format("{}... ({} bytes in all)", text.substr(0, limit), text.size());
}

// '\r' counts as a blank, which makes the line ends of CRLF scripts vanish during splitting. '\n'
// is not listed because lines are already cut at it.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The text after the command word and the blanks that follow it, without a line-end '\r'.
std::string_view restOfLine(std::string_view line, std::string_view word) {
  std::size_t i = 0;
  while (i < line.size() && isSpace(line[i])) ++i;
  // Steps over the command word by its length, so `word` must be the first word of the line as
  // written. For "  sdk-message  hello " the result is "hello ", trailing blank included.
  i += word.size();
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  // substr throws when its start lies past the end, hence the clamp.
  std::string_view rest = line.substr(std::min(i, line.size()));
  if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
  return rest;
}

// --- the command families ------------------------------------------------------------------

Status parseNoArguments(const Line&, ScriptCommand&) { return {}; }

// wait SECONDS, frames N
Status parseTiming(const Line& l, ScriptCommand& cmd) {
  if (cmd.kind == Kind::Wait) return readDuration(l, 1, "wait", cmd.seconds);
  const std::string& w = l.words[1];
  // from_chars leaves `n` untouched when it fails, so it starts at a value that is not a valid
  // count.
  std::int64_t n = -1;
  auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
  const bool whole = ec == std::errc() && ptr == w.data() + w.size();
  // A number too big for 64 bits sets result_out_of_range and leaves `n` at -1. Testing this first
  // gives it the message about the limit; the next check would call it not a whole number. "1.5"
  // stops at the dot, so it is not `whole` and falls to that next check.
  if (ec == std::errc::result_out_of_range || (whole && n > ScriptParser::kMaxFrames))
    return Status::fail(fmt::format("frames must be at most {}, got '{}'", ScriptParser::kMaxFrames, w));
  if (!whole || n < 0) return Status::fail(fmt::format("frames must be a whole number >= 0, got '{}'", w));
  cmd.frames = n;
  return {};
}

// press X Y, move X Y, tap X Y
Status parsePointer(const Line& l, ScriptCommand& cmd) { return readPoint(l, 1, cmd.point); }

// tap-object PATH, hold PATH SECONDS, rub PATH SECONDS [STROKE]
Status parseObjectGesture(const Line& l, ScriptCommand& cmd) {
  if (auto s = readPath(l, 1, cmd.path); !s) return s;
  if (cmd.kind == Kind::TapObject) return {};
  if (auto s = readDuration(l, 2, fmt::format("{} SECONDS", l.word()), cmd.seconds); !s) return s;
  // Without the fourth word `stroke` stays 0, which stands for the default. A written 0 is
  // therefore refused, and "rub Dirt 2 40" stores 40.
  if (cmd.kind == Kind::Rub && l.words.size() > 3) {
    const auto v = toNumber(l.words[3]);
    if (!v || *v <= 0 || *v > ScriptParser::kMaxStroke)
      return Status::fail(
          fmt::format("rub STROKE must be a length in reference pixels above 0 and at most {}, got '{}'",
                      ScriptParser::kMaxStroke, l.words[3]));
    cmd.stroke = *v;
  }
  return {};
}

// drag-object PATH X Y SECONDS, drag-to PATH PATH SECONDS, drag-hold PATH PATH SECONDS HOLD,
// drag-rub PATH PATH SECONDS RUB
Status parseDrag(const Line& l, ScriptCommand& cmd) {
  if (auto s = readPath(l, 1, cmd.path); !s) return s;
  // Index of the SECONDS word, which depends on the target: a point fills words 2 and 3 and puts
  // it at 4, a second path fills only word 2 and puts it at 3. The last argument of drag-hold and
  // drag-rub follows directly after it.
  std::size_t next = 2;
  if (cmd.kind == Kind::DragObject) {
    if (auto s = readPoint(l, 2, cmd.point); !s) return s;
    next = 4;
  } else {
    if (auto s = readPath(l, 2, cmd.toPath); !s) return s;
    next = 3;
  }
  if (auto s = readDuration(l, next, fmt::format("{} SECONDS", l.word()), cmd.seconds); !s) return s;
  if (cmd.kind == Kind::DragHold) return readDuration(l, next + 1, "drag-hold HOLD", cmd.holdSeconds);
  if (cmd.kind == Kind::DragRub) return readDuration(l, next + 1, "drag-rub RUB", cmd.holdSeconds);
  return {};
}

// wait-for PATH [TIMEOUT], wait-scene NAME [TIMEOUT]
Status parseWaitUntil(const Line& l, ScriptCommand& cmd) {
  if (cmd.kind == Kind::WaitFor) {
    if (auto s = readPath(l, 1, cmd.path); !s) return s;
  } else {
    if (l.words[1].empty()) return Status::fail("wait-scene needs a scene name, got an empty one");
    cmd.text = l.words[1];
  }
  // The default goes in first and is overwritten only when the line has a timeout word.
  cmd.seconds = ScriptParser::kDefaultTimeout;
  if (l.words.size() > 2) return readDuration(l, 2, fmt::format("{} TIMEOUT", l.word()), cmd.seconds);
  return {};
}

// tap-until-gone PATH EVERY [TIMEOUT]
Status parseTapUntilGone(const Line& l, ScriptCommand& cmd) {
  if (auto s = readPath(l, 1, cmd.path); !s) return s;
  // EVERY, the pause between taps, lands in `holdSeconds`; `seconds` is kept for the limit on the
  // whole command.
  if (auto s = readDuration(l, 2, "tap-until-gone EVERY", cmd.holdSeconds); !s) return s;
  cmd.seconds = ScriptParser::kDefaultTimeout;
  if (l.words.size() > 3) return readDuration(l, 3, "tap-until-gone TIMEOUT", cmd.seconds);
  return {};
}

// sdk-message TEXT (the rest of the line), sdk-message-file FILE
Status parseMessage(const Line& l, ScriptCommand& cmd) {
  // Both message commands share Kind::SdkMessage, so the word itself has to tell them apart. For
  // the inline form `words` holds just the command word, and the text comes from the raw line.
  if (l.word() == "sdk-message") {
    cmd.text = std::string(restOfLine(l.text, l.word()));
    if (cmd.text.empty()) return Status::fail("sdk-message needs the message text (the rest of the line)");
    return {};
  }
  std::filesystem::path file(l.words[1]);
  // With an empty `baseDir` a relative name is left alone and resolves against the working
  // directory.
  if (file.is_relative() && !l.baseDir.empty()) file = l.baseDir / file;
  auto bytes = readFile(file);
  if (!bytes) return Status::fail("sdk-message-file: " + bytes.error());
  // A file may hold what an inline message cannot, such as line breaks and NUL bytes, and an empty
  // file is accepted as an empty text.
  cmd.text = std::move(bytes).value();
  // For this kind `path` names the file the text came from; it stays empty for an inline message.
  cmd.path = file.string();
  return {};
}

// The single list of commands: lookup, argument counts, the unknown-command message and toString
// all read it. Where two rows share a kind, the earlier one supplies the name toString returns, so
// SdkMessage reads "sdk-message". A new row must point to a family parser that handles its kind,
// since several treat each kind they do not test for as their remaining case.
constexpr std::array kCommands{
    CommandSyntax{"wait", Kind::Wait, "SECONDS", parseTiming},
    CommandSyntax{"frames", Kind::Frames, "N", parseTiming},
    CommandSyntax{"press", Kind::Press, "X Y", parsePointer},
    CommandSyntax{"move", Kind::Move, "X Y", parsePointer},
    CommandSyntax{"release", Kind::Release, "", parseNoArguments},
    CommandSyntax{"tap", Kind::Tap, "X Y", parsePointer},
    CommandSyntax{"tap-object", Kind::TapObject, "PATH", parseObjectGesture},
    CommandSyntax{"hold", Kind::Hold, "PATH SECONDS", parseObjectGesture},
    CommandSyntax{"rub", Kind::Rub, "PATH SECONDS [STROKE]", parseObjectGesture},
    CommandSyntax{"drag-object", Kind::DragObject, "PATH X Y SECONDS", parseDrag},
    CommandSyntax{"drag-to", Kind::DragTo, "PATH PATH SECONDS", parseDrag},
    CommandSyntax{"drag-hold", Kind::DragHold, "PATH PATH SECONDS HOLD", parseDrag},
    CommandSyntax{"drag-rub", Kind::DragRub, "PATH PATH SECONDS RUB", parseDrag},
    CommandSyntax{"tap-until-gone", Kind::TapUntilGone, "PATH EVERY [TIMEOUT]", parseTapUntilGone},
    CommandSyntax{"wait-for", Kind::WaitFor, "PATH [TIMEOUT]", parseWaitUntil},
    CommandSyntax{"wait-scene", Kind::WaitScene, "NAME [TIMEOUT]", parseWaitUntil},
    CommandSyntax{"back", Kind::Back, "", parseNoArguments},
    CommandSyntax{"pause", Kind::Pause, "", parseNoArguments},
    CommandSyntax{"resume", Kind::Resume, "", parseNoArguments},
    CommandSyntax{"sdk-message", Kind::SdkMessage, "TEXT", parseMessage},
    CommandSyntax{"sdk-message-file", Kind::SdkMessage, "FILE", parseMessage},
    CommandSyntax{"quit", Kind::Quit, "", parseNoArguments},
};

// --- the line ------------------------------------------------------------------------------

std::string commandList() {
  std::string out;
  for (const auto& c : kCommands) {
    if (!out.empty()) out += ", ";
    out += c.word;
  }
  return out;
}

// The match is exact and case-sensitive. The pointer leads into the static table, so it stays
// valid; null means the command is unknown.
const CommandSyntax* findSyntax(std::string_view word) {
  for (const auto& c : kCommands)
    if (c.word == word) return &c;
  return nullptr;
}

// Splits a line into words: blanks separate them, double quotes group, '#' at the start of a
// word ends the line.
Result<Words> tokenize(std::string_view line) {
  Words words;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isSpace(line[i])) ++i;
    // '#' is tested only where a word begins, so "a#b" remains one word.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    // Quotes group only when they open a word; one in the middle of a bare word is an ordinary
    // character.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
          continue;
        }
        word += c;
      }
      if (!closed) return Result<Words>::fail("a quoted word is not closed (missing '\"')");
      // Refuses text glued to the closing quote, such as "Play"Button, which would otherwise split
      // silently into two words. A comment may follow the quote directly.
      if (i < line.size() && !isSpace(line[i]) && line[i] != '#')
        return Result<Words>::fail("a quoted word must be followed by a space");
    } else {
      while (i < line.size() && !isSpace(line[i])) word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

// The words of a line; the message text of sdk-message is taken as it stands, so that line is
// not split.
Result<Words> wordsOf(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && isSpace(line[first])) ++first;
  std::size_t firstEnd = first;
  while (firstEnd < line.size() && !isSpace(line[firstEnd])) ++firstEnd;
  // Compares the complete first word, so sdk-message-file still goes through tokenize. Splitting a
  // message like {"a": "b"} would strip its quotes and blanks.
  if (line.substr(first, firstEnd - first) == "sdk-message") return Words{"sdk-message"};
  return tokenize(line);
}

Status checkArgumentCount(const CommandSyntax& syntax, std::size_t got) {
  std::size_t required = 0, optional = 0;
  std::size_t i = 0;
  const std::string_view usage = syntax.usage;
  while (i < usage.size()) {
    while (i < usage.size() && usage[i] == ' ') ++i;
    if (i >= usage.size()) break;
    // The conditional picks which counter to raise. "PATH SECONDS [STROKE]" yields 2 required and
    // 1 optional, so rub accepts 2 or 3 arguments.
    ++(usage[i] == '[' ? optional : required);
    while (i < usage.size() && usage[i] != ' ') ++i;
  }
  if (got >= required && got <= required + optional) return {};
  if (required + optional == 0) return Status::fail(fmt::format("{} takes no arguments, got {}", syntax.word, got));
  const std::string count =
      optional == 0 ? std::to_string(required) : fmt::format("{} to {}", required, required + optional);
  // Goes by the largest count allowed, so "1 to 2" still reads "arguments".
  const bool plural = required + optional != 1;
  return Status::fail(
      fmt::format("{} takes {} argument{} ({}), got {}", syntax.word, count, plural ? "s" : "", syntax.usage, got));
}

// "if-active PATH COMMAND ..." guards one command: takes the guard's two words off the line and
// returns PATH (empty when the line has no guard).
Result<std::string> splitCondition(Words& words) {
  using Out = Result<std::string>;
  if (words.front() != "if-active") return std::string();
  // Three words are the least that leave a command behind once the guard is removed, which keeps
  // `words` from becoming empty.
  if (words.size() < 3) return Out::fail("if-active takes an object path and the command it guards");
  if (words[1].empty()) return Out::fail("if-active needs an object path, got an empty one");
  if (words[2] == "if-active") return Out::fail("if-active cannot guard another if-active");
  // sdk-message's text is the rest of its line as written, which the guard's words would cut.
  if (words[2] == "sdk-message") return Out::fail("if-active cannot guard sdk-message (use sdk-message-file)");
  std::string path = words[1];
  // Shifts the command to the front, where the lookup and the argument indexes expect it:
  // "if-active A/B tap 10 20" becomes "tap 10 20".
  words.erase(words.begin(), words.begin() + 2);
  return path;
}

Result<ScriptCommand> parseLine(const Line& l) {
  const CommandSyntax* syntax = findSyntax(l.word());
  if (!syntax)
    return Result<ScriptCommand>::fail(
        fmt::format("unknown command '{}' (commands: {})", shortened(l.word(), 80), commandList()));
  ScriptCommand cmd;
  // Set before the family parser runs, because those parsers branch on it.
  cmd.kind = syntax->kind;
  // sdk-message's text is the rest of the line: it has no word count to check.
  if (l.word() != "sdk-message")
    if (auto s = checkArgumentCount(*syntax, l.words.size() - 1); !s) return Result<ScriptCommand>::fail(s.error());
  if (auto s = syntax->parse(l, cmd); !s) return Result<ScriptCommand>::fail(s.error());
  return cmd;
}

}  // namespace

std::string_view toString(ScriptCommand::Kind kind) {
  // Returns the first row with this kind; a value that has no row gives "?".
  for (const auto& c : kCommands)
    if (c.kind == kind) return c.word;
  return "?";
}

Result<std::vector<ScriptCommand>> ScriptParser::parse(std::string_view text, const std::filesystem::path& baseDir) {
  using Out = Result<std::vector<ScriptCommand>>;
  if (text.size() > kMaxBytes)
    return Out::fail(fmt::format("the script is {} bytes, more than the limit of {}", text.size(), kMaxBytes));
  // A UTF-8 byte-order mark, as some editors save it, is no part of the first command.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<ScriptCommand> commands;
  int lineNo = 0;
  std::size_t start = 0;
  // `<=` lets the loop reach the empty line after a final '\n', which has no words and is skipped.
  // An empty script thus passes once and returns an empty list.
  while (start <= text.size()) {
    // Without a further '\n' find returns npos, and min turns that into the end of the text, so a
    // last line needs no line break.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    // Counted before blank and comment lines are skipped, so the numbers match those of a text
    // editor.
    ++lineNo;
    start = end + 1;
    if (line.find('\0') != std::string_view::npos)
      return Out::fail(fmt::format("line {}: the line holds a NUL byte", lineNo));
    auto words = wordsOf(line);
    if (!words) return Out::fail(fmt::format("line {}: {}", lineNo, shortened(words.error(), kMaxErrorBytes)));
    if (words->empty()) continue;
    // Has to run before parseLine, as it removes the guard from the same `words` that the Line
    // below refers to.
    auto condition = splitCondition(words.value());
    if (!condition) return Out::fail(fmt::format("line {}: {}", lineNo, condition.error()));
    auto cmd = parseLine(Line{line, words.value(), baseDir});
    if (!cmd) return Out::fail(fmt::format("line {}: {}", lineNo, shortened(cmd.error(), kMaxErrorBytes)));
    // parseLine knows neither the line number nor the guard, so both are filled in here.
    cmd->line = lineNo;
    cmd->condition = std::move(condition).value();
    commands.push_back(std::move(cmd).value());
  }
  return commands;
}

Result<std::vector<ScriptCommand>> ScriptParser::parseFile(const std::filesystem::path& file) {
  using Out = Result<std::vector<ScriptCommand>>;
  auto bytes = readFile(file);
  if (!bytes) return Out::fail(bytes.error());
  // The script's own folder becomes the base for relative message files. A bare file name has an
  // empty parent path, which means the working directory.
  auto parsed = parse(bytes.value(), file.parent_path());
  if (!parsed) return Out::fail(file.string() + ": " + parsed.error());
  return parsed;
}

}  // namespace pc
