#include "db/dxf/internal/DxfNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace hostdb::dxf {

namespace {

const double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

int digitCount(unsigned long long m)
{
    int n = 1;
    while (m >= 10) m /= 10, ++n;
    return n;
}

// The value as m / 10^k with the fewest decimals k, when m / 10^k stays below 2^50: there the spacing of
// doubles is under an eighth of the last decimal, so exactly one m of k decimals reads back as the value
// (the nearest to its product) and none of fewer digits does. The division reads back as a parser would:
// both operands are exact and it rounds once.
bool fewDecimals(double a, unsigned long long& m, int& k)
{
    constexpr double kLimit = 1125899906842624.0;  // 2^50
    for (k = 0; k < 16; ++k) {
        const double scaled = a * kPowers[k];
        if (scaled >= kLimit) return false;
        const double r = std::nearbyint(scaled);
        if (r / kPowers[k] == a) {
            m = static_cast<unsigned long long>(r);
            return true;
        }
    }
    return false;
}

}  // namespace

char* shortestReal(char* out, double v)
{
    const double a = std::fabs(v);
    unsigned long long m = 0;
    int k = 0;
    if (a != 0 && a >= 1e-3 && fewDecimals(a, m, k)) {
        // std::to_chars prints fixed unless scientific is shorter: compare both lengths (without the sign).
        const int digits = digitCount(m);
        int significant = digits;
        for (unsigned long long t = m; t % 10 == 0; t /= 10) --significant;
        const int exponent = digits - 1 - k;
        const int absExponent = exponent < 0 ? -exponent : exponent;
        const int scientific = significant + (significant > 1 ? 1 : 0) + 2 + (absExponent >= 100 ? 3 : 2);
        const int fixed = exponent >= 0 ? digits + (k > 0 ? 1 : 0) : 2 + k;
        if (fixed <= scientific) {
            char text[24];
            char* const end = text + sizeof text;
            char* p = end;
            do {
                *--p = char('0' + m % 10);
                m /= 10;
            } while (m != 0);
            const int length = int(end - p);
            if (std::signbit(v)) *out++ = '-';
            if (k == 0) {
                std::memcpy(out, p, size_t(length));
                return out + length;
            }
            if (length > k) {
                std::memcpy(out, p, size_t(length - k));
                out += length - k;
                *out++ = '.';
                std::memcpy(out, end - k, size_t(k));
                return out + k;
            }
            *out++ = '0';
            *out++ = '.';
            for (int z = k - length; z > 0; --z) *out++ = '0';
            std::memcpy(out, p, size_t(length));
            return out + length;
        }
    }
    return std::to_chars(out, out + 32, v).ptr;
}

}  // namespace hostdb::dxf
