/*
 * Parses an operator script line by line into ScriptActions, stopping at the first bad line with a
 * ScriptError. ParseScript cuts the text at newlines and numbers every physical line, so blank and
 * "#" lines still advance the count. Each remaining line gets a fresh LineParser. The LineParser
 * reads the verb through Words, then the verb's arguments, and rejects anything left over. Words
 * is a cursor over one line: Next takes one blank-separated word and Rest takes everything
 * remaining, so an argument that may hold blanks must be read last.
 */
#include "sim/runner/ScriptParser.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace tolvane::sim {

using operatorline::ActionKind;
using operatorline::HostAction;
using operatorline::ScriptAction;

namespace {

// What separates the words of a line; a line written on Windows ends in a carriage return.
constexpr std::string_view Blanks = " \t\r";

// Blanks include '\r', so a CRLF line loses its carriage return here together with spaces and
// tabs.
std::string_view Trim(std::string_view text) {
    return TrimCharacters(text, Blanks);
}

// Splits one line into its words, left to right; Rest() hands out what is left as one argument.
class Words {
public:
    explicit Words(std::string_view text) : mText(Trim(text)) {}

    // When no blank remains, find_first_of returns npos; clamping it to the size makes the whole
    // remainder the word. Once the text is used up, this returns an empty view, which Required
    // treats as a missing argument.
    std::string_view Next() {
        const size_t end = std::min(mText.find_first_of(Blanks), mText.size());
        const std::string_view word = mText.substr(0, end);
        mText = Trim(mText.substr(end));
        return word;
    }
    // Leaves the cursor empty, so Empty() is true afterwards and a line whose last argument is
    // read this way can never have leftover words.
    std::string_view Rest() { return std::exchange(mText, std::string_view()); }
    bool Empty() const { return mText.empty(); }

private:
    std::string_view mText;
};

class LineParser {
public:
    // The source keeps the trimmed line as written, original case included, while the parsed
    // fields are filled in by Parse.
    LineParser(int number, std::string_view text) : mWords(text) {
        mAction.line = number;
        mAction.source = std::string(Trim(text));
    }

    // Each LineParser is used once: Parse moves mAction out at the end.
    ScriptAction Parse() {
        const std::string_view verb = mWords.Next();
        struct Verb {
            std::string_view word;
            ActionKind kind;
        };
        static constexpr std::array<Verb, 10> verbs{{{"start", ActionKind::Start},
                                                     {"click", ActionKind::Click},
                                                     {"dblclick", ActionKind::DoubleClick},
                                                     {"type", ActionKind::Type},
                                                     {"pick", ActionKind::Pick},
                                                     {"check", ActionKind::Check},
                                                     {"key", ActionKind::Key},
                                                     {"close", ActionKind::Close},
                                                     {"answer", ActionKind::Answer},
                                                     {"host", ActionKind::Host}}};
        // Verbs match regardless of case, so "CLICK" and "Click" both select ActionKind::Click.
        // Content is never empty here because ParseScript skips blank lines, so the verb always
        // has at least one character.
        const auto found = std::find_if(verbs.begin(), verbs.end(),
                                        [&](const Verb& v) { return EqualsIgnoringCase(v.word, verb); });
        if (found == verbs.end())
            Fail("unknown action \"" + std::string(verb) +
                 "\" (expected start, click, dblclick, type, pick, check, key, close, answer or host)");
        mAction.kind = found->kind;
        // Keeps the table's lowercase spelling, so error messages name the verb in canonical form
        // whatever the script wrote.
        mVerb = found->word;
        switch (mAction.kind) {
        case ActionKind::Start:
            mAction.argument = Required("a ProgID");
            // Everything after the ProgID becomes the command line, possibly empty. For "start
            // Tolvane.X /a /b" the argument is "Tolvane.X" and the command line is "/a /b".
            mAction.commandLine = std::string(mWords.Rest());
            break;
        case ActionKind::Click:
        case ActionKind::DoubleClick:
            mAction.control = Control();
            break;
        case ActionKind::Type:
            mAction.control = Control();
            // The text is the rest of the line with its outer blanks trimmed, so inner spaces
            // survive: "type txtName  A B " gives "A B".
            mAction.argument = RequiredRest("the text to type");
            break;
        case ActionKind::Pick:
            mAction.control = Control();
            mAction.argument = RequiredRest("the item to pick");
            break;
        case ActionKind::Check:
            mAction.control = Control();
            mAction.on = OnOff();
            break;
        case ActionKind::Key:
            mAction.control = Control();
            mAction.argument = KeyName();
            break;
        case ActionKind::Close:
            break;
        case ActionKind::Answer:
            mAction.code = Code();
            break;
        case ActionKind::Host:
            mAction.host = Host();
            break;
        }
        // Catches surplus arguments on verbs that read single words, for example "close now" or
        // "check chkX on extra".
        if (!mWords.Empty())
            Fail(std::string(mVerb) + " does not take \"" + std::string(mWords.Rest()) + "\"");
        return std::move(mAction);
    }

private:
    // Marked noreturn, so the value-returning helpers below may end in Fail without a return
    // statement.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw ScriptError("line " + std::to_string(mAction.line) + ": " + problem);
    }

