/*
 * Turns JSON text into a tree of values and back, and gives checked access to that tree. Parsing
 * tests the size and looks for NUL bytes, then lets the nlohmann reader send events to a builder,
 * which keeps one stack frame per open container and hands each finished container to its parent.
 * A builder method that returns false ends the reading, and the message it stored becomes the
 * failure result. Writing walks the tree recursively and appends to a single string. Accessors
 * answer a wrong type with an empty result, while the two mutators log it.
 */
#include "platform/base/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>

#include "platform/base/FloatChars.h"
#include "platform/base/Log.h"

namespace pc {

// Receives the reader's events and builds the value with an explicit stack, so neither reading
// nor building recurses. Refusing the container that would exceed the depth limit stops the
// reader at once: deep input is never built.
class JsonBuilder {
 public:
  using Raw = nlohmann::json;

  // The limit must not be negative, since the cast would make it huge; parse() clamps it first.
  explicit JsonBuilder(int maxDepth) : maxDepth_(static_cast<std::size_t>(maxDepth)) {}

  bool null() { return add(Json()); }
  bool boolean(bool b) { return add(Json(b)); }
  bool number_integer(Raw::number_integer_t i) { return add(Json(static_cast<std::int64_t>(i))); }
  bool number_unsigned(Raw::number_unsigned_t u) {
    // 9223372036854775807 still fits and stays an integer; one more becomes a float.
    if (std::in_range<std::int64_t>(u)) return add(Json(static_cast<std::int64_t>(u)));
    return add(Json(static_cast<double>(u)));
  }
  bool number_float(Raw::number_float_t d, const Raw::string_t&) { return add(Json(static_cast<double>(d))); }
  bool string(Raw::string_t& s) { return add(Json(std::move(s))); }
  // The reader's event interface demands this handler, though JSON text has no binary form.
  bool binary(Raw::binary_t&) {
    error_ = "JSON text holds binary data";
    return false;
  }

