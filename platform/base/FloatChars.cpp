/*
 * Converts between text and floating-point numbers, through std::from_chars and std::to_chars
 * where the library's feature macro reports them and through strtod and snprintf elsewhere. The
 * strtod path checks how the text opens, parses a NUL-terminated copy and turns the outcome into a
 * from_chars result that points into the caller's text. It writes the output only on success.
 */
#include "platform/base/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace pc {
namespace {

// What strtod takes and from_chars does not: leading space and '+' (refused), and the "0x"
// prefix (from_chars reads the "0" before it; here `last` is cut to it).
bool startsLikeFromChars(const char* first, const char*& last) {
  const char* p = first;
  // One minus may come before the number; "-" by itself and "- 5" are refused.
  if (p != last && *p == '-') ++p;
  if (p == last) return false;
  const char c = *p;
  const bool digitOrPoint = (c >= '0' && c <= '9') || c == '.';
  const bool word = c == 'i' || c == 'I' || c == 'n' || c == 'N';  // inf, nan
  if (!digitOrPoint && !word) return false;
  // For "0x1F" this leaves just "0" to parse, so the result stops at the x; strtod would otherwise
  // return 31.
  if (c == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X')) last = p + 1;
  return true;
}

template <typename T>
std::from_chars_result readFloat(const char* first, const char* last, T& out) {
  if (!startsLikeFromChars(first, last)) return {first, std::errc::invalid_argument};
  const std::string text(first, last);  // strtod needs the terminating NUL
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // look like a failure.
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  const auto used = end - text.c_str();
  if (used == 0) return {first, std::errc::invalid_argument};
  const char* stop = first + used;
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  // 1e39 is an ordinary double but too large for a float, and casting it would be undefined. An
  // infinity read from "inf" is not finite, so it goes on to the cast.
  if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
    return {stop, std::errc::result_out_of_range};
  out = static_cast<T>(v);
  return {stop, std::errc()};
}

}  // namespace

namespace detail {
std::from_chars_result strtodFromChars(const char* first, const char* last, double& out) {
  return readFloat(first, last, out);
}
std::from_chars_result strtodFromChars(const char* first, const char* last, float& out) {
  return readFloat(first, last, out);
}
// 17 significant digits always read back; the first precision that does is the shortest.
std::to_chars_result snprintfToChars(char* first, char* last, double value) {
  const auto room = static_cast<std::size_t>(last - first);
  for (int precision = 1; precision <= 17; ++precision) {
    const int n = std::snprintf(first, room, "%.*g", precision, value);
    // snprintf returns the length it needed, so a count equal to the room already means the NUL
    // displaced the last character.
    if (n < 0 || static_cast<std::size_t>(n) >= room) return {last, std::errc::value_too_large};
    // 0.25 fails at one digit and is accepted at two.
    if (precision == 17 || std::strtod(first, nullptr) == value) return {first + n, std::errc()};
  }
  return {last, std::errc::value_too_large};
}
}  // namespace detail

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::from_chars_result floatFromChars(const char* first, const char* last, double& out) {
  return std::from_chars(first, last, out);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& out) {
  return std::from_chars(first, last, out);
}
std::to_chars_result shortestToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}
#else
std::from_chars_result floatFromChars(const char* first, const char* last, double& out) {
  return detail::strtodFromChars(first, last, out);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& out) {
  return detail::strtodFromChars(first, last, out);
}
std::to_chars_result shortestToChars(char* first, char* last, double value) {
  return detail::snprintfToChars(first, last, value);
}
#endif

}  // namespace pc
