#pragma once

#include <cstdint>
#include <string>

#include "automation/Variant.h"

namespace tolvane::host {

// Typed calls on the host's core-data object, which mirrors the host's results of the last line.
class CoreData {
public:
    explicit CoreData(ObjectRef coreData) : mCoreData(std::move(coreData)) {}
    // Creates the component by its ProgID (error 429 when the host does not offer it).
    static CoreData Create();

    const ObjectRef& Object() const noexcept { return mCoreData; }

    // Attaches to the host with the context's CommonDataProcess and CommonDataHandle values.
    bool Initialize(const Variant& process, const Variant& handle) const;
    // Status of the last executed line: 0 success.
    int32_t S0() const;
    // Name of the host's current feature.
    std::string S1D() const;
    // Feature type code of the last result.
    int16_t S4() const;
    // 0: last sequence number used; 1: decimals of linear values; 2: decimals of angular values.
    int32_t S6A(int16_t index) const;
    // Result array: DA row 0..17, value kind 0..5.
    double s(int16_t row, int16_t kind) const;
    void SetS(int16_t row, int16_t kind, double value) const;
    // Axis code (2, 3 or 4) of the current feature.
    int16_t s1() const;
    bool LimitTolerancing() const;
    bool MMCTolerancing() const;

private:
    ObjectRef mCoreData;
};

} // namespace tolvane::host
