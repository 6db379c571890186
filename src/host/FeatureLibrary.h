#pragma once

#include <string>
#include <string_view>

#include "automation/Variant.h"

namespace tolvane::host {

// Typed calls on the host's feature library: the nominal values of the current feature.
class FeatureLibrary {
public:
    explicit FeatureLibrary(ObjectRef library) : mLibrary(std::move(library)) {}
    // Creates the component by its ProgID (error 429 when the host does not offer it).
    static FeatureLibrary Create();

    const ObjectRef& Object() const noexcept { return mLibrary; }

    bool Initialize() const;
    bool AutoMode() const;
    bool TeachMode() const;
    bool TypeIsStepCylinder() const;
    // The host fills the three values (by reference).
    void GetFirstPosition(double& x, double& y, double& z) const;
    void GetThirdPosition(double& x, double& y, double& z) const;
    void GetDirectionVector(double& i, double& j, double& k) const;
    double Diameter() const;
    double Diameter2() const;
    double Offset() const;
    // "XY", "YZ" or "ZX".
    std::string ActivePlane() const;

private:
    void GetTriple(std::string_view member, double& a, double& b, double& c) const;

    ObjectRef mLibrary;
};

} // namespace tolvane::host
