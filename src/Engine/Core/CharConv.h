#pragma once
// std::to_chars and std::from_chars for float and double on every standard library the runtime is built
// with. libstdc++ 12 has them; the libc++ of Debian's Emscripten (13) has only the integer ones, so for it
// this header adds the floating-point overloads in their standard form, over the C library: to_chars
// writes the shortest text that reads back to the same value (plain decimals with chars_format::fixed),
// from_chars reads what the standard one reads (no leading blanks or '+', no hexadecimal without
// chars_format::hex) in the "C" locale. Code that converts floating-point numbers includes this header
// instead of <charconv>.
#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {
namespace salon_charconv {
template <class T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// The shortest of the precisions that reads back to `value`, in printf's form `conversion`.
template <class T>
to_chars_result Shortest(char* first, char* last, T value, char conversion) {
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char format[8] = {'%', '.', '*', conversion, 0};
    char text[400];
    int length = 0;
    for (int precision = conversion == 'f' ? 0 : 1; precision <= (conversion == 'f' ? 330 : kMaxDigits);
         ++precision) {
        length = std::snprintf(text, sizeof text, format, precision, static_cast<double>(value));
        if (length > 0 && length < static_cast<int>(sizeof text) && ReadBack<T>(text) == value) break;
    }
    if (length <= 0 || length >= static_cast<int>(sizeof text)) return {last, errc::value_too_large};
    if (conversion == 'g') {
        // printf's %g keeps an exponent where plain digits are as short ("1e+05" for 100000).
        char plain[400];
        to_chars_result fixed = Shortest(plain, plain + sizeof plain, value, 'f');
        if (fixed.ec == errc() && fixed.ptr - plain <= length) {
            length = static_cast<int>(fixed.ptr - plain);
            std::memcpy(text, plain, length);
        }
    }
    if (length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, errc()};
}

template <class T>
from_chars_result Read(const char* first, const char* last, T& value, chars_format fmt) {
    std::string text(first, last);
    const char* start = text.c_str();
    const char* digits = start + (*start == '-' ? 1 : 0);
    if (*digits == '+' || *digits == ' ' || (*digits >= '\t' && *digits <= '\r') || *digits == 0)
        return {first, errc::invalid_argument};
    // Without hex in the format, "0x1" is a 0 followed by other text, as the standard reads it.
    if (fmt != chars_format::hex && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        text.resize(digits + 1 - start), start = text.c_str();
    char* end = nullptr;
    errno = 0;
    T parsed = sizeof(T) == sizeof(float) ? std::strtof(start, &end) : std::strtod(start, &end);
    if (end == start) return {first, errc::invalid_argument};
    const char* stop = first + (end - start);
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}
}  // namespace salon_charconv

inline to_chars_result to_chars(char* first, char* last, float value) {
    return salon_charconv::Shortest(first, last, value, 'g');
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return salon_charconv::Shortest(first, last, value, 'g');
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
    return salon_charconv::Shortest(first, last, value, fmt == chars_format::fixed ? 'f' : 'g');
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    return salon_charconv::Shortest(first, last, value, fmt == chars_format::fixed ? 'f' : 'g');
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    return salon_charconv::Read(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    return salon_charconv::Read(first, last, value, fmt);
}
}  // namespace std
#endif
