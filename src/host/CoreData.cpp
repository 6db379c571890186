/*
 * Typed property reads and method calls on the host's core-data component, created through the
 * component hook. Each member forwards a name from HostNames to the automation object and converts
 * the Variant answer with the matching conversion (CLng, CStr, CInt, CDbl or CBool).
 */
#include "host/CoreData.h"

#include "automation/Conversions.h"
#include "host/ComponentHook.h"
#include "host/HostNames.h"

namespace tolvane::host {

CoreData CoreData::Create() {
    return CoreData(CreateComponent(progid::CoreData));
}

bool CoreData::Initialize(const Variant& process, const Variant& handle) const {
    Variant args[] = {process, handle};
    return CBool(mCoreData->Invoke(coredata::Initialize, InvokeKind::Method, args));
}

int32_t CoreData::S0() const {
    return CLng(mCoreData->Get(coredata::S0));
}

std::string CoreData::S1D() const {
    return CStr(mCoreData->Get(coredata::S1D));
}

int16_t CoreData::S4() const {
    return CInt(mCoreData->Get(coredata::S4));
}

int32_t CoreData::S6A(int16_t index) const {
    return CLng(mCoreData->Get(coredata::S6A, index));
}

double CoreData::s(int16_t row, int16_t kind) const {
    // Indexed property read with row before kind, so s(3, 0) asks the host for its s property at
    // (3, 0).
    return CDbl(mCoreData->Get(coredata::Results, row, kind));
}

void CoreData::SetS(int16_t row, int16_t kind, double value) const {
    // A property put takes the indices first and the new value last, so SetS(3, 0, 1.5) passes (3,
    // 0, 1.5).
    Variant args[] = {Variant(row), Variant(kind), Variant(value)};
    mCoreData->Invoke(coredata::Results, InvokeKind::PropertyPut, args);
}

int16_t CoreData::s1() const {
    return CInt(mCoreData->Get(coredata::Axis));
}

bool CoreData::LimitTolerancing() const {
    return CBool(mCoreData->Get(coredata::LimitTolerancing));
}

bool CoreData::MMCTolerancing() const {
    return CBool(mCoreData->Get(coredata::MMCTolerancing));
}

} // namespace tolvane::host