  bool start_object(std::size_t) { return open(Json::object()); }
  bool key(Raw::string_t& k) {
    // The key waits in its object's frame while a nested value is built in frames above it. In
    // {"a":[1]}, "a" is used only when the array closes.
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() {
    // The value is moved out before the pop destroys its frame, and the pop comes before add() so
    // that the parent is on top.
    Json done = std::move(stack_.back().value);
    stack_.pop_back();
    // Repeats are merged once per object, when it closes, which spares a search through the
    // earlier members for each new one.
    mergeRepeatedKeys(std::get<Json::Object>(done.v_));
    return add(std::move(done));
  }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_array() {
    Json done = std::move(stack_.back().value);
    stack_.pop_back();
    return add(std::move(done));
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    // `position` counts the bytes read, the offending one included.
    const std::size_t offset = position > 0 ? position - 1 : 0;
    error_ = "JSON syntax error at byte " + std::to_string(offset) + ": " + describe(ex.what());
    return false;
  }

  const std::string& error() const { return error_; }
  Json take() { return std::move(root_); }

 private:
  struct Frame {
    Json value;
    std::string key;  // the key whose value comes next, for objects
  };

  bool open(Json container) {
    // The stack size is the number of containers already open. With a limit of 2, [[1]] is
    // accepted and [[[1]]] is refused at its third bracket; with 0 only scalars pass.
    if (stack_.size() >= maxDepth_) {
      error_ = "JSON nesting is deeper than the limit of " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    stack_.push_back(Frame{std::move(container), {}});
    return true;
  }

  bool add(Json v) {
    // With no container open, this value is the whole document.
    if (stack_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Frame& top = stack_.back();
    if (auto* array = std::get_if<Json::Array>(&top.value.v_)) {
      array->push_back(std::move(v));
    } else {
      std::get<Json::Object>(top.value.v_).emplace_back(std::move(top.key), std::move(v));
    }
    return true;
  }

  // The reader's messages start with "[json.exception.parse_error.101] parse error at line 1,
  // column 4: "; we already give the byte offset, so keep only what went wrong.
  static std::string describe(std::string_view what) {
    if (what.starts_with('[')) {
      if (auto close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    if (what.starts_with("parse error")) {
      // A message without this prefix, such as one for a number overflow, loses only its bracketed
      // id.
      if (auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    return std::string(what);
  }

  // A repeated key keeps the position of its first occurrence and the value of its last, the
  // same result as calling set() for each member in order.
  static void mergeRepeatedKeys(Json::Object& members) {
    const std::size_t n = members.size();
    if (n < 2) return;
    std::vector<bool> drop(n, false);
    bool any = false;
    // Up to 16 members need at most 120 key comparisons, and no index vector has to be allocated.
    if (n <= 16) {
      for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
          if (!drop[j] && members[j].first == members[i].first) {
            // For a:1, b:2, a:3 the third value moves into the first slot and the third member is
            // dropped, which leaves a:3, b:2.
            members[j].second = std::move(members[i].second);
            drop[i] = any = true;
            break;
          }
        }
      }
    } else {
      // Large objects: group equal keys by sorting positions, so parsing stays n log n.
      std::vector<std::size_t> order(n);
      std::iota(order.begin(), order.end(), std::size_t{0});
      // The sort must be stable: within a group of equal keys the positions then stay ascending,
      // so the group's first entry is the first occurrence and its last entry the last.
      std::stable_sort(order.begin(), order.end(),
                       [&](std::size_t a, std::size_t b) { return members[a].first < members[b].first; });
      for (std::size_t g = 0; g < n;) {
        std::size_t e = g + 1;
        while (e < n && members[order[e]].first == members[order[g]].first) ++e;
        if (e - g > 1) {
          members[order[g]].second = std::move(members[order[e - 1]].second);
          for (std::size_t k = g + 1; k < e; ++k) drop[order[k]] = true;
          any = true;
        }
        g = e;
      }
    }
    if (!any) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (drop[i]) continue;
      // out never passes i, so no unread member is overwritten; the test avoids moving a member
      // onto itself.
      if (out != i) members[out] = std::move(members[i]);
      ++out;
    }
    members.resize(out);
  }

  std::size_t maxDepth_;
  std::vector<Frame> stack_;
  Json root_;
  std::string error_;
};

namespace {

// One null value with static lifetime, so that at() can return a reference even when there is no
// element.
const Json& nullValue() {
  static const Json value;
  return value;
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one (overlong forms,
// surrogates and code points past U+10FFFF are invalid).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
  // Where char is signed, bytes from 0x80 up would be negative and miss the range tests below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  std::size_t len;
  char32_t cp;
  if (c < 0x80) return 1;
  // Leads 0xC0 and 0xC1 could only begin overlong forms, 0x80 to 0xBF are continuation bytes, and
  // those above 0xF4 would exceed U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Two-byte forms need no minimum test, because a lead of at least 0xC2 already yields 0x80 or
  // more.
  if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return len;
}

void writeString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const std::size_t len = utf8SequenceLength(s, i);
      if (len == 0) {
        out += "\xEF\xBF\xBD";
        // Skipping just one byte keeps a valid character that follows a broken one. A lone E2 82
        // at the end therefore becomes two replacement characters.
        ++i;
      } else {
        out.append(s, i, len);
        i += len;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

void writeFloat(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  char buf[64];
  // The value is finite here and the buffer is twice the 32 bytes that shortestToChars requires.
  const auto [end, ec] = shortestToChars(buf, buf + sizeof buf, d);
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));
  out += text;
  // Keep the value a float when read back: "3" would come back as an integer.
  if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

void newline(std::string& out, int indent, int level) {
  // A negative indent selects the compact form. Zero still breaks lines but adds no spaces, and an
  // indent of 2 at level 3 adds six.
  if (indent < 0) return;
  out += '\n';
  out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
}

void write(std::string& out, const Json& j, int indent, int level) {
  // type() is the variant's index, so these cases and the dereferences in them hold only while the
  // enum and the variant list their alternatives in the same order.
  switch (j.type()) {
    case Json::Type::Null: out += "null"; return;
    case Json::Type::Bool: out += *j.getBool() ? "true" : "false"; return;
    // Integers do not go through getNumber(), which would round those beyond 2^53.
    case Json::Type::Int: out += std::to_string(*j.getInt<std::int64_t>()); return;
    case Json::Type::Float: writeFloat(out, *j.getNumber()); return;
    case Json::Type::String: writeString(out, *j.getString()); return;
    case Json::Type::Array: {
      const auto items = j.items();
      out += '[';
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        newline(out, indent, level + 1);
        write(out, items[i], indent, level + 1);
      }
      // The closing bracket lines up with the container's own level; an empty array stays "[]"
      // even in the pretty form.
      if (!items.empty()) newline(out, indent, level);
      out += ']';
      return;
    }
    case Json::Type::Object: {
      const auto members = j.members();
      out += '{';
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ',';
        newline(out, indent, level + 1);
        writeString(out, members[i].first);
        out += indent < 0 ? ":" : ": ";
        write(out, members[i].second, indent, level + 1);
      }
      if (!members.empty()) newline(out, indent, level);
      out += '}';
      return;
    }
  }
}

}  // namespace

Result<Json> Json::parse(std::string_view text, JsonLimits limits) {
  // The size is tested first, so oversized text is refused without being scanned.
  if (text.size() > limits.maxBytes) {
    return Result<Json>::fail("JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                              std::to_string(limits.maxBytes) + " bytes");
  }
  // The reader would stop at a NUL and accept what came before it.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    return Result<Json>::fail("JSON text has a NUL byte at byte " + std::to_string(nul));
  }
  // Clamping keeps the builder's unsigned limit valid and bounds the recursion that later dumps,
  // copies or destroys the value.
  JsonBuilder builder(std::clamp(limits.maxDepth, 0, kDepthCeiling));
  try {
    // The reader returns false after a syntax error or when a builder method refuses an event.
    // Text left over after the first complete value is also a syntax error.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
      return Result<Json>::fail(builder.error().empty() ? std::string("JSON text could not be read") : builder.error());
    }
  } catch (const std::exception& e) {
    // Only allocation failures can get here: the builder itself never throws.
    return Result<Json>::fail(std::string("JSON text could not be read: ") + e.what());
  }
  return builder.take();
}

Json Json::array() {
  Json j;
  j.v_.emplace<Array>();
  return j;
}

Json Json::object() {
  Json j;
  j.v_.emplace<Object>();
  return j;
}

std::string Json::dump() const { return dump(-1); }

std::string Json::dump(int indent) const {
  std::string out;
  write(out, *this, indent, 0);
  return out;
}

// Nothing is converted: the number 1 and the text "true" both give nullopt.
std::optional<bool> Json::getBool() const {
  if (const auto* b = std::get_if<bool>(&v_)) return *b;
  return std::nullopt;
}

std::optional<double> Json::getNumber() const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v_)) return *d;
  return std::nullopt;
}

