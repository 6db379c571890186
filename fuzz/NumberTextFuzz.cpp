// Number text: an operator's text read as a number in a locale, and every Double written as command
// lines and the host's results carry it. A written text must have the documented form and read back
// to the same text (text -> number -> text), within the rounding to 15 significant digits.
//
// Input: the first byte % 4 chooses
//   0, 1, 2  the rest is typed text, read in the English, German or French locale
//   3        the next 8 bytes are a Double

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "platform/Locale.h"
#include "support/NumberText.h"

namespace {

using tolvane::Error;
using tolvane::fuzz::Require;
namespace err = tolvane::err;

constexpr int SignificantDigits = 15;
constexpr int HighestPlainExponent = 14;
// The largest Double rounded to 15 significant digits lies above it, so its text cannot be read back.
constexpr double LargestReadBack = 1.79769313486231e308;

const tolvane::platform::LocaleSettings Locales[] = {
    {1033, '.', ','},
    {1031, ',', '.'},
    {1036, ',', ' '},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The written form: an optional "-", the digits with at most one "." (none trailing, no zero before
// the point below 1, no zero at the end after a point), at most 15 significant digits, and an exponent
// ("E", sign, two or more digits, one digit before the point) exactly when the number's decimal
// exponent lies outside lowestPlain..14.
bool WellFormed(std::string_view text, int lowestPlain) {
    if (text == "0") {
        return true;
    }
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('E');
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    if (mantissa.empty() || mantissa.back() == '.' || mantissa.front() == '0' ||
        (point != std::string_view::npos &&
         (mantissa.back() == '0' || mantissa.find('.', point + 1) != std::string_view::npos))) {
        return false;
    }
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.' && !IsDigit(c)) {
            return false;
        }
        if (c != '.') {
            digits += c;
        }
    }
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    if (first == std::string::npos || static_cast<int>(last - first + 1) > SignificantDigits) {
        return false;
    }
    if (e == std::string_view::npos) {
        const int exponent =
            point == 0 ? -static_cast<int>(first + 1)
                       : static_cast<int>(point == std::string_view::npos ? mantissa.size() : point) - 1;
        return exponent >= lowestPlain && exponent <= HighestPlainExponent;
    }
    const std::string_view exponentText = text.substr(e + 1);
    if (point == std::string_view::npos ? mantissa.size() != 1 : point != 1) {
        return false;
    }
    if (exponentText.size() < 3 || (exponentText[0] != '+' && exponentText[0] != '-')) {
        return false;
    }
    int exponent = 0;
    for (const char c : exponentText.substr(1)) {
        if (!IsDigit(c)) {
            return false;
        }
        exponent = exponent * 10 + (c - '0');
    }
    exponent = exponentText[0] == '-' ? -exponent : exponent;
    return exponent < lowestPlain || exponent > HighestPlainExponent;
}

// value written by `write`, whose form has plain notation from 10^lowestPlain up, read back in the
// English locale.
void CheckWritten(double value, const std::function<std::string(double)>& write, int lowestPlain) {
    const std::string text = write(value);
    Require(WellFormed(text, lowestPlain), "a written number has the documented form");
    tolvane::platform::SetCurrentLocale(Locales[0]);
    std::optional<double> reread;
    try {
        reread = tolvane::ParseLocaleNumber(text);
    } catch (const Error& e) {
        Require(e.Number() == err::Overflow && std::fabs(value) > LargestReadBack,
                "only a number that rounds beyond the largest Double fails to read back");
        return;
    }
    Require(reread.has_value(), "a written number reads as a number");
    Require(write(*reread) == text, "a written number reads back to the same text");
    const double difference = std::fabs(*reread - value);
    Require(difference <= 5.000001e-15 * std::fabs(value) + std::numeric_limits<double>::denorm_min(),
            "a written number keeps 15 significant digits");
}

void CheckDouble(double value) {
    if (!std::isfinite(value)) {
        try {
            tolvane::NumberText(value);
        } catch (const Error& e) {
            Require(e.Number() == err::Overflow, "an infinite value or NaN raises error 6");
            return;
        }
        Require(false, "an infinite value or NaN is not written");
    }
    CheckWritten(value, tolvane::NumberText, -15);
    CheckWritten(value, tolvane::HostValueText, -4);
}

void CheckTyped(std::string_view typed, const tolvane::platform::LocaleSettings& locale) {
    tolvane::platform::SetCurrentLocale(locale);
    std::optional<double> value;
    std::optional<int32_t> failure;
    try {
        value = tolvane::ParseLocaleNumber(typed);
    } catch (const Error& e) {
        failure = e.Number();
        Require(*failure == err::Overflow, "a typed number beyond a Double raises error 6");
    }
    if (!failure && !value) {
        failure = err::TypeMismatch;
    }
    std::string written;
    try {
        written = tolvane::NumberTextFromInput(typed);
    } catch (const Error& e) {
        Require(failure == e.Number(), "the typed text is refused with the error of its reading");
        return;
    }
    Require(!failure, "a text that does not read is refused");
    Require(written == tolvane::NumberText(*value), "the typed text is written as its number");
    CheckDouble(*value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int mode = data[0] % 4;
    if (mode < 3) {
        CheckTyped(tolvane::fuzz::AsText(data + 1, size - 1), Locales[mode]);
    } else if (size >= 1 + sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data + 1, sizeof value);
        CheckDouble(value);
    }
    return 0;
}
