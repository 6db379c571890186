#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/SafeArray.h"
#include "automation/Variant.h"

namespace tolvane::host {

// Typed calls on the host's context object. Errors raised by the host pass through unchanged; a
// wrapper around no object raises error 91 at its first call.
class HostContext {
public:
    explicit HostContext(ObjectRef context) : mContext(std::move(context)) {}

    const ObjectRef& Object() const noexcept { return mContext; }

    // The user-interface LCID.
    int32_t Language() const;
    // "TOUCHSCREEN" or "LARGEFORMAT": the host's value as it comes (it may be Null).
    Variant SessionProperty(std::string_view name) const;
    // Posts a command line; the host runs it later. The host's number is returned as a Long.
    int32_t CommandPost(const Variant& line, bool acknowledge, bool errorCheck) const;
    // The same with the acknowledge flag by reference, as the host may change it.
    int32_t CommandPost(const Variant& line, Variant& acknowledge, bool errorCheck) const;
    void AgentComplete(bool value) const;
    // Hands the accumulated instruction array to the host for recording.
    void SetInstructionAccumulator(const Variant& accumulator) const;
    // Opaque values for the core data's Initialize.
    Variant CommonDataProcess() const;
    Variant CommonDataHandle() const;
    // Fills `table` with the features whose type is in `legalTypes` (row 0 names, row 1 type codes,
    // one column per feature) and returns their count. The host's changes to the list are not kept.
    int16_t FeatureQuery(const SafeArray& legalTypes, Variant& table) const;
    // Fills `feature` with the last feature of a legal type (element 0 name, element 1 type code).
    bool FeatureGetLast(const SafeArray& legalTypes, Variant& feature) const;
    std::string HostVokVersion() const;
    std::string ProgramInformationFile() const;
    std::string UserKey() const;

private:
    ObjectRef mContext;
};

} // namespace tolvane::host
