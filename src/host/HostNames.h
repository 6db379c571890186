#pragma once

#include <string_view>

// The ProgIDs of the host's components and the member names they answer. The typed wrappers of this
// folder and the simulated host both take the names from here, so each name is spelt exactly once.
namespace tolvane::host {

namespace progid {
inline constexpr std::string_view CoreData = "VokCoreData.VokCoreData";
inline constexpr std::string_view FeatureLibrary = "DRALLibrary.DRALLibrary";
inline constexpr std::string_view ContextServer = "Varnexa.Application";
} // namespace progid

// Members of the host context object handed to an agent.
namespace context {
inline constexpr std::string_view Language = "Language";
inline constexpr std::string_view SessionProperty = "SessionProperty";
inline constexpr std::string_view CommandPost = "CommandPost";
inline constexpr std::string_view AgentComplete = "AgentComplete";
inline constexpr std::string_view InstructionAccumulator = "InstructionAccumulator";
inline constexpr std::string_view CommonDataProcess = "CommonDataProcess";
inline constexpr std::string_view CommonDataHandle = "CommonDataHandle";
inline constexpr std::string_view FeatureQuery = "FeatureQuery";
inline constexpr std::string_view FeatureGetLast = "FeatureGetLast";
inline constexpr std::string_view HostVokVersion = "HostVokVersion";
inline constexpr std::string_view ProgramInformationFile = "ProgramInformationFile";
inline constexpr std::string_view UserKey = "UserKey";
// Session property names.
inline constexpr std::string_view TouchScreen = "TOUCHSCREEN";
inline constexpr std::string_view LargeFormat = "LARGEFORMAT";
} // namespace context

namespace coredata {
inline constexpr std::string_view Initialize = "Initialize";
inline constexpr std::string_view S0 = "S0";
inline constexpr std::string_view S1D = "S1D";
inline constexpr std::string_view S4 = "S4";
inline constexpr std::string_view S6A = "S6A";
inline constexpr std::string_view Results = "s";
inline constexpr std::string_view Axis = "s1";
inline constexpr std::string_view LimitTolerancing = "LimitTolerancing";
inline constexpr std::string_view MMCTolerancing = "MMCTolerancing";
} // namespace coredata

namespace featurelibrary {
inline constexpr std::string_view Initialize = "Initialize";
inline constexpr std::string_view AutoMode = "AutoMode";
inline constexpr std::string_view TeachMode = "TeachMode";
inline constexpr std::string_view TypeIsStepCylinder = "TypeIsStepCylinder";
inline constexpr std::string_view GetFirstPosition = "GetFirstPosition";
inline constexpr std::string_view GetThirdPosition = "GetThirdPosition";
inline constexpr std::string_view GetDirectionVector = "GetDirectionVector";
inline constexpr std::string_view Diameter = "Diameter";
inline constexpr std::string_view Diameter2 = "Diameter2";
inline constexpr std::string_view Offset = "Offset";
inline constexpr std::string_view ActivePlane = "ActivePlane";
} // namespace featurelibrary

namespace contextserver {
inline constexpr std::string_view GetContext = "GetContext";
// The machine's contexts, asked for in this order.
inline constexpr std::string_view OnlineContext = "Brinlo\\Online";
inline constexpr std::string_view OfflineContext = "Brinlo\\Offline";
} // namespace contextserver

} // namespace tolvane::host
