/*
 * Reimplements the platform runtime's text formatting, number parsing, random numbers and
 * wide-string helpers. The formatting calls meet in formatAny, which reads each % item into a Spec
 * through parseSpec, takes the matching argument, has formatInteger or formatDouble turn numbers
 * into digits and fills them up to the width with pad. Results are built as std::wstring, and the
 * narrow entry points convert them to UTF-8 at the end. The parsers share skipNumberPrefix, and
 * the random functions share one state for the whole process.
 */
#include "sys/Crt.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <climits>

#include "sys/Utf8.h"

namespace hostsys {
namespace {

// One parsed % item. The width is not negative after parsing, because a negative "*" width becomes
// left alignment.
struct Spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    // Negative means that no precision was given, which differs from 0: %f then prints 6 places,
    // %.0f none.
    int precision = -1;
    // "w" is stored as well; like "l" it selects wide text for %s and %c.
    std::string length;  // "", "h", "hh", "l", "ll", "L", "z", "j", "t", "I64", "I32", "I"
    char conv = 0;
};

// Exact decimal digits of |v| (v finite, non-zero): value = 0.d1d2d3... x 10^(exp10 + 1).
void exactDigits(double v, std::string& digits, int& exp10)
{
    char buf[128];
    // Gives 61 significant digits, far more than a double needs to be told apart, so a true half
    // such as 0.125 shows as a 5 followed by zeros. 2.5 becomes "25000..." with exp10 0.
    std::snprintf(buf, sizeof buf, "%.60e", std::fabs(v));
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
}

// Rounds to `keep` significant digits, an exact half away from zero; may carry into a new digit.
void roundHalfAway(std::string& digits, int& exp10, int keep)
{
    // No digit is kept, but the first one may still round up into the last printed place: 0.5 with
    // %.0f has keep 0 and becomes "1" with exp10 0. With a negative keep the value is too small
    // for that and turns into zero, shown by empty digits.
    if (keep <= 0) {
        bool up = keep == 0 && !digits.empty() && digits[0] >= '5';
        digits = up ? "1" : "";
        if (up) exp10 += 1;
        return;
    }
    bool up = static_cast<int>(digits.size()) > keep && digits[keep] >= '5';
    // More places may be asked for than there are digits; the rest are zeros.
    if (static_cast<int>(digits.size()) < keep) digits.append(keep - digits.size(), '0');
    digits.resize(keep);
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
        digits[i] += 1;
    } else {
        // All kept digits were 9. For 9.99 with %.1f "99" turns to "00", then "100", then "10"
        // with exp10 1, which prints as 10.0. Dropping the last digit keeps the length at keep.
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        exp10 += 1;
    }
}

std::string fixedBody(const std::string& digits, int exp10, int precision, bool alt)
{
    // digits represent 0.d1d2... x 10^(exp10+1); empty means zero.
    std::string intPart, frac;
    if (digits.empty()) {
        intPart = "0";
        frac.assign(precision, '0');
    } else if (exp10 >= 0) {
        // Places beyond the stored digits are filled with 0; this also supplies the place gained
        // when a carry raised exp10.
        for (int i = 0; i <= exp10; ++i) intPart += i < static_cast<int>(digits.size()) ? digits[i] : '0';
        for (int i = exp10 + 1; i < exp10 + 1 + precision; ++i)
            frac += i < static_cast<int>(digits.size()) ? digits[i] : '0';
    } else {
        intPart = "0";
        for (int i = 0; i < precision; ++i) {
            // -exp10 - 1 zeros stand between the point and the first digit: 0.05 has exp10 -2, so
            // its 5 is the second decimal.
            int d = i - (-exp10 - 1);
            frac += d >= 0 && d < static_cast<int>(digits.size()) ? digits[d] : '0';
        }
    }
    std::string out = intPart;
    if (precision > 0 || alt) out += '.';
    return out + frac;
}

