/*
 * Typed calls on the host's feature library, created through the component hook so a decorating
 * scope can intercept it. Scalar properties are read and converted directly. The position and
 * direction queries share GetTriple, which passes the caller's current values as arguments and
 * copies the host's filled-in values back.
 */
#include "host/FeatureLibrary.h"

#include "automation/Conversions.h"
#include "host/ComponentHook.h"
#include "host/HostNames.h"

namespace tolvane::host {

FeatureLibrary FeatureLibrary::Create() {
    return FeatureLibrary(CreateComponent(progid::FeatureLibrary));
}

bool FeatureLibrary::Initialize() const {
    return CBool(mLibrary->Call(featurelibrary::Initialize));
}

bool FeatureLibrary::AutoMode() const {
    return CBool(mLibrary->Get(featurelibrary::AutoMode));
}

bool FeatureLibrary::TeachMode() const {
    return CBool(mLibrary->Get(featurelibrary::TeachMode));
}

bool FeatureLibrary::TypeIsStepCylinder() const {
    return CBool(mLibrary->Get(featurelibrary::TypeIsStepCylinder));
}

void FeatureLibrary::GetTriple(std::string_view member, double& a, double& b, double& c) const {
    // The arguments start with the caller's values; Invoke writes the host's answers back into
    // this array.
    Variant args[] = {Variant(a), Variant(b), Variant(c)};
    // A raising call leaves a, b and c untouched too, since they are only written after it.
    mLibrary->Invoke(member, InvokeKind::Method, args);
    // Converted before any is stored, so that a failing conversion leaves all three unchanged.
    const double x = CDbl(args[0]);
    const double y = CDbl(args[1]);
    const double z = CDbl(args[2]);
    a = x;
    b = y;
    c = z;
}

void FeatureLibrary::GetFirstPosition(double& x, double& y, double& z) const {
    GetTriple(featurelibrary::GetFirstPosition, x, y, z);
}

void FeatureLibrary::GetThirdPosition(double& x, double& y, double& z) const {
    GetTriple(featurelibrary::GetThirdPosition, x, y, z);
}

void FeatureLibrary::GetDirectionVector(double& i, double& j, double& k) const {
    GetTriple(featurelibrary::GetDirectionVector, i, j, k);
}

double FeatureLibrary::Diameter() const {
    return CDbl(mLibrary->Get(featurelibrary::Diameter));
}

double FeatureLibrary::Diameter2() const {
    return CDbl(mLibrary->Get(featurelibrary::Diameter2));
}

double FeatureLibrary::Offset() const {
    return CDbl(mLibrary->Get(featurelibrary::Offset));
}

std::string FeatureLibrary::ActivePlane() const {
    return CStr(mLibrary->Get(featurelibrary::ActivePlane));
}

} // namespace tolvane::host