    // An exhausted line gives an empty word, so a missing argument produces "<verb> needs <what>".
    std::string Required(std::string_view what) {
        const std::string_view word = mWords.Next();
        if (word.empty())
            Fail(std::string(mVerb) + " needs " + std::string(what));
        return std::string(word);
    }

    std::string RequiredRest(std::string_view what) {
        const std::string_view rest = mWords.Rest();
        if (rest.empty())
            Fail(std::string(mVerb) + " needs " + std::string(what));
        return std::string(rest);
    }

    // A control name, optionally with an array index: txtValue, cmdFeature(1).
    std::string Control() {
        // The base is the text before the first '('. It must start with a letter and contain only
        // letters, digits and '_'. With no '(' the whole word is the base.
        const std::string name = Required("a control");
        const size_t open = name.find('(');
        const std::string_view base = std::string_view(name).substr(0, open);
        const bool nameOk = !base.empty() && std::isalpha(static_cast<unsigned char>(base.front())) &&
                            std::all_of(base.begin(), base.end(), [](char c) {
                                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                            });
        bool indexOk = true;
        if (open != std::string::npos) {
            // Holds everything after '(' and must be exactly digits followed by one ')'.
            const std::string_view digits = std::string_view(name).substr(open + 1);
            int value = -1;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // For "cmdFeature(1)" digits is "1)" and from_chars stops on the final ')', which
            // passes. "cmdFeature(1))" fails the end check, and "cmdFeature()" fails to parse.
            // "cmdFeature(-0)" parses to 0 but fails the isdigit check on '-'. Values above 32767
            // are rejected.
            indexOk = ec == std::errc() && end == digits.data() + digits.size() - 1 && *end == ')' &&
                      value >= 0 && value <= 32767 &&
                      std::isdigit(static_cast<unsigned char>(digits.front()));
        }
        if (!nameOk || !indexOk)
            Fail("\"" + name + "\" is not a control name (a name, or a name with an index: cmdFeature(1))");
        return name;
    }

    // Accepts only "on" or "off", in any case.
    bool OnOff() {
        const std::string word = Required("on or off");
        if (EqualsIgnoringCase(word, "on"))
            return true;
        if (EqualsIgnoringCase(word, "off"))
            return false;
        Fail("check needs on or off, not \"" + word + "\"");
    }

    // Returns the table's spelling, so "escape" is stored as "Escape". The match is
    // case-insensitive.
    std::string KeyName() {
        static constexpr std::array<std::string_view, 8> keys{"Enter",  "Escape",   "Up",  "Down",
                                                              "PageUp", "PageDown", "Tab", "F1"};
        const std::string word = Required("a key name");
        for (std::string_view key : keys)
            if (EqualsIgnoringCase(word, key))
                return std::string(key);
        Fail("unknown key \"" + word + "\" (expected Enter, Escape, Up, Down, PageUp, PageDown, Tab or F1)");
    }

    // The accepted range, 1 to 32767, fits int16_t, so the cast below cannot wrap.
    int16_t Code() {
        const std::string word = Required("a button code (1 OK, 2 Cancel, 6 Yes, 7 No ...)");
        int value = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // Requires the whole word to be a plain decimal: "6x", "+6" and "0" all fail. A value too
        // large for int makes from_chars report an error rather than wrap.
        if (ec != std::errc() || end != word.data() + word.size() || value < 1 || value > 32767)
            Fail("\"" + word + "\" is not a button code (a whole number from 1)");
        return static_cast<int16_t>(value);
    }

    // Like the verb table, this lookup ignores case and returns the matching HostAction.
    HostAction Host() {
        struct Call {
            std::string_view word;
            HostAction action;
        };
        static constexpr std::array<Call, 5> calls{{{"showself", HostAction::ShowSelf},
                                                    {"postdisable", HostAction::PostDisable},
                                                    {"postenable", HostAction::PostEnable},
                                                    {"terminate", HostAction::Terminate},
                                                    {"release", HostAction::Release}}};
        const std::string word = Required("a call (showself, postdisable, postenable, terminate or release)");
        for (const Call& call : calls)
            if (EqualsIgnoringCase(word, call.word))
                return call.action;
        Fail("unknown host call \"" + word +
             "\" (expected showself, postdisable, postenable, terminate or release)");
    }

    Words mWords;
    ScriptAction mAction;
    std::string_view mVerb;
};

} // namespace

// An empty text still passes once through the loop, on an empty line one, and returns no actions.
std::vector<ScriptAction> ParseScript(std::string_view text) {
    std::vector<ScriptAction> actions;
    int number = 0;
    // Using <= lets the last line be read even without a trailing newline. A text ending in '\n'
    // adds one empty final line, which is skipped.
    for (size_t start = 0; start <= text.size();) {
        ++number;
        // With no further newline, npos is clamped to the end of the text, so the last piece runs
        // to the end.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view content = Trim(text.substr(start, end - start));
        // Only a '#' that is the first character after leading blanks makes a comment; a '#' later
        // in the line stays part of the arguments.
        if (!content.empty() && content.front() != '#')
            actions.push_back(LineParser(number, content).Parse());
        start = end + 1;
    }
    return actions;
}

} // namespace tolvane::sim
