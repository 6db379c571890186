#pragma once

#include <string>
#include <vector>

#include "forms/Form.h"

namespace tolvane::forms {

// A typed view of a control array of a form, used like the array itself: optViewingPlane(2).
// Error 9 for an index that does not exist.
template <class T> class ControlArray {
public:
    ControlArray(Form& form, std::string name) : mForm(&form), mName(std::move(name)) {}

    // Creates element `index` in the design phase.
    T& Add(int16_t index, Control* container = nullptr) { return mForm->Add<T>(mName, index, container); }

    T& operator()(int16_t index) const { return mForm->Get<T>(mName, index); }
    bool Exists(int16_t index) const { return mForm->FindControl(mName, index) != nullptr; }
    std::vector<int16_t> Indexes() const { return mForm->ArrayIndexes(mName); }
    int16_t LBound() const { return Bound(true); }
    int16_t UBound() const { return Bound(false); }
    int32_t Count() const { return static_cast<int32_t>(Indexes().size()); }
    // Loads a new element as a copy of the lowest one (hidden).
    T& Load(int16_t index) {
        mForm->LoadArrayElement(mName, index);
        return (*this)(index);
    }
    void Unload(int16_t index) { mForm->UnloadArrayElement(mName, index); }
    const std::string& Name() const noexcept { return mName; }

private:
    int16_t Bound(bool lower) const {
        const std::vector<int16_t> indexes = Indexes();
        if (indexes.empty())
            Raise(err::SubscriptOutOfRange, "Forms", "The control array " + mName + " has no elements");
        return lower ? indexes.front() : indexes.back();
    }

    Form* mForm;
    std::string mName;
};

} // namespace tolvane::forms