// Expects digits already rounded to precision + 1 places, or empty for zero.
std::string expBody(const std::string& digits, int exp10, int precision, bool alt, bool upper)
{
    std::string mant = digits.empty() ? std::string(precision + 1, '0') : digits;
    std::string out(1, mant[0]);
    if (precision > 0 || alt) out += '.';
    out += mant.substr(1, precision);
    int e = digits.empty() ? 0 : exp10;
    char buf[16];
    // The exponent has at least three digits: 1500 with %.1e prints 1.5e+003.
    std::snprintf(buf, sizeof buf, "%c%c%03d", upper ? 'E' : 'e', e < 0 ? '-' : '+', e < 0 ? -e : e);
    return out + buf;
}

std::string formatDouble(double v, const Spec& s)
{
    bool upper = s.conv == 'E' || s.conv == 'G' || s.conv == 'F';
    if (!std::isfinite(v)) {
        std::string body = std::isnan(v) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        return (std::signbit(v) ? "-" : s.plus ? "+" : s.space ? " " : "") + body;
    }
    int precision = s.precision < 0 ? 6 : s.precision;
    std::string digits;
    int exp10 = 0;
    if (v != 0.0) exactDigits(v, digits, exp10);
    std::string body;
    char conv = static_cast<char>(std::tolower(s.conv));
    if (conv == 'f') {
        // Significant digits to keep are those before the point, exp10 + 1, plus the decimals:
        // 123.456 with %.1f has exp10 2, keeps 4 digits and prints 123.5. An exact half goes up,
        // so 0.125 with %.2f prints 0.13.
        if (!digits.empty()) roundHalfAway(digits, exp10, exp10 + 1 + precision);
        body = fixedBody(digits, exp10, precision, s.alt);
    } else if (conv == 'e') {
        if (!digits.empty()) roundHalfAway(digits, exp10, precision + 1);
        body = expBody(digits, exp10, precision, s.alt, upper);
    } else {  // g
        int p = precision == 0 ? 1 : precision;
        // Rounding comes before the choice of notation because it can raise the exponent: 999999.5
        // with %g rounds to 100000 with exp10 6, and as 6 is not below p, it prints as 1e+006.
        if (!digits.empty()) roundHalfAway(digits, exp10, p);
        int x = digits.empty() ? 0 : exp10;
        if (x < -4 || x >= p)
            body = expBody(digits, exp10, p - 1, s.alt, upper);
        else
            body = fixedBody(digits, exp10, p - 1 - x, s.alt);
        // Trailing zeros go only when there is a point, so 100 keeps its own. The exponent is
        // split off first, as its zeros must stay too.
        if (!s.alt && body.find('.') != std::string::npos) {
            size_t ePos = body.find_first_of("eE");
            std::string tail = ePos == std::string::npos ? "" : body.substr(ePos);
            std::string head = ePos == std::string::npos ? body : body.substr(0, ePos);
            while (!head.empty() && head.back() == '0') head.pop_back();
            if (!head.empty() && head.back() == '.') head.pop_back();
            body = head + tail;
        }
    }
    // Taken from the sign bit, so negative zero and small negative values rounded to zero keep
    // their minus: -0.001 with %.2f prints -0.00.
    std::string sign = std::signbit(v) ? "-" : s.plus ? "+" : s.space ? " " : "";
    return sign + body;
}

std::string pad(const std::string& text, const Spec& s, bool numeric)
{
    if (static_cast<int>(text.size()) >= s.width) return text;
    size_t fill = s.width - text.size();
    if (s.left) return text + std::string(fill, ' ');
    // Zeros go between the sign or 0x prefix and the digits: -42 with %06d gives -00042, 255 with
    // %#08x gives 0x0000ff. Left alignment was handled above and wins over the zero flag.
    if (s.zero && numeric) {
        size_t signLen = !text.empty() && (text[0] == '-' || text[0] == '+' || text[0] == ' ') ? 1 : 0;
        if (text.size() > signLen + 1 && text[signLen] == '0' && (text[signLen + 1] == 'x' || text[signLen + 1] == 'X'))
            signLen += 2;
        return text.substr(0, signLen) + std::string(fill, '0') + text.substr(signLen);
    }
    return std::string(fill, ' ') + text;
}

