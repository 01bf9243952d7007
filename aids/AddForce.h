#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody.h"

namespace rw {

class Collider;

// A kick zone: whenever a collider whose object is tagged "Player" enters this object's trigger volume, `rb` gets
// `forceAmount` of velocity along the world X axis (a velocity change, whatever its mass). The body kicked need
// not be the one that entered. Leaving the volume does nothing.
class AddForce : public Component {
public:
    // Units per second added along world X. Set per scene.
    float forceAmount = 0.0f;
    // The body that is kicked. Set per scene.
    Ref<RigidBody> rb;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rw
