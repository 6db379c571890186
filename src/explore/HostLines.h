#pragma once

#include <string>

// The host's command lines as the oracle tells them apart.
namespace tolvane::explore {

// The line's mnemonic: what stands before the first blank.
inline std::string Command(const std::string& line) {
    return line.substr(0, line.find(' '));
}

// The lines the report returns after OK or Repeat, which the relation sends after its own.
inline bool IsReturnedLine(const std::string& line) {
    const std::string command = Command(line);
    return command == "SF" || command == "DV" || command == "ID" || command == "RP";
}

// The report's own lines while it is open, and a measurement the select feature dialog asks for.
inline bool IsReportOrMeasureLine(const std::string& line) {
    const std::string command = Command(line);
    return command == "DT" || command == "FM" || command == "AG";
}

} // namespace tolvane::explore
