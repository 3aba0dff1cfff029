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

namespace pc {
namespace {

using Kind = ScriptCommand::Kind;

struct CommandSyntax {
  std::string_view word;
  Kind kind;
  std::string_view usage;  // the arguments, as the error messages show them
};

constexpr std::array kCommands{
    CommandSyntax{"wait", Kind::Wait, "SECONDS"},
    CommandSyntax{"frames", Kind::Frames, "N"},
    CommandSyntax{"press", Kind::Press, "X Y"},
    CommandSyntax{"move", Kind::Move, "X Y"},
    CommandSyntax{"release", Kind::Release, ""},
    CommandSyntax{"tap", Kind::Tap, "X Y"},
    CommandSyntax{"tap-object", Kind::TapObject, "PATH"},
    CommandSyntax{"drag-object", Kind::DragObject, "PATH X Y SECONDS"},
    CommandSyntax{"drag-to", Kind::DragTo, "PATH PATH SECONDS"},
    CommandSyntax{"back", Kind::Back, ""},
    CommandSyntax{"pause", Kind::Pause, ""},
    CommandSyntax{"resume", Kind::Resume, ""},
    CommandSyntax{"sdk-message", Kind::SdkMessage, "TEXT"},
    CommandSyntax{"sdk-message-file", Kind::SdkMessage, "FILE"},
    CommandSyntax{"quit", Kind::Quit, ""},
};

std::string commandList() {
  std::string out;
  for (const auto& c : kCommands) {
    if (!out.empty()) out += ", ";
    out += c.word;
  }
  return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits a line into words: blanks separate them, double quotes group, '#' at the start of a
// word ends the line.
Result<std::vector<std::string>> tokenize(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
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
      if (!closed) return Result<std::vector<std::string>>::fail("a quoted word is not closed (missing '\"')");
      if (i < line.size() && !isSpace(line[i]) && line[i] != '#')
        return Result<std::vector<std::string>>::fail("a quoted word must be followed by a space");
    } else {
      while (i < line.size() && !isSpace(line[i])) word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<double> toNumber(std::string_view s) {
  double v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

Result<double> number(std::string_view word, std::string_view what) {
  if (auto v = toNumber(word)) return *v;
  return Result<double>::fail(fmt::format("{} must be a number, got '{}'", what, word));
}

Result<double> duration(std::string_view word, std::string_view what) {
  auto v = toNumber(word);
  if (!v || *v < 0)
    return Result<double>::fail(fmt::format("{} must be a number of seconds >= 0, got '{}'", what, word));
  return *v;
}

Result<std::string> readFile(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return Result<std::string>::fail(fmt::format("cannot read '{}': {}", file.string(), ec.message()));
  if (size > ScriptParser::kMaxBytes)
    return Result<std::string>::fail(
        fmt::format("'{}' is {} bytes, more than the limit of {}", file.string(), size, ScriptParser::kMaxBytes));
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<std::string>::fail(fmt::format("cannot open '{}'", file.string()));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Result<std::string>::fail(fmt::format("reading '{}' failed", file.string()));
  return bytes;
}

// The text after the command word and the blanks that follow it, without a line-end '\r'.
std::string_view restOfLine(std::string_view line, std::string_view word) {
  std::size_t i = 0;
  while (i < line.size() && isSpace(line[i])) ++i;
  i += word.size();
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string_view rest = line.substr(std::min(i, line.size()));
  if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
  return rest;
}

Result<ScriptCommand> parseLine(std::string_view line, const std::vector<std::string>& words,
                                const std::filesystem::path& baseDir) {
  const std::string& word = words.front();
  const CommandSyntax* syntax = nullptr;
  for (const auto& c : kCommands)
    if (c.word == word) syntax = &c;
  if (!syntax)
    return Result<ScriptCommand>::fail(fmt::format("unknown command '{}' (commands: {})", word, commandList()));

  ScriptCommand cmd;
  cmd.kind = syntax->kind;

  if (word == "sdk-message") {
    cmd.text = std::string(restOfLine(line, word));
    if (cmd.text.empty())
      return Result<ScriptCommand>::fail("sdk-message needs the message text (the rest of the line)");
    return cmd;
  }

  const std::size_t wanted =
      syntax->usage.empty() ? 0
                            : static_cast<std::size_t>(std::count(syntax->usage.begin(), syntax->usage.end(), ' ') + 1);
  const std::size_t got = words.size() - 1;
  if (got != wanted) {
    if (wanted == 0) return Result<ScriptCommand>::fail(fmt::format("{} takes no arguments, got {}", word, got));
    return Result<ScriptCommand>::fail(
        fmt::format("{} takes {} argument{} ({}), got {}", word, wanted, wanted == 1 ? "" : "s", syntax->usage, got));
  }

  auto point = [&](std::size_t at) -> Status {
    auto x = number(words[at], fmt::format("{} X", word));
    if (!x) return Status::fail(x.error());
    auto y = number(words[at + 1], fmt::format("{} Y", word));
    if (!y) return Status::fail(y.error());
    cmd.point = Vec2(static_cast<float>(x.value()), static_cast<float>(y.value()));
    return {};
  };
  auto nonEmptyPath = [&](std::size_t at, std::string& out) -> Status {
    if (words[at].empty()) return Status::fail(fmt::format("{} needs an object path, got an empty one", word));
    out = words[at];
    return {};
  };
  auto fail = [](const Status& s) { return Result<ScriptCommand>::fail(s.error()); };

  switch (cmd.kind) {
    case Kind::Wait: {
      auto s = duration(words[1], "wait");
      if (!s) return Result<ScriptCommand>::fail(s.error());
      cmd.seconds = s.value();
      break;
    }
    case Kind::Frames: {
      const std::string& w = words[1];
      std::int64_t n = -1;
      auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
      if (ec != std::errc() || ptr != w.data() + w.size() || n < 0)
        return Result<ScriptCommand>::fail(fmt::format("frames must be a whole number >= 0, got '{}'", w));
      cmd.frames = n;
      break;
    }
    case Kind::Press:
    case Kind::Move:
    case Kind::Tap:
      if (auto s = point(1); !s) return fail(s);
      break;
    case Kind::TapObject:
      if (auto s = nonEmptyPath(1, cmd.path); !s) return fail(s);
      break;
    case Kind::DragObject: {
      if (auto s = nonEmptyPath(1, cmd.path); !s) return fail(s);
      if (auto s = point(2); !s) return fail(s);
      auto d = duration(words[4], "drag-object SECONDS");
      if (!d) return Result<ScriptCommand>::fail(d.error());
      cmd.seconds = d.value();
      break;
    }
    case Kind::DragTo: {
      if (auto s = nonEmptyPath(1, cmd.path); !s) return fail(s);
      if (auto s = nonEmptyPath(2, cmd.toPath); !s) return fail(s);
      auto d = duration(words[3], "drag-to SECONDS");
      if (!d) return Result<ScriptCommand>::fail(d.error());
      cmd.seconds = d.value();
      break;
    }
    case Kind::SdkMessage: {  // sdk-message-file
      std::filesystem::path file(words[1]);
      if (file.is_relative() && !baseDir.empty()) file = baseDir / file;
      auto bytes = readFile(file);
      if (!bytes) return Result<ScriptCommand>::fail("sdk-message-file: " + bytes.error());
      cmd.text = std::move(bytes).value();
      cmd.path = file.string();
      break;
    }
    case Kind::Release:
    case Kind::Back:
    case Kind::Pause:
    case Kind::Resume:
    case Kind::Quit: break;
  }
  return cmd;
}

}  // namespace

std::string_view toString(ScriptCommand::Kind kind) {
  for (const auto& c : kCommands)
    if (c.kind == kind) return c.word;
  return "?";
}

Result<std::vector<ScriptCommand>> ScriptParser::parse(std::string_view text, const std::filesystem::path& baseDir) {
  using Out = Result<std::vector<ScriptCommand>>;
  if (text.size() > kMaxBytes)
    return Out::fail(fmt::format("the script is {} bytes, more than the limit of {}", text.size(), kMaxBytes));
  std::vector<ScriptCommand> commands;
  int lineNo = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    ++lineNo;
    start = end + 1;
    if (line.find('\0') != std::string_view::npos)
      return Out::fail(fmt::format("line {}: the line holds a NUL byte", lineNo));
    // The message text of sdk-message is taken as it is, so only the other commands are split
    // into words.
    std::size_t first = 0;
    while (first < line.size() && isSpace(line[first])) ++first;
    std::size_t firstEnd = first;
    while (firstEnd < line.size() && !isSpace(line[firstEnd])) ++firstEnd;
    const bool rawText = line.substr(first, firstEnd - first) == "sdk-message";
    auto words = rawText ? Result<std::vector<std::string>>(std::vector<std::string>{"sdk-message"}) : tokenize(line);
    if (!words) return Out::fail(fmt::format("line {}: {}", lineNo, words.error()));
    if (words->empty()) continue;
    auto cmd = parseLine(line, words.value(), baseDir);
    if (!cmd) return Out::fail(fmt::format("line {}: {}", lineNo, cmd.error()));
    cmd->line = lineNo;
    commands.push_back(std::move(cmd).value());
  }
  return commands;
}

Result<std::vector<ScriptCommand>> ScriptParser::parseFile(const std::filesystem::path& file) {
  using Out = Result<std::vector<ScriptCommand>>;
  auto bytes = readFile(file);
  if (!bytes) return Out::fail(bytes.error());
  auto parsed = parse(bytes.value(), file.parent_path());
  if (!parsed) return Out::fail(file.string() + ": " + parsed.error());
  return parsed;
}

}  // namespace pc
