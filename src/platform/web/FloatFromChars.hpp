#pragma once
// std::from_chars and the shortest std::to_chars for float and double, which
// the web toolchain's C++ library does not have yet. Forced into every file of
// the web build. Reading matches the standard's rules: no leading spaces or '+', "inf" / "infinity" / "nan", the
// exponent as the format asks (needed for scientific, refused for fixed), ptr
// at the first character not read, the value untouched on an error. The
// reading itself is strtod's, which is exact; the web build's C library has
// only the "C" locale, so '.' is always the decimal point. Writing gives the
// fewest significant digits that read back as the same value, in the shorter
// of plain and exponent notation (plain on a tie), as the standard asks.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace ball_web {

inline bool isDigit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

inline bool startsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

/// The length of the longest number at [first, last) in the format, 0 when there is none.
inline size_t numberLength(const char* first, const char* last, std::chars_format fmt) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (startsWithNoCase(p, last, "infinity")) return size_t(p + 8 - first);
    if (startsWithNoCase(p, last, "inf")) return size_t(p + 3 - first);
    if (startsWithNoCase(p, last, "nan")) {
        p += 3;
        const char* q = p;
        if (q != last && *q == '(') {
            ++q;
            while (q != last && (isDigit(*q, true) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        return size_t(p - first);
    }
    const bool hex = fmt == std::chars_format::hex;
    size_t digits = 0;
    while (p != last && isDigit(*p, hex)) ++p, ++digits;
    if (p != last && *p == '.') {
        const char* q = p + 1;
        size_t fraction = 0;
        while (q != last && isDigit(*q, hex)) ++q, ++fraction;
        if (digits + fraction > 0) {
            p = q;
            digits += fraction;
        }
    }
    if (digits == 0) return 0;
    const bool scientific = (unsigned(fmt) & unsigned(std::chars_format::scientific)) != 0;
    const bool fixed = (unsigned(fmt) & unsigned(std::chars_format::fixed)) != 0;
    const char mark = hex ? 'p' : 'e';
    if (hex || scientific) {
        const char* q = p;
        if (q != last && (*q | 0x20) == mark) {
            ++q;
            if (q != last && (*q == '+' || *q == '-')) ++q;
            const char* expDigits = q;
            while (q != last && *q >= '0' && *q <= '9') ++q;
            if (q != expDigits) return size_t(q - first);
        }
        if (scientific && !fixed && !hex) return 0;  // scientific alone needs the exponent
    }
    return size_t(p - first);
}

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value, std::chars_format fmt) {
    const size_t n = numberLength(first, last, fmt);
    if (n == 0) return {first, std::errc::invalid_argument};
    char buf[128];
    const char* afterSign = first + (*first == '-' ? 1 : 0);
    const bool hex = fmt == std::chars_format::hex && (isDigit(*afterSign, true) || *afterSign == '.') &&
                     !startsWithNoCase(afterSign, last, "inf") && !startsWithNoCase(afterSign, last, "nan");
    const size_t prefix = hex ? 2 : 0;
    if (n + prefix + 1 > sizeof buf) return {first, std::errc::result_out_of_range};
    size_t at = 0;
    const char* digits = first;
    if (hex && *digits == '-') buf[at++] = *digits++;
    if (hex) buf[at++] = '0', buf[at++] = 'x';
    std::memcpy(buf + at, digits, size_t(first + n - digits));
    buf[at + size_t(first + n - digits)] = '\0';
    errno = 0;
    char* end = nullptr;
    T v;
    if constexpr (sizeof(T) == sizeof(float))
        v = std::strtof(buf, &end);
    else
        v = std::strtod(buf, &end);
    if (errno == ERANGE) return {first + n, std::errc::result_out_of_range};
    value = v;
    return {first + n, std::errc{}};
}

template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
    char sci[48];
    if (value != value || value - value != value - value) {  // nan or infinity
        const char* word = value != value ? "nan" : (value < 0 ? "-inf" : "inf");
        const size_t n = std::strlen(word);
        if (size_t(last - first) < n) return {last, std::errc::value_too_large};
        std::memcpy(first, word, n);
        return {first + n, std::errc{}};
    }
    // The fewest significant digits that read back exactly.
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    int digits = 1;
    for (; digits < kMaxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
        const T back = sizeof(T) == sizeof(float) ? T(std::strtof(sci, nullptr)) : T(std::strtod(sci, nullptr));
        if (back == value) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
    // sci is [-]d[.ddd]e±XX: split it into the digits and the exponent.
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char mantissa[24];
    int m = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.') mantissa[m++] = *p;
    const int exponent = std::atoi(p + 1);
    while (m > 1 && mantissa[m - 1] == '0') --m;  // "%.*e" may pad exact values
    // Exponent notation as the standard writes it: d[.ddd]e±XX (two digits at least).
    char expo[48];
    int e = 0;
    if (negative) expo[e++] = '-';
    expo[e++] = mantissa[0];
    if (m > 1) {
        expo[e++] = '.';
        for (int i = 1; i < m; ++i) expo[e++] = mantissa[i];
    }
    e += std::snprintf(expo + e, sizeof expo - size_t(e), "e%c%02d", exponent < 0 ? '-' : '+',
                       exponent < 0 ? -exponent : exponent);
    // Plain notation: the same digits with the point moved.
    char plain[400];
    int f = 0;
    if (negative) plain[f++] = '-';
    if (exponent < 0) {
        plain[f++] = '0';
        plain[f++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) plain[f++] = '0';
        for (int i = 0; i < m; ++i) plain[f++] = mantissa[i];
    } else if (exponent >= m - 1) {
        // A whole number: its exact digits (of those as short, the nearest).
        f = std::snprintf(plain, sizeof plain, "%.0f", double(value));
    } else {
        for (int i = 0; i < m; ++i) {
            if (i == exponent + 1) plain[f++] = '.';
            plain[f++] = mantissa[i];
        }
    }
    const char* out = f <= e ? plain : expo;
    const size_t n = size_t(f <= e ? f : e);
    if (size_t(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, out, n);
    return {first + n, std::errc{}};
}

}  // namespace ball_web

#ifdef __EMSCRIPTEN__  // elsewhere the library has them (and tests compare against it)
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    return ball_web::fromChars(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    return ball_web::fromChars(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, float value) { return ball_web::toChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return ball_web::toChars(first, last, value); }
}  // namespace std
#endif
