#include "platform/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace zentaro {
namespace {

// Digits of a non-negative decimal number: digits[0..] with the decimal point after
// `pointPos` digits (may be <= 0 or beyond the digits).
struct Decimal {
  std::string digits;
  int pointPos = 0;
};

// How many digits after the first one a float's exact decimal needs at most (the
// digits asked for past those are zeros): M * 2^k with M below 2^24 has at most 39
// digits when k >= 0, and when k < 0 at most those of M * 5^-k, fewer than
// 8.3 + 0.7 * -k. 120 cover every float. (Each digit asked for costs time.)
int exactDigitsAfterFirst(double magnitude) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int k = exponent - 24;
  if (k >= 0) return 39;
  return std::min(120, 8 + (7 * -k + 9) / 10);
}

Decimal exactDecimal(double magnitude) {
  // A float widened to double is exact, and so are enough digits of it.
  char buf[256];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                 exactDigitsAfterFirst(magnitude));
  const std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
  const auto e = s.find('e');
  const char* exponentAt = s.data() + e + 1;
  if (*exponentAt == '+') ++exponentAt;  // (from_chars takes no plus sign)
  int exponent = 0;
  std::from_chars(exponentAt, s.data() + s.size(), exponent);
  // "D.DDD...": the digits without the point, and without the zeros that end them (a
  // digit past the end reads as 0, so they change nothing)
  const size_t last = s.find_last_not_of("0.", e - 1);
  Decimal d;
  d.digits.reserve(last == std::string_view::npos ? 0 : last);
  if (last != std::string_view::npos) {
    d.digits.push_back(s[0]);
    if (last >= 2) d.digits.append(s.data() + 2, last - 1);
  }
  d.pointPos = exponent + 1;
  return d;
}

// Keeps `keep` leading digits, rounding half up on the next digit.
void roundToDigits(Decimal& d, int keep) {
  if (keep < 0) {
    d.digits = "0";
    d.pointPos = 1;
    return;
  }
  if (static_cast<size_t>(keep) >= d.digits.size()) return;
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0) {
      auto& c = d.digits[static_cast<size_t>(i)];
      if (c == '9') {
        c = '0';
        --i;
      } else {
        ++c;
        break;
      }
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.pointPos;
    }
  }
  if (d.digits.empty()) {
    d.digits = "0";
    d.pointPos = 1;
  }
}

char digitAt(const Decimal& d, int pos) {  // pos 0 = first digit of the number
  if (pos < 0 || static_cast<size_t>(pos) >= d.digits.size()) return '0';
  return d.digits[static_cast<size_t>(pos)];
}

std::string render(const Decimal& d, int decimals) {
  std::string intPart;
  for (int i = 0; i < d.pointPos; ++i) intPart.push_back(digitAt(d, i));
  if (intPart.empty()) intPart = "0";
  // drop leading zeros
  size_t nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
  std::string frac;
  for (int i = 0; i < decimals; ++i) frac.push_back(digitAt(d, d.pointPos + i));
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return frac.empty() ? intPart : intPart + "." + frac;
}

bool isZero(const Decimal& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

std::string formatRounded(float value, int decimals, bool sevenDigitsFirst) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const bool negative = std::signbit(value);
  Decimal d = exactDecimal(std::fabs(static_cast<double>(value)));
  if (sevenDigitsFirst) roundToDigits(d, 7);
  roundToDigits(d, d.pointPos + decimals);
  std::string out = render(d, decimals);
  if (negative && !isZero(d)) out.insert(out.begin(), '-');
  return out;
}

}  // namespace

std::string formatOneDecimal(float value) { return formatRounded(value, 1, true); }
std::string formatWhole(float value) { return formatRounded(value, 0, true); }

std::string formatExactWhole(float value) {
  if (!std::isfinite(value)) return "0";
  const float whole = std::trunc(value) + 0.0f;  // + 0.0f: no "-0"
  char digits[64];
  const auto written = std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0);
  return std::string(digits, written.ptr);
}

std::string formatK(int64_t value) {
  return formatOneDecimal(static_cast<float>(value) / 1000.0f) + "k";
}
std::string formatM(int64_t value) {
  return formatOneDecimal(static_cast<float>(value) / 1000000.0f) + "m";
}
std::string formatKOrM(int64_t value) { return value >= 1000000 ? formatM(value) : formatK(value); }

std::string formatCompact(int64_t value) {
  if (value >= 1000000) return formatM(value);
  if (value >= 1000) return formatK(value);
  return std::to_string(value);
}

}  // namespace zentaro

namespace zentaro {

std::string formatGrouped(int64_t value) {
  const bool negative = value < 0;
  // the magnitude as unsigned: the most negative value has no positive counterpart
  uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(' ');
    out.push_back(digits[i]);
  }
  return negative ? "-" + out : out;
}

std::string formatAmount(int64_t value, NumberDisplay display) {
  return display == NumberDisplay::Full ? formatGrouped(value) : formatCompact(value);
}

}  // namespace zentaro