// Reads flags, width, precision and length in that order and leaves p on the conversion character.
// args is a reference, so values taken for "*" are gone when the caller fetches the argument
// itself.
template <typename Ch>
bool parseSpec(const Ch*& p, Spec& s, va_list& args)
{
    for (;; ++p) {
        if (*p == '-')
            s.left = true;
        else if (*p == '+')
            s.plus = true;
        else if (*p == ' ')
            s.space = true;
        else if (*p == '#')
            s.alt = true;
        else if (*p == '0')
            s.zero = true;
        else
            break;
    }
    if (*p == '*') {
        s.width = va_arg(args, int);
        if (s.width < 0) {
            s.left = true;
            s.width = -s.width;
        }
        ++p;
    } else {
        while (*p >= '0' && *p <= '9') s.width = s.width * 10 + (*p++ - '0');
    }
    if (*p == '.') {
        ++p;
        // A point without digits means precision 0.
        s.precision = 0;
        if (*p == '*') {
            // A negative value acts as if no precision had been given.
            s.precision = va_arg(args, int);
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') s.precision = s.precision * 10 + (*p++ - '0');
        }
    }
    // Longer prefixes are tested before the shorter ones they begin with; otherwise "I64" would be
    // read as "I" followed by a conversion '6'.
    if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
        s.length = "I64";
        p += 3;
    } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
        s.length = "I32";
        p += 3;
    } else if (p[0] == 'I') {
        s.length = "I";
        p += 1;
    } else if (p[0] == 'h' && p[1] == 'h') {
        s.length = "hh";
        p += 2;
    } else if (p[0] == 'l' && p[1] == 'l') {
        s.length = "ll";
        p += 2;
    } else if (*p == 'h' || *p == 'l' || *p == 'L' || *p == 'z' || *p == 'j' || *p == 't' || *p == 'w') {
        s.length = std::string(1, static_cast<char>(*p));
        ++p;
    }
    // The format ended inside the item, so there is nothing to convert.
    if (!*p) return false;
    s.conv = static_cast<char>(*p);
    return true;
}

// Reads the argument in the size its length prefix names, widens it to long long and lets snprintf
// make the digits. Width, alignment and zero fill are left out of the rebuilt format because pad
// applies them.
std::string formatInteger(const Spec& s, va_list& args)
{
    bool isSigned = s.conv == 'd' || s.conv == 'i';
    std::string spec = "%";
    if (s.plus) spec += '+';
    if (s.space) spec += ' ';
    if (s.alt) spec += '#';
    if (s.precision >= 0) spec += "." + std::to_string(s.precision);
    spec += "ll";
    spec += s.conv == 'i' ? 'd' : s.conv;
    char buf[64];
    if (isSigned) {
        long long v;
        if (s.length == "ll" || s.length == "I64" || s.length == "j")
            v = va_arg(args, long long);
        else if (s.length == "l" || s.length == "z" || s.length == "t" || s.length == "I")
            v = va_arg(args, long);
        else
            v = va_arg(args, int);
        // Short arguments arrive promoted to int, so they are cut back here: 65535 with %hd prints
        // -1.
        if (s.length == "h") v = static_cast<short>(v);
        if (s.length == "hh") v = static_cast<signed char>(v);
        std::snprintf(buf, sizeof buf, spec.c_str(), v);
    } else {
        unsigned long long v;
        if (s.length == "ll" || s.length == "I64" || s.length == "j")
            v = va_arg(args, unsigned long long);
        else if (s.length == "l" || s.length == "z" || s.length == "t" || s.length == "I")
            v = va_arg(args, unsigned long);
        else
            v = va_arg(args, unsigned int);
        // Cutting removes the sign extension: -1 with %hx prints ffff, with %hhx ff.
        if (s.length == "h") v = static_cast<unsigned short>(v);
        if (s.length == "hh") v = static_cast<unsigned char>(v);
        std::snprintf(buf, sizeof buf, spec.c_str(), v);
    }
    return buf;
}

