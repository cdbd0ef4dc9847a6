/*
 * Splits a double into significant decimal digits and a point position, rounds at a chosen decimal
 * by working on the digit characters, and gives the result back as a double or as integer and
 * fraction text. Zero has one form, the default DecimalDigits, so a value that rounds away also
 * loses its sign.
 */
#include "platform/vb/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vb::detail {

DecimalDigits toDecimal(double v, int significant)
{
    DecimalDigits d;
    // NaN and infinity come out as zero too; a caller that must tell them apart checks first.
    if (!std::isfinite(v) || v == 0.0)
        return d;
    d.negative = v < 0;
    char buf[64];
    // 2.675 prints as 2.67500000000000e+00, which becomes digits "2675" with point 1.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    // buf: D.DDDDDe[+-]XX
    std::string mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            mantissa += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (!mantissa.empty() && mantissa.back() == '0')
        mantissa.pop_back();
    std::size_t lead = 0;
    while (lead < mantissa.size() && mantissa[lead] == '0')
        ++lead;
    d.digits = mantissa.substr(lead);
    d.point = exponent + 1 - int(lead);
    if (d.digits.empty())
        d = DecimalDigits{};
    return d;
}

void roundDecimal(DecimalDigits& d, int decimals, HalfRule rule)
{
    const int keep = d.point + decimals; // number of leading digits that stay
    if (keep >= int(d.digits.size()))
        return;
    // The first digit lies beyond the first dropped place, so the value is below half: 0.004 at
    // one decimal has keep = -1.
    if (keep < 0) {
        d = DecimalDigits{};
        return;
    }
    const char first = d.digits[std::size_t(keep)];
    bool up = false;
    if (first > '5') {
        up = true;
    } else if (first == '5') {
        // 2.675 at two decimals drops an exact "5" after an odd 7, so it becomes 2.68 under either
        // rule.
        const bool exactHalf =
            d.digits.find_first_not_of('0', std::size_t(keep) + 1) == std::string::npos;
        if (!exactHalf || rule == HalfRule::AwayFromZero)
            up = true;
        else // exactly half: to the even neighbour
            up = keep > 0 && ((d.digits[std::size_t(keep) - 1] - '0') % 2 == 1);
    }
    d.digits.resize(std::size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9') {
            d.digits[std::size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[std::size_t(i)];
        } else {
            // All kept digits were 9, or none were kept: 9.99 at one decimal becomes "100" with
            // point 2, which is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d = DecimalDigits{};
}

double toDouble(const DecimalDigits& d)
{
    if (d.digits.empty())
        return 0.0;
    std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.point);
    return std::strtod(text.c_str(), nullptr);
}

std::string integerDigits(const DecimalDigits& d)
{
    if (d.point <= 0 || d.digits.empty())
        return "0";
    std::string s = d.digits.substr(0, std::size_t(std::min<int>(d.point, int(d.digits.size()))));
    if (int(s.size()) < d.point)
        s.append(std::size_t(d.point) - s.size(), '0');
    return s;
}

// Places outside the stored digits read as 0: 0.05 is "5" with point -1, so two decimals give
// "05".
std::string fractionDigits(const DecimalDigits& d, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        const int index = d.point + i; // digit index of the (i+1)-th decimal
        if (index < 0 || index >= int(d.digits.size()))
            s += '0';
        else
            s += d.digits[std::size_t(index)];
    }
    return s;
}

} // namespace vb::detail
