#pragma once
// The engine's JSON value: scene files, data assets and tools read and write it through this
// type only, so no third-party JSON type leaks into game code.
//
// Object members keep their insertion order, and dump() writes them in that order, so a file
// that is read and written back keeps the layout a person gave it. Lookups by key are linear:
// objects in our assets are small.
//
// Parsing is bounded (size and nesting depth) because asset files and bug reports come from
// outside the program; copying, comparing, dumping and destroying a value recurse once per
// nesting level, which is why parse never builds a value deeper than kDepthCeiling.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/Result.h"

namespace pc {

struct JsonLimits {
  std::size_t maxBytes = 1 << 20;
  int maxDepth = 64;  // arrays and objects nested in each other; a scalar at the top is depth 0
};

class Json {
 public:
  enum class Type { Null, Bool, Int, Float, String, Array, Object };
  using Member = std::pair<std::string, Json>;

  // Hard upper bound on JsonLimits::maxDepth: larger limits are lowered to this.
  static constexpr int kDepthCeiling = 1000;

  // Fails (never throws) on: text over limits.maxBytes, nesting over limits.maxDepth (detected
  // while reading, before the deep part is built), any NUL byte, syntax errors and numbers out of
  // the double range (the message names the byte offset). Integers beyond int64 become floats.
  // A key repeated in one object keeps its first position and takes the last value.
  static Result<Json> parse(std::string_view text, JsonLimits limits = {});

  Json() = default;  // null
  Json(std::nullptr_t) {}
  Json(bool b) : v_(b) {}
  Json(int i) : v_(static_cast<std::int64_t>(i)) {}
  Json(std::int64_t i) : v_(i) {}
  // Other integer types whose every value fits in int64 (std::uint64_t and std::size_t do not:
  // convert those explicitly).
  template <std::integral I>
  requires(!std::same_as<I, bool> && (std::is_signed_v<I> || sizeof(I) < sizeof(std::int64_t))) Json(I i)
      : v_(static_cast<std::int64_t>(i)) {}
  Json(double d) : v_(d) {}
  Json(const char* s) : v_(std::string(s ? s : "")) {}
  Json(std::string s) : v_(std::move(s)) {}
  Json(std::string_view s) : v_(std::string(s)) {}

  static Json array();
  static Json object();

  // Compact form: no whitespace. Non-finite floats are written as null (JSON has no form for
  // them); bytes of strings that are not valid UTF-8 are written as U+FFFD.
  std::string dump() const;
  // Pretty form: one element or member per line, indented by `indent` spaces per level.
  std::string dump(int indent) const;

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInt() const { return type() == Type::Int; }
  bool isFloat() const { return type() == Type::Float; }
  bool isNumber() const { return isInt() || isFloat(); }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }

  std::optional<bool> getBool() const;
  // Integers and floats; an integer beyond 2^53 is rounded to the nearest double.
  std::optional<double> getNumber() const;
  // Integers only (a float such as 3.0 is not one), and only when the value fits in I.
  template <std::integral I>
  requires(!std::same_as<I, bool>) std::optional<I> getInt()
  const {
    const auto* i = std::get_if<std::int64_t>(&v_);
    if (!i || !std::in_range<I>(*i)) return std::nullopt;
    return static_cast<I>(*i);
  }
  const std::string* getString() const { return std::get_if<std::string>(&v_); }

  // Member of an object by key; nullptr when absent or when this is not an object.
  const Json* find(std::string_view key) const;
  // Elements of an array or members of an object; 0 for scalars.
  std::size_t size() const;
  // Array element i; a null value when i is out of range or this is not an array.
  const Json& at(std::size_t i) const;
  // Array elements in order; empty when this is not an array.
  std::span<const Json> items() const;
  // Object members in insertion order, as (key, value) pairs; empty when this is not an object.
  std::span<const Member> members() const;

  // Appends to an array (a null value becomes an empty array first). On any other type this is
  // a programming error: it is logged and the value is left as it was.
  void push(Json value);
  // Sets a member of an object (a null value becomes an empty object first). An existing key
  // keeps its position and takes the new value. Other types: logged and left as they were.
  void set(std::string key, Json value);

  // Structural equality; object members must be in the same order; 1 and 1.0 differ.
  bool operator==(const Json& other) const;

 private:
  using Array = std::vector<Json>;
  using Object = std::vector<Member>;
  friend class JsonBuilder;

  std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> v_;
};

// Short name of a type for messages ("null", "bool", "int", "float", "string", "array", "object").
std::string_view toString(Json::Type type);

}  // namespace pc
