/*
 * Implements the feature-library component as a table of members. Each member locks the host
 * through Host() and reports a value from the world's featureLibrary section; Initialize returns
 * the configured flag and does no setup. The two position methods and the direction method write
 * x, y and z into their by-reference arguments through Fill, then return an empty Variant.
 */
#include "sim/SimFeatureLibrary.h"

#include "host/HostNames.h"
#include "sim/SimErrors.h"

namespace tolvane::sim {

namespace {

namespace names = host::featurelibrary;
constexpr auto Getter = InvokeKind::PropertyGet;

// Fills the three by-reference arguments.
Variant Fill(Args a, const Triple& values) {
    // Writes values[i] into a[i] for i = 0, 1, 2; the member entries that call this declare three
    // arguments, one for each value.
    for (size_t i = 0; i < values.size(); ++i)
        a[i] = Variant(values[i]);
    return Variant();
}

} // namespace

std::shared_ptr<HostState> SimFeatureLibrary::Host() const {
    // Raises Disconnected once the host is gone; there is no attach step as in core data, because
    // the host is fixed when the factory builds the object.
    return LockHost(mHost, Source);
}

std::span<const Member<SimFeatureLibrary>> SimFeatureLibrary::Members() {
    using L = SimFeatureLibrary;
    static const Member<L> members[] = {
        {names::Initialize, InvokeKind::Method, 0, 0,
         [](L& l, Args) { return Variant(l.Host()->world.featureLibrary.initialize); }},
        {names::AutoMode, Getter, 0, 0,
         [](L& l, Args) { return Variant(l.Host()->world.featureLibrary.autoMode); }},
        {names::TeachMode, Getter, 0, 0,
         [](L& l, Args) { return Variant(l.Host()->world.featureLibrary.teachMode); }},
        {names::TypeIsStepCylinder, Getter, 0, 0,
         [](L& l, Args) { return Variant(l.Host()->world.featureLibrary.typeIsStepCylinder); }},
        {names::GetFirstPosition, InvokeKind::Method, 3, 3,
         [](L& l, Args a) { return Fill(a, l.Host()->world.featureLibrary.firstPosition); }},
        {names::GetThirdPosition, InvokeKind::Method, 3, 3,
         [](L& l, Args a) { return Fill(a, l.Host()->world.featureLibrary.thirdPosition); }},
        {names::GetDirectionVector, InvokeKind::Method, 3, 3,
         [](L& l, Args a) { return Fill(a, l.Host()->world.featureLibrary.direction); }},
        {names::Diameter, Getter, 0, 0,
         [](L& l, Args) { return Variant(l.Host()->world.featureLibrary.diameter); }},
        {names::Diameter2, Getter, 0, 0,
         [](L& l, Args) { return Variant(l.Host()->world.featureLibrary.diameter2); }},
        {names::Offset, Getter, 0, 0,
         [](L& l, Args) { return Variant(l.Host()->world.featureLibrary.offset); }},
        {names::ActivePlane, Getter, 0, 0,
         [](L& l, Args) { return Variant(l.Host()->world.featureLibrary.activePlane); }},
    };
    return members;
}

} // namespace tolvane::sim
