#pragma once

#include <string>
#include <vector>

namespace tolvane::test {

// A message box shown to the operator, as the message observer hears it.
struct ShownMessage {
    std::string title;
    std::string text;
};

// The texts of the messages shown, in order.
inline std::vector<std::string> MessageTexts(const std::vector<ShownMessage>& messages) {
    std::vector<std::string> texts;
    for (const ShownMessage& m : messages)
        texts.push_back(m.text);
    return texts;
}

} // namespace tolvane::test
