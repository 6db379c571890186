#include "automation/Conversions.h"
#include "platform/Text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "automation/Object.h"
#include "automation/SafeArray.h"
#include "platform/Locale.h"

namespace tolvane {

namespace {

// Only space and tab count as blanks for trimming. Val instead drops line feeds and carriage
// returns as well.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads digits of `base` from text[pos...]; returns the value (as double, exact for the sizes met here).
std::optional<double> ParseRadix(std::string_view digits, int base) {
    // A prefix with no digits, such as "&H" alone, is no number.
    if (digits.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        // A digit at or above the base rejects the text, so an 8 after &O fails. The cap on
        // `value` before each step keeps value * 16 well inside 64 bits. Anything past the cap is
        // already too long for 32 bits.
        if (d >= base || value > (uint64_t{1} << 40))
            return std::nullopt;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    // &H and &O literals are 16-bit when they fit, else 32-bit, and negative when the top bit is set.
    if (value <= 0xFFFF)
        return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(value)));
    // &HFFFF took the 16-bit branch above and gives -1. &H10000 gives 65536 here, and &HFFFFFFFF
    // gives -1. Anything wider than 32 bits is no number.
    if (value <= 0xFFFFFFFFu)
        return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
    return std::nullopt;
}

std::optional<double> ParseRadixPrefixed(std::string_view body) {
    // Only &H and &O in either case are prefixes. For any other text the caller goes on to decimal
    // reading, which then stops at the '&'.
    if (body.size() < 2 || body[0] != '&')
        return std::nullopt;
    if (body[1] == 'H' || body[1] == 'h')
        return ParseRadix(body.substr(2), 16);
    if (body[1] == 'O' || body[1] == 'o')
        return ParseRadix(body.substr(2), 8);
    return std::nullopt;
}

double ToDouble(const std::string& canonical) {
    double value = 0;
    // Callers always pass '.' and 'e', so from_chars needs no locale. Only out-of-range is raised
    // here.
    const auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        Raise(err::Overflow);
    return value;
}

// Numeric value of a variant for arithmetic conversions; strings read in the locale.
double NumericValue(const Variant& v) {
    // Empty reads as 0, Null raises 94 and True reads as -1. A string goes through
    // ParseLocaleNumber and raises 13 when it is no number. Any other alternative raises 13.
    return std::visit(
        [&](const auto& x) -> double {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0.0;
            else if constexpr (std::is_same_v<T, NullTag>)
                Raise(err::InvalidUseOfNull);
            else if constexpr (std::is_same_v<T, VBool>)
                return x.value ? -1.0 : 0.0;
            else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> ||
                               std::is_same_v<T, double>)
                return static_cast<double>(x);
            else if constexpr (std::is_same_v<T, std::string>) {
                if (auto d = ParseLocaleNumber(x))
                    return *d;
                Raise(err::TypeMismatch);
            } else
                Raise(err::TypeMismatch);
        },
        v.Raw());
}

template <class Int> Int ToInteger(const Variant& v) {
    // An int16_t value, and an int32_t when converting to 32 bits, is returned without passing
    // through double.
    if (const auto* i = std::get_if<int16_t>(&v.Raw()))
        return static_cast<Int>(*i);
    if constexpr (std::is_same_v<Int, int32_t>)
        if (const auto* l = std::get_if<int32_t>(&v.Raw()))
            return *l;
    const double rounded = RoundHalfEven(NumericValue(v));
    // The check is written negated so that a NaN also raises Overflow. Example: CInt of 32767.5
    // rounds to 32768 and overflows, while 2.5 rounds to 2.
    if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max()))
        Raise(err::Overflow);
    return static_cast<Int>(rounded);
}

} // namespace

double RoundHalfEven(double d) {
    const double r = std::round(d);
    // std::round sends ties away from zero. For an exact half, halving, rounding and doubling
    // picks the even neighbour instead. For 2.5: round(1.25) = 1, giving 2. For 3.5: round(1.75) =
    // 2, giving 4. For -2.5 the result is -2.
    if (std::fabs(d - std::trunc(d)) == 0.5)
        return 2.0 * std::round(d / 2.0);
    return r;
}

