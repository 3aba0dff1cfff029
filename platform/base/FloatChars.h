#pragma once
// std::from_chars for float and double: the same grammar and results (no leading space or
// '+', no hex prefix; out of range is std::errc::result_out_of_range), and the shortest text
// that reads back as a double. The web compiler's C++ library has only the integer overloads
// of both, so there numbers are read with strtod and written with snprintf, in the "C" locale,
// which the program never changes.
#include <charconv>

namespace pc {

std::from_chars_result floatFromChars(const char* first, const char* last, double& out);
std::from_chars_result floatFromChars(const char* first, const char* last, float& out);
// The shortest text that reads back as exactly `value` (finite); `last - first` >= 32.
std::to_chars_result shortestToChars(char* first, char* last, double value);

namespace detail {
// The strtod path, built everywhere so that tests hold it to std::from_chars.
std::from_chars_result strtodFromChars(const char* first, const char* last, double& out);
std::from_chars_result strtodFromChars(const char* first, const char* last, float& out);
std::to_chars_result snprintfToChars(char* first, char* last, double value);
}  // namespace detail

}  // namespace pc
