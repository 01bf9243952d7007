#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/splines/Spline.h"

namespace rw {

template <class T>
struct Reflector;

// The root of a level template: which level it is and where the car starts.
class Level : public Component {
public:
    // The level's number in decimal digits; 54 or more marks the last level.
    std::string levelID;

    // The car starts at position 0 of this spline, moving forward.
    Spline* GetFirstSpline() const { return firstSpline.Get(); }

private:
    friend struct Reflector<Level>;
    Ref<Spline> firstSpline;
};

}  // namespace rw