std::optional<double> ParseLocaleNumber(std::string_view text) {
    const auto& locale = platform::CurrentLocale();
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    std::string_view body = text.substr(begin, end - begin);
    // Radix literals are tried before decimal reading, so " &HFF " reads as 255.
    if (auto radix = ParseRadixPrefixed(body))
        return radix;

    std::string canonical;
    size_t i = 0;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
        if (body[i] == '-')
            canonical += '-';
        ++i;
        // Blanks may follow the sign, so "- 5" reads as -5.
        while (i < body.size() && IsBlank(body[i]))
            ++i;
    }
    bool digits = false;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (c >= '0' && c <= '9') {
            canonical += c;
            digits = true;
        } else if (c == locale.thousandsSeparator && digits && c != locale.decimalSeparator) {
            continue;
        } else {
            break;
        }
    }
    if (i < body.size() && body[i] == locale.decimalSeparator) {
        canonical += '.';
        for (++i; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i) {
            canonical += body[i];
            digits = true;
        }
    }
    // Texts with no digit on either side of the separator, such as "", "-" or ".", are no number.
    // ".5" is a number.
    if (!digits)
        return std::nullopt;
    // 'D' is an exponent marker like 'E', so "1D3" reads as 1000.
    if (i < body.size() && (body[i] == 'E' || body[i] == 'e' || body[i] == 'D' || body[i] == 'd')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-'))
            exponent += body[j++];
        const size_t firstDigit = j;
        while (j < body.size() && body[j] >= '0' && body[j] <= '9')
            exponent += body[j++];
        // An exponent marker with no digits after it makes the whole text no number. Val instead
        // ignores such an exponent.
        if (j == firstDigit)
            return std::nullopt;
        canonical += exponent;
        i = j;
    }
    // Anything left over, such as the "abc" of "12abc", means no number.
    if (i != body.size())
        return std::nullopt;
    return ToDouble(canonical);
}

double Val(std::string_view text) {
    std::string compact;
    // Blanks and line breaks are removed everywhere before reading, not only around the number, so
    // "1 2 3" reads as 123.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            compact += c;
    if (compact.size() >= 2 && compact[0] == '&') {
        size_t n = 2;
        const int base = (compact[1] == 'H' || compact[1] == 'h')   ? 16
                         : (compact[1] == 'O' || compact[1] == 'o') ? 8
                                                                    : 0;
        // An '&' followed by any letter other than H or O gives 0.
        if (base == 0)
            return 0.0;
        // The scan stops at the first character that is not a digit of the base. "&H1FZ" reads
        // "1F", which is 31, and "&O78" reads 7. A failed ParseRadix gives 0.
        while (n < compact.size() && std::isxdigit(static_cast<unsigned char>(compact[n])) &&
               (base == 16 || (compact[n] >= '0' && compact[n] <= '7')))
            ++n;
        return ParseRadix(std::string_view(compact).substr(2, n - 2), base).value_or(0.0);
    }
    std::string canonical;
    size_t i = 0;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) {
        if (compact[i] == '-')
            canonical += '-';
        ++i;
    }
    bool digits = false;
    // The comma expression marks `digits` after each digit is copied.
    for (; i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i])); ++i, digits = true)
        canonical += compact[i];
    // Val always uses '.' as the decimal point, whatever the locale.
    if (i < compact.size() && compact[i] == '.') {
        canonical += '.';
        for (++i; i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]));
             ++i, digits = true)
            canonical += compact[i];
    }
    if (!digits)
        return 0.0;
    if (i < compact.size() &&
        (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-'))
            exponent += compact[j++];
        const size_t firstDigit = j;
        while (j < compact.size() && std::isdigit(static_cast<unsigned char>(compact[j])))
            exponent += compact[j++];
        // An incomplete exponent is dropped rather than failing, so "1E" reads as 1.
        if (j > firstDigit)
            canonical += exponent;
    }
    if (canonical == "-" || canonical.empty())
        return 0.0;
    return ToDouble(canonical);
}

