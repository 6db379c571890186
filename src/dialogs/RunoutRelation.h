#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

// What tells the total runout dialog from the circular runout dialog.
struct RunoutKind {
    std::string_view formName;
    int32_t captionText;
    std::string_view command; // the relation's command word with its blank: "I4 ", "I7 "
    bool zoneWidth;           // offers the optional zone width
    bool angleAsTyped;        // writes the angle as typed (decimal point made "."), else as number text
    int16_t relationCode;     // result kind of the automatic name
    bool checksSlotsOnOK;     // refuses OK with plain system messages while a slot is empty
    int32_t helpContext;
    bool releasesCoreDataOnUnload;
    std::string_view symbol; // picture key of the relation's symbol
};

const RunoutKind& TotalRunout();
const RunoutKind& CircularRunout();

// The operator's entries as typed.
struct RunoutEntries {
    std::string datum;
    std::string tolerance;
    std::string angle;     // empty: no nominal angle
    std::string zoneWidth; // empty: no zone width (circular runout only)
};

// The relation line: command word, datum, then the angle and the zone width when given, and the
// tolerance (",T0.0" when none was typed). Error 13 for an entry that is not a number (the total
// runout's angle, written as typed, must also look as the numeric box types it), 6 for one beyond a
// Double.
std::string RunoutLine(const RunoutKind& kind, const RunoutEntries& entries);

} // namespace tolvane
