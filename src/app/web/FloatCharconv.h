#pragma once
// Emscripten 3.1.6's C++ library has <charconv> for integers only. The browser build
// includes this header first in every file: the floating-point overloads the game
// uses, on the C library's correctly rounded printf and strtod.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  const char* spec = format == chars_format::scientific ? "%.*e" : format == chars_format::fixed ? "%.*f" : "%.*g";
  const int n = std::snprintf(first, static_cast<size_t>(last - first), spec, precision, value);
  if (n < 0 || n >= last - first) return {last, errc::value_too_large};
  return {first + n, errc()};
}

inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  return to_chars(first, last, static_cast<double>(value), format, precision);  // widening is exact
}

// The shortest text that reads back as the same float.
inline to_chars_result to_chars(char* first, char* last, float value) {
  char buf[64];
  int n = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, errc()};
}

// As from_chars reads: no leading space or '+', no hexadecimal prefix.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const std::string text(first, last);
  const char* s = text.c_str();
  const char* digits = (*s == '-') ? s + 1 : s;
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.' || *digits == 'i' ||
                        *digits == 'I' || *digits == 'n' || *digits == 'N') ||
      (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
    return {first, errc::invalid_argument};
  char* end = nullptr;
  const double parsed = std::strtod(s, &end);
  if (end == s) return {first, errc::invalid_argument};
  value = parsed;
  return {first + (end - s), errc()};
}

}  // namespace std