std::string FormatNumber(double d) {
    if (d == 0.0)
        return "0";
    char buffer[40];
    // %.15G keeps up to 15 significant digits, drops trailing zeros, and switches to exponent form
    // below 1E-04 or from 1E+15 on. For example, 123456789012345678 is written as
    // "1.23456789012346E+17".
    std::snprintf(buffer, sizeof buffer, "%.15G", d);
    std::string text(buffer);
    const char separator = platform::CurrentLocale().decimalSeparator;
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

bool CBool(const Variant& v) {
    // The texts True and False, in any case and with blanks around them, are matched first. Any
    // other string must read as a number: "0" is false and "abc" raises 13.
    if (const auto* s = std::get_if<std::string>(&v.Raw())) {
        std::string_view text = *s;
        while (!text.empty() && IsBlank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && IsBlank(text.back()))
            text.remove_suffix(1);
        if (EqualsIgnoringCase(text, "True"))
            return true;
        if (EqualsIgnoringCase(text, "False"))
            return false;
    }
    return NumericValue(v) != 0.0;
}

int16_t CInt(const Variant& v) {
    return ToInteger<int16_t>(v);
}

int32_t CLng(const Variant& v) {
    return ToInteger<int32_t>(v);
}

double CDbl(const Variant& v) {
    return NumericValue(v);
}

std::string CStr(const Variant& v) {
    return std::visit(
        [&](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // Empty gives "" and Null raises 94. Integers are written with std::to_string, without
            // locale. Doubles are written by FormatNumber, and any other alternative raises 13.
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, NullTag>)
                Raise(err::InvalidUseOfNull);
            else if constexpr (std::is_same_v<T, VBool>)
                return x.value ? "True" : "False";
            else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>)
                return std::to_string(x);
            else if constexpr (std::is_same_v<T, double>)
                return FormatNumber(x);
            else if constexpr (std::is_same_v<T, std::string>)
                return x;
            else
                Raise(err::TypeMismatch);
        },
        v.Raw());
}

std::optional<int> Compare(const Variant& a, const Variant& b) {
    // Null on either side, including Null against Null, gives nothing, so Equal is false.
    if (a.IsNull() || b.IsNull())
        return std::nullopt;
    const auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    const bool aText = a.IsString(), bText = b.IsString();
    if (aText && bText)
        return sign(a.Str(), b.Str());
    if (aText || bText) {
        const Variant& text = aText ? a : b;
        const Variant& other = aText ? b : a;
        if (other.IsEmpty())
            return aText ? sign(a.Str(), std::string()) : sign(std::string(), b.Str());
        // The non-text side is converted first, so an object there raises 13 even when the text is
        // no number. For example, "10" against 9 gives 1, and "abc" against 5 gives 1.
        const double number = NumericValue(other);
        const auto parsed = ParseLocaleNumber(text.Str());
        if (!parsed)
            return aText ? 1 : -1; // a number sorts before a text that is no number
        return aText ? sign(*parsed, number) : sign(number, *parsed);
    }
    // Two non-texts compare numerically, with Empty as 0 and True as -1.
    return sign(NumericValue(a), NumericValue(b));
}

bool Equal(const Variant& a, const Variant& b) {
    const auto result = Compare(a, b);
    return result && *result == 0;
}

Variant Concat(const Variant& a, const Variant& b) {
    if (a.IsNull() && b.IsNull())
        return Variant::Null();
    // A single Null contributes "". Each other operand goes through CStr, which can raise.
    return Variant((a.IsNull() ? std::string() : CStr(a)) + (b.IsNull() ? std::string() : CStr(b)));
}

} // namespace tolvane