// One formatter for both widths. In the wide build %s and %c take wide arguments and %S/%C narrow ones;
// in the narrow form it is the other way round, as the platform's runtime did.
template <typename Ch>
std::wstring formatAny(const Ch* format, va_list incoming, bool wideDefault)
{
    va_list args;
    // Works on a copy, so the caller's list is not advanced. The copy also has the true va_list
    // type that parseSpec takes by reference; as a parameter it can be a plain pointer.
    va_copy(args, incoming);
    std::wstring out;
    const Ch* p = format;
    while (*p) {
        if (*p != '%') {
            if (sizeof(Ch) == 1) {
                // Converts a whole run at once, because a UTF-8 character may take several bytes.
                // The run cannot end inside one: no byte of a multi-byte character equals '%'.
                const Ch* start = p;
                while (*p && *p != '%') ++p;
                out += fromUtf8(std::string(reinterpret_cast<const char*>(start), p - start));
            } else {
                out += static_cast<wchar_t>(*p++);
            }
            continue;
        }
        ++p;
        if (*p == '%') {
            out += L'%';
            ++p;
            continue;
        }
        Spec s;
        // An unfinished item at the end of the format is dropped, and formatting stops there.
        if (!parseSpec(p, s, args)) break;
        ++p;
        switch (s.conv) {
            case 'd':
            case 'i':
            case 'u':
            case 'o':
            case 'x':
            case 'X': out += fromUtf8(pad(formatInteger(s, args), s, true)); break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G': {
                double v = va_arg(args, double);
                out += fromUtf8(pad(formatDouble(v, s), s, true));
                break;
            }
            case 'a':
            case 'A': {
                double v = va_arg(args, double);
                char buf[64];
                std::snprintf(buf, sizeof buf, s.conv == 'a' ? "%a" : "%A", v);
                out += fromUtf8(pad(buf, s, true));
                break;
            }
            case 'c':
            case 'C': {
                // A length prefix decides first. Without one the lower-case letter follows the
                // width of the format and the upper-case letter takes the other: %C is narrow in a
                // wide format and wide in a narrow one.
                bool wide = s.length == "l" || s.length == "w" ? true
                            : s.length == "h"                  ? false
                                                               : (s.conv == 'c') == wideDefault;
                int c = va_arg(args, int);
                // A narrow character goes through unsigned char, so a negative char becomes 128 to
                // 255 instead of a sign-extended value.
                std::wstring one(1,
                                 wide ? static_cast<wchar_t>(c) : static_cast<wchar_t>(static_cast<unsigned char>(c)));
                std::string text = toUtf8(one);
                Spec plain = s;
                std::wstring padded = fromUtf8(pad(text, plain, false));
                out += padded;
                break;
            }
            case 's':
            case 'S': {
                bool wide = s.length == "l" || s.length == "w" ? true
                            : s.length == "h"                  ? false
                                                               : (s.conv == 's') == wideDefault;
                std::wstring text;
                if (wide) {
                    const wchar_t* w = va_arg(args, const wchar_t*);
                    text = w ? w : L"(null)";
                } else {
                    const char* n = va_arg(args, const char*);
                    text = fromUtf8(n ? n : "(null)");
                }
                // Cutting comes before filling: "abc" with %5.2s gives three blanks and "ab". Both
                // count wide characters, whereas pad would count the bytes of UTF-8 text.
                if (s.precision >= 0 && static_cast<int>(text.size()) > s.precision) text.resize(s.precision);
                if (static_cast<int>(text.size()) < s.width)
                    text = s.left ? text + std::wstring(s.width - text.size(), L' ')
                                  : std::wstring(s.width - text.size(), L' ') + text;
                out += text;
                break;
            }
            case 'p': {
                void* v = va_arg(args, void*);
                char buf[32];
                // Pointers print as 16 upper-case hex digits without a 0x prefix.
                std::snprintf(buf, sizeof buf, "%016llX",
                              static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(v)));
                out += fromUtf8(pad(buf, s, false));
                break;
            }
            // The pointer is still taken off the list so that the arguments after it stay in step.
            case 'n':
                (void)va_arg(args, int*);  // never written: a format string must not write memory
                break;
            // An unknown conversion is printed without its flags and width and takes no argument
            // of its own: %5y gives "%y".
            default:
                out += L'%';
                out += static_cast<wchar_t>(s.conv);
                break;
        }
    }
    va_end(args);
    return out;
}

