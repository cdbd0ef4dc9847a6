#pragma once

#include <string>

// Internal to platform/vb: a number as its decimal digits, so that rounding at a decimal
// position works on what the number reads as (2.675 rounds like "2.675", not like the binary
// 2.67499999...).
namespace vb::detail {

struct DecimalDigits {
    bool negative = false;
    std::string digits; // no leading zeros; empty for zero
    int point = 0;      // value = 0.<digits> x 10^point
};

enum class HalfRule { Even, AwayFromZero };

// v with at most significant digits (15 for a Double, 7 for a Single).
DecimalDigits toDecimal(double v, int significant = 15);
// Rounds to `decimals` digits after the point (may be negative: tens, hundreds...).
void roundDecimal(DecimalDigits& d, int decimals, HalfRule rule);
double toDouble(const DecimalDigits& d);
// The integer part's digits ("0" when none) and the fraction's digits padded or cut to
// `fractionDigits` (no rounding: round first).
std::string integerDigits(const DecimalDigits& d);
std::string fractionDigits(const DecimalDigits& d, int count);

} // namespace vb::detail
