/*
 * Typed calls on the host context object, each forwarding a member name from HostNames to the
 * wrapped automation object and converting the answer. Members with by-reference parameters build
 * an argument array, invoke the method, then move the changed element back to the caller, so the
 * host's edits reach them.
 */
#include "host/HostContext.h"

#include "automation/Conversions.h"
#include "host/HostNames.h"

namespace tolvane::host {

int32_t HostContext::Language() const {
    return CLng(mContext->Get(context::Language));
}

Variant HostContext::SessionProperty(std::string_view name) const {
    return mContext->Get(context::SessionProperty, name);
}

int32_t HostContext::CommandPost(const Variant& line, bool acknowledge, bool errorCheck) const {
    Variant ack(acknowledge);
    // The Boolean is boxed into a local Variant so the by-reference overload can be shared;
    // whatever the host writes back into it is dropped.
    return CommandPost(line, ack, errorCheck);
}

int32_t HostContext::CommandPost(const Variant& line, Variant& acknowledge, bool errorCheck) const {
    Variant args[] = {line, acknowledge, Variant(errorCheck)};
    // The conversion runs before the flag is written back, so a failing CLng leaves the caller's
    // acknowledge unchanged.
    const int32_t number = CLng(mContext->Invoke(context::CommandPost, InvokeKind::Method, args));
    acknowledge = std::move(args[1]);
    return number;
}

void HostContext::AgentComplete(bool value) const {
    mContext->Call(context::AgentComplete, value);
}

void HostContext::SetInstructionAccumulator(const Variant& accumulator) const {
    mContext->Put(context::InstructionAccumulator, accumulator);
}

Variant HostContext::CommonDataProcess() const {
    return mContext->Get(context::CommonDataProcess);
}

Variant HostContext::CommonDataHandle() const {
    return mContext->Get(context::CommonDataHandle);
}

int16_t HostContext::FeatureQuery(const SafeArray& legalTypes, Variant& table) const {
    // A copy, so that a failing host call leaves the caller's table as it was.
    Variant args[] = {Variant(legalTypes), table};
    const Variant count = mContext->Invoke(context::FeatureQuery, InvokeKind::Method, args);
    table = std::move(args[1]);
    return CInt(count);
}

bool HostContext::FeatureGetLast(const SafeArray& legalTypes, Variant& feature) const {
    Variant args[] = {Variant(legalTypes), feature};
    const Variant found = mContext->Invoke(context::FeatureGetLast, InvokeKind::Method, args);
    // The feature is written back before the Boolean conversion, so it holds the host's value even
    // when CBool then fails. FeatureQuery orders its steps the same way.
    feature = std::move(args[1]);
    return CBool(found);
}

std::string HostContext::HostVokVersion() const {
    return CStr(mContext->Get(context::HostVokVersion));
}

std::string HostContext::ProgramInformationFile() const {
    return CStr(mContext->Get(context::ProgramInformationFile));
}

std::string HostContext::UserKey() const {
    return CStr(mContext->Get(context::UserKey));
}

} // namespace tolvane::host