// Skips blanks and then takes at most one sign, which is appended to number; p is left at the
// first character that could be a digit.
template <typename Ch>
const Ch* skipNumberPrefix(const Ch* p, std::string& number)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    if (*p == '+' || *p == '-') number += static_cast<char>(*p++);
    return p;
}

// Copies only the accepted characters to a narrow string and leaves the value to strtod. Words
// such as "inf" and hex notation are therefore not numbers here: "0x10" gives 0.
template <typename Ch>
double atofAny(const Ch* text)
{
    if (!text) return 0.0;
    std::string number;
    const Ch* p = skipNumberPrefix(text, number);
    bool any = false;
    while (*p >= '0' && *p <= '9') {
        number += static_cast<char>(*p++);
        any = true;
    }
    if (*p == '.') {
        number += '.';
        ++p;
        while (*p >= '0' && *p <= '9') {
            number += static_cast<char>(*p++);
            any = true;
        }
    }
    // A sign or point alone is no number.
    if (!any) return 0.0;
    // 'd' marks an exponent as 'e' does: "1.5d2" is 150.
    if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
        const Ch* q = p + 1;
        std::string exponent = "e";
        if (*q == '+' || *q == '-') exponent += static_cast<char>(*q++);
        // The exponent counts only when a digit follows, so "2em" is 2; q looks ahead and number
        // stays unchanged until then.
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9') exponent += static_cast<char>(*q++);
            number += exponent;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

template <typename Ch>
long long atollAny(const Ch* text, long long lo, long long hi)
{
    if (!text) return 0;
    std::string sign;
    const Ch* p = skipNumberPrefix(text, sign);
    long long v = 0;
    bool negative = sign == "-";
    while (*p >= '0' && *p <= '9') {
        int d = *p++ - '0';
        // Tested before multiplying, so v never exceeds hi. With hi 2147483647, v 214748364 and
        // next digit 7 the limit is 214748364 and the digit is taken; with 8 the limit is
        // 214748363 and the result is hi, or lo after a minus.
        if (v > (hi - d) / 10) return negative ? lo : hi;
        v = v * 10 + d;
    }
    return negative ? -v : v;
}

unsigned long& randState()
{
    // Starts at 1, so a program that never seeds gets the same sequence on every run. All callers
    // share it without a lock.
    static unsigned long state = 1;
    return state;
}

}  // namespace

std::wstring crtFormatV(const wchar_t* format, va_list args) { return formatAny(format ? format : L"", args, true); }

std::wstring crtFormat(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring out = crtFormatV(format, args);
    va_end(args);
    return out;
}

std::string crtFormatNarrowV(const char* format, va_list args)
{
    return toUtf8(formatAny(format ? format : "", args, false));
}

std::string crtFormatNarrow(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = crtFormatNarrowV(format, args);
    va_end(args);
    return out;
}

