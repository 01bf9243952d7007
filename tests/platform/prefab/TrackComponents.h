#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Material.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace rw::test {

// Small stand-ins for the game's track components: enough fields of each kind to show what prefab files, copies
// and overrides do with them.
class TrackSpline : public Component {
public:
    float length = 10.0f;
    std::vector<Vector3> points;
};

class TrackPiece : public Component {
public:
    Ref<TrackSpline> spline;
    Ref<TrackSpline> nextSpline;
    Ref<Transform> exit;
    int32_t In = 0;
    int32_t Out = 0;
};

class TrackMechanism : public Component {
public:
    enum class MechanismColor : int32_t { None = 0, Blue = 1, Red = 2, Yellow = 3 };

    MechanismColor mechanismColor = MechanismColor::None;
    // Run-time state: never in files, never copied.
    bool isTweening = false;
};

class TrackLift : public TrackMechanism {
public:
    float height = 2.0f;
    Ref<SceneObject> platform;
    AssetRef<Material> paint;
};

class TrackLevel : public Component {
public:
    std::string levelID;
    Ref<TrackSpline> firstSpline;
    std::vector<Ref<TrackPiece>> pieces;
};

// Writes "label.Awake" and "label.OnEnable" to `calls` as the scene runs it.
class LifecycleProbe : public Component {
public:
    std::string label;
    static std::vector<std::string> calls;

protected:
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
};

}  // namespace rw::test
