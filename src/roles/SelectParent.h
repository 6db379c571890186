#pragma once

#include <cstdint>
#include <string>

#include "automation/Variant.h"

namespace tolvane {

namespace forms {
class Form;
}
class DialogAgent;

// The parent of a select feature dialog: the relation dialog whose slot is being filled. The select
// dialog lists the parent's feature query, measures through the parent's agent and hands the chosen
// feature back through SetFeature.
class SelectParent {
public:
    // The agent that opened the parent; nullptr once the parent has let it go.
    virtual DialogAgent* Agent() const = 0;
    // The last feature query: its count and its cells (iFeature 0 name, 1 type code; iIndex column).
    virtual int16_t FeatureCount() const = 0;
    virtual Variant Feature(int16_t iFeature, int16_t iIndex) const = 0;
    virtual void RefreshFeatureQuery() = 0;
    // The initialised core data, or nothing (the parent has told the operator why).
    virtual ObjectRef VOK() = 0;
    // Fills `vFeature` with the host's last feature of a type the parent accepts (element 0 name,
    // element 1 type code); false when there is none.
    virtual bool GetLastFeature(Variant& vFeature) = 0;
    virtual void SetFeature(const std::string& sName, int16_t iType) = 0;
    // The parent's window: the owner of what the select dialog opens.
    virtual forms::Form& OwnerWindow() = 0;

protected:
    ~SelectParent() = default;
};

} // namespace tolvane
