#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace rw {

template <class T>
struct Reflector;

// Where a road piece is entered and left, for the road aligner: the world positions of the piece's first two child
// objects (its entry and exit markers), taken once before the first frame.
class IOPosition : public Component {
public:
    Vector3 inPosition;
    Vector3 outPosition;

protected:
    void Start() override;

private:
    friend struct Reflector<IOPosition>;
};

}  // namespace rw