double crtAtof(const wchar_t* text) { return atofAny(text); }
double crtAtof(const char* text) { return atofAny(text); }
int crtAtoi(const wchar_t* text) { return static_cast<int>(atollAny(text, INT_MIN, INT_MAX)); }
int crtAtoi(const char* text) { return static_cast<int>(atollAny(text, INT_MIN, INT_MAX)); }
// Clamped to the int range even where the host's long is wider, as the platform's long has 32
// bits.
long crtAtol(const wchar_t* text) { return static_cast<long>(atollAny(text, INT_MIN, INT_MAX)); }

int crtRand()
{
    // Returns bits 16 to 30 of the new state, 0 to 32767. From state 1 the next is 2745024 and the
    // result 41. Those bits depend only on lower ones, so a wider unsigned long gives the same
    // numbers.
    randState() = randState() * 214013UL + 2531011UL;
    return static_cast<int>((randState() >> 16) & 0x7FFF);
}

void crtSrand(unsigned int seed) { randState() = seed; }

}  // namespace hostsys

// Compares lower-case forms until they differ or both strings end; both must be non-null. Folding
// to lower case affects the order of signs between the two cases: '_' sorts before 'A', which
// counts as 'a'.
int _tcsicmp(const wchar_t* a, const wchar_t* b)
{
    for (;; ++a, ++b) {
        wint_t ca = std::towlower(*a), cb = std::towlower(*b);
        if (ca != cb || !ca) return static_cast<int>(ca) - static_cast<int>(cb);
    }
}

// As above, but for at most n characters; n of 0 counts as equal.
int _tcsnicmp(const wchar_t* a, const wchar_t* b, size_t n)
{
    for (; n > 0; --n, ++a, ++b) {
        wint_t ca = std::towlower(*a), cb = std::towlower(*b);
        if (ca != cb || !ca) return static_cast<int>(ca) - static_cast<int>(cb);
    }
    return 0;
}

wchar_t* _tcsupr(wchar_t* s)
{
    for (wchar_t* p = s; *p; ++p) *p = static_cast<wchar_t>(std::towupper(*p));
    return s;
}

wchar_t* _tcslwr(wchar_t* s)
{
    for (wchar_t* p = s; *p; ++p) *p = static_cast<wchar_t>(std::towlower(*p));
    return s;
}

int _stprintf(wchar_t* buffer, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    // The text is complete before the buffer is written, so an argument may point into the buffer.
    std::wstring out = hostsys::crtFormatV(format, args);
    va_end(args);
    std::wmemcpy(buffer, out.c_str(), out.size() + 1);
    return static_cast<int>(out.size());
}

int _stprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring out = hostsys::crtFormatV(format, args);
    va_end(args);
    if (!buffer || size == 0) return -1;
    // size includes the closing NUL: "abcd" needs 5. Text that does not fit leaves an empty string
    // and returns -1, never a cut one.
    if (out.size() + 1 > size) {
        buffer[0] = 0;
        return -1;
    }
    std::wmemcpy(buffer, out.c_str(), out.size() + 1);
    return static_cast<int>(out.size());
}

int _sntprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring out = hostsys::crtFormatV(format, args);
    va_end(args);
    // Cuts instead of failing, and adds a NUL only when there is room left. With count 4, "abcd"
    // fills the buffer without a NUL and returns 4; "abcde" stores the same four and returns -1.
    size_t n = out.size() < count ? out.size() : count;
    std::wmemcpy(buffer, out.c_str(), n);
    if (out.size() < count) buffer[out.size()] = 0;
    return out.size() <= count ? static_cast<int>(out.size()) : -1;
}

int _tcscpy_s(wchar_t* dest, size_t size, const wchar_t* src)
{
    size_t n = std::wcslen(src);
    // size counts the NUL as well, so "abc" needs 4; when it does not fit, dest becomes empty
    // instead of holding part of the text.
    if (!dest || n + 1 > size) {
        if (dest && size) dest[0] = 0;
        return 34;  // ERANGE
    }
    std::wmemcpy(dest, src, n + 1);
    return 0;
}
