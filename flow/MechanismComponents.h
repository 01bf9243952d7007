#pragma once

#include <cstddef>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/DataAsset.h"
#include "platform/prefab/Prefab.h"

namespace rw {

class Mechanisms;

// The designers' palette of mechanism pieces. Each entry is a piece template whose root carries its mechanism
// (and its MechanismComponent, for the joints).
class MechanismComponents : public DataAsset {
public:
    std::vector<AssetRef<Prefab>> listMechanismComponents;

    // The mechanism of entry `index`; nullptr past the end, for an empty entry or a root without one.
    const Mechanisms* Mechanism(size_t index) const;
};

}  // namespace rw
