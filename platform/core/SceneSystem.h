#pragma once

namespace rw {

// A module that takes part in a scene's frame (physics, tweens, rendering). A scene makes one of each kind on
// first use and calls them in the order they were made.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;

    // After every fixed-step callback of one step: physics steps and reports its triggers here.
    virtual void FixedStep(float deltaSeconds) { (void)deltaSeconds; }
    // After the routines of a frame: tweens advance here.
    virtual void Animate() {}
    // After the after-update callbacks, in windowed runs.
    virtual void Render() {}
};

}  // namespace rw