const Json* Json::find(std::string_view key) const {
  const auto* object = std::get_if<Object>(&v_);
  if (!object) return nullptr;
  for (const auto& member : *object) {
    // The first match is enough, because parse() and set() both keep keys unique within an object.
    if (member.first == key) return &member.second;
  }
  return nullptr;
}

std::size_t Json::size() const {
  if (const auto* array = std::get_if<Array>(&v_)) return array->size();
  if (const auto* object = std::get_if<Object>(&v_)) return object->size();
  return 0;
}

// The reference points into the array, so a later push() may invalidate it. A missing element
// yields the shared null, which lets lookups be chained: find() on it just returns nullptr.
const Json& Json::at(std::size_t i) const {
  const auto* array = std::get_if<Array>(&v_);
  if (!array || i >= array->size()) return nullValue();
  return (*array)[i];
}

// The span borrows the array's storage and must not outlive this value or be used after a push().
std::span<const Json> Json::items() const {
  if (const auto* array = std::get_if<Array>(&v_)) return *array;
  return {};
}

std::span<const Json::Member> Json::members() const {
  if (const auto* object = std::get_if<Object>(&v_)) return *object;
  return {};
}

void Json::push(Json value) {
  // This must run before the get_if below, so that a null value passes the array test.
  if (isNull()) v_.emplace<Array>();
  auto* array = std::get_if<Array>(&v_);
  if (!array) {
    Log::error("Json::push on a " + std::string(toString(type())) + " value; only arrays take elements");
    return;
  }
  array->push_back(std::move(value));
}

void Json::set(std::string key, Json value) {
  if (isNull()) v_.emplace<Object>();
  auto* object = std::get_if<Object>(&v_);
  if (!object) {
    Log::error("Json::set(\"" + key + "\") on a " + std::string(toString(type())) +
               " value; only objects take members");
    return;
  }
  // The search for an existing key is linear, so filling an object of n members through set()
  // takes quadratic time.
  for (auto& member : *object) {
    if (member.first == key) {
      member.second = std::move(value);
      return;
    }
  }
  object->emplace_back(std::move(key), std::move(value));
}

// The variants compare the held type first and then the content, so a value that holds NaN is not
// equal to its own copy.
bool Json::operator==(const Json& other) const { return v_ == other.v_; }

std::string_view toString(Json::Type type) {
  switch (type) {
    case Json::Type::Null: return "null";
    case Json::Type::Bool: return "bool";
    case Json::Type::Int: return "int";
    case Json::Type::Float: return "float";
    case Json::Type::String: return "string";
    case Json::Type::Array: return "array";
    case Json::Type::Object: return "object";
  }
  return "null";
}

}  // namespace pc
