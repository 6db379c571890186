// Number text: an operator's text read as a number in a locale, every Double written as command
// lines and the host's results carry it, and every Double as the report's values grid shows it. A
// written text must have the documented form and read back to the same text (text -> number -> text),
// within the rounding to 15 significant digits (and, in the grid, to its decimals).
//
// Input: the first byte % 4 chooses
//   0, 1, 2  the rest is typed text, read in the English, German or French locale
//   3        the next 8 bytes are a Double; the byte after them, when there is one, chooses the
//            grid's locale (% 3) and decimals (/ 3 % 20 - 2, so that -2 to 17 occur)

#include <algorithm>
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
#include "report/ValueText.h"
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

// Half the distance from the number to the next Double away from zero: the most that reading a text
// as the nearest Double moves it.
double HalfUnitInTheLastPlace(double number) {
    const double magnitude = std::fabs(number);
    return (std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude) / 2;
}

// The text read back in the locale; nothing when it rounds beyond the largest Double, which only a
// value from LargestReadBack up may do.
std::optional<double> ReadBack(std::string_view text, double value) {
    try {
        const std::optional<double> reread = tolvane::ParseLocaleNumber(text);
        Require(reread.has_value(), "a written number reads as a number");
        return reread;
    } catch (const Error& e) {
        Require(e.Number() == err::Overflow && std::fabs(value) > LargestReadBack,
                "only a number that rounds beyond the largest Double fails to read back");
        return std::nullopt;
    }
}

// value written by `write`, whose form has plain notation from 10^lowestPlain up, read back in the
// English locale.
void CheckWritten(double value, const std::function<std::string(double)>& write, int lowestPlain) {
    const std::string text = write(value);
    Require(WellFormed(text, lowestPlain), "a written number has the documented form");
    tolvane::platform::SetCurrentLocale(Locales[0]);
    const std::optional<double> reread = ReadBack(text, value);
    if (!reread) {
        return;
    }
    Require(write(*reread) == text, "a written number reads back to the same text");
    // Rounding to 15 digits moves the value by at most 5E-15 of it; reading the text back rounds once
    // more, to the nearest Double. That second step is no loss of the writer's: for a mantissa near 1
    // (1.003365014441295E-264, 1000.056842257975) the two together exceed 5E-15 of the value.
    const double difference = std::fabs(*reread - value);
    Require(difference <= 5.000001e-15 * std::fabs(value) + HalfUnitInTheLastPlace(*reread) +
                              std::numeric_limits<double>::denorm_min(),
            "a written number keeps 15 significant digits");
}

// The grid's form: an optional "-", the whole digits without leading zeros, the locale's separator
// and exactly `places` decimals.
bool WellFormedCell(std::string_view text, char separator, std::size_t places) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find(separator);
    if (point == std::string_view::npos || point == 0 || text.size() - point - 1 != places ||
        (text[0] == '0' && point > 1)) {
        return false;
    }
    const auto digits = [](std::string_view part) { return std::all_of(part.begin(), part.end(), IsDigit); };
    return digits(text.substr(0, point)) && digits(text.substr(point + 1));
}

// value as a grid cell shows it: nothing for an infinite value or NaN; otherwise the value rounded to
// its decimals, reading back to the same cell text.
void CheckCell(double value, uint8_t choice) {
    const tolvane::platform::LocaleSettings& locale = Locales[choice % 3];
    tolvane::platform::SetCurrentLocale(locale);
    const auto decimals = static_cast<int16_t>(choice / 3 % 20 - 2);
    const std::string text = tolvane::report::FormatValue(value, decimals);
    if (!std::isfinite(value)) {
        Require(text.empty(), "an infinite value or NaN is shown as an empty cell");
        return;
    }
    const auto places = static_cast<std::size_t>(std::clamp<int>(decimals, 0, 15));
    Require(WellFormedCell(text, locale.decimalSeparator, places), "a cell has the grid's form");
    const bool shownAsZero = text.find_first_of("123456789") == std::string::npos;
    Require(text.starts_with('-') == (value < 0 && !shownAsZero),
            "a negative value keeps its sign unless it is shown as zero");
    const std::optional<double> reread = ReadBack(text, value);
    if (!reread) {
        return;
    }
    Require(tolvane::report::ReadTypedValue(text) == *reread, "a cell reads as its number");
    Require(tolvane::report::FormatValue(*reread, decimals) == text, "a cell reads back to the same text");
    const double difference = std::fabs(*reread - value);
    Require(difference <= 0.5000001 * std::pow(10.0, -static_cast<double>(places)) +
                              5.000001e-15 * std::fabs(value) + HalfUnitInTheLastPlace(*reread),
            "a cell keeps the value to its decimals");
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
        CheckCell(value, size > 1 + sizeof(double) ? data[1 + sizeof(double)] : 0);
    }
    return 0;
}
