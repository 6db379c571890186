/*
 * Builds and throws the runtime's Error exceptions. Raise fills an empty description with the
 * standard text of the number. RaiseNumbered takes its description from the installed text lookup
 * instead.
 */
#include "automation/Error.h"

#include <utility>

namespace tolvane {

Error::Error(int32_t number, std::string source, std::string description)
    : mNumber(number), mSource(std::move(source)), mDescription(std::move(description)) {}

// Numbers outside this switch give "", so raising such a number without a description throws an
// empty description.
std::string StandardErrorText(int32_t number) {
    switch (number) {
    case err::InvalidCall:
        return "Invalid procedure call or argument";
    case err::Overflow:
        return "Overflow";
    case err::SubscriptOutOfRange:
        return "Subscript out of range";
    case err::DivisionByZero:
        return "Division by zero";
    case err::TypeMismatch:
        return "Type mismatch";
    case err::BadFileName:
        return "Bad file name or number";
    case err::FileNotFound:
        return "File not found";
    case err::PathFileAccess:
        return "Path/File access error";
    case err::ObjectNotSet:
        return "Object variable or With block variable not set";
    case err::InvalidUseOfNull:
        return "Invalid use of Null";
    case err::InvalidPropertyValue:
        return "Invalid property value";
    case err::ObjectRequired:
        return "Object required";
    case err::CannotCreateObject:
        return "ActiveX component can't create object";
    case err::MemberNotSupported:
        return "Object doesn't support this property or method";
    case err::ArgumentNotOptional:
        return "Argument not optional";
    case err::WrongArgumentCount:
        return "Wrong number of arguments or invalid property assignment";
    default:
        return {};
    }
}

void Raise(int32_t number, std::string source, std::string description) {
    // Only an empty description is replaced; one that is given is kept, even for a standard
    // number.
    if (description.empty())
        description = StandardErrorText(number);
    throw Error(number, std::move(source), std::move(description));
}

namespace {
// A function-local static that stays empty until SetErrorTextLookup installs a function.
// Installing an empty function brings back the number-as-text form.
TextLookup& ErrorTextLookup() {
    static TextLookup lookup;
    return lookup;
}
} // namespace

void SetErrorTextLookup(TextLookup lookup) {
    ErrorTextLookup() = std::move(lookup);
}

void RaiseNumbered(int32_t number, std::string source, int32_t textNumber) {
    const auto& lookup = ErrorTextLookup();
    // With no lookup, text number 1234 becomes the description "1234". The standard text of
    // `number` is never used here.
    std::string description = lookup ? lookup(textNumber) : std::to_string(textNumber);
    throw Error(number, std::move(source), std::move(description));
}

} // namespace tolvane
