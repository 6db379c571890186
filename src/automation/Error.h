#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace tolvane {

// Run-time error numbers of the automation runtime that the server raises or relies on.
namespace err {
inline constexpr int32_t InvalidCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t DivisionByZero = 11;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t BadFileName = 52;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t PathFileAccess = 75;
inline constexpr int32_t ObjectNotSet = 91;
inline constexpr int32_t InvalidUseOfNull = 94;
inline constexpr int32_t InvalidPropertyValue = 380;
inline constexpr int32_t ObjectRequired = 424;
inline constexpr int32_t CannotCreateObject = 429;
inline constexpr int32_t MemberNotSupported = 438;
inline constexpr int32_t ArgumentNotOptional = 449;
inline constexpr int32_t WrongArgumentCount = 450;
} // namespace err

// The automation run-time error: number, source and description. Thrown as a C++ exception and caught
// only where a procedure traps errors; a host call that fails arrives as the same type.
class Error : public std::exception {
public:
    Error(int32_t number, std::string source, std::string description);

    int32_t Number() const noexcept { return mNumber; }
    const std::string& Source() const noexcept { return mSource; }
    const std::string& Description() const noexcept { return mDescription; }
    const char* what() const noexcept override { return mDescription.c_str(); }

private:
    int32_t mNumber;
    std::string mSource;
    std::string mDescription;
};

// The runtime's own text for a standard error number ("Type mismatch" for 13); empty when unknown.
std::string StandardErrorText(int32_t number);

// Raises error `number`; an empty description takes the standard text of the number.
[[noreturn]] void Raise(int32_t number, std::string source = {}, std::string description = {});

// The server's own errors carry a numbered text as description. The text service installs the
// lookup when it starts; until then the description is the text number itself.
using TextLookup = std::function<std::string(int32_t textNumber)>;
void SetErrorTextLookup(TextLookup lookup);
[[noreturn]] void RaiseNumbered(int32_t number, std::string source, int32_t textNumber);

} // namespace tolvane
