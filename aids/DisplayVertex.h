#pragma once

#include <cstdint>

#include "platform/assets/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/prefab/Prefab.h"
#include "platform/ui/Image.h"

namespace rw {

template <class T>
struct Reflector;
class Camera;

// A designer's vertex picker. Before its first frame it marks every vertex of the meshes on the direct children of
// `parentModel` with a copy of `vertexSphere`, named after the template and a counter per mesh ("VertexSphere_0",
// ...) and tagged "VertexSphere". Then, while the pointer rests on one of those spheres (and not on the UI), it
// shows the cross over it and keeps its world position in `pos`: the exact joints of a road piece, for instance.
class DisplayVertex : public Component {
public:
    static constexpr const char* SphereTag = "VertexSphere";

    // The world position of the last sphere picked.
    Vector3 pos;
    // Its direct children carry the meshes whose vertices are marked. Set per scene.
    Ref<SceneObject> parentModel;
    // A screen-space image used as the cross marker. Set per scene.
    Ref<SceneObject> crossImageObject;
    // The marker sphere; it carries a sphere collider. Set per scene.
    AssetRef<Prefab> vertexSphere;
    // Picking on or off.
    bool isSnapOn = true;
    // The spheres' radius is the main camera's orthographic size over this. Fixed.
    float sphereToScreenRatio = 25.0f;
    // The cross is the screen's height in pixels over this, in whole pixels. Fixed.
    int32_t crossToScreenRatio = 25;
    // The last hit of the picking ray.
    RaycastHit raycastHit;
    // The image on crossImageObject, looked up before the first frame.
    Ref<Image> crossImage;
    // Holds all marker spheres; made before the first frame when none is set.
    Ref<SceneObject> parentVertexSphere;

protected:
    void Start() override;
    void Update() override;

private:
    friend struct Reflector<DisplayVertex>;

    // One sphere on every vertex of every mesh of the model; false (with an error) where the set-up stops it.
    bool MarkVertices();
    bool MarkMeshOf(const SceneObject& child);
    void SizeSpheres();
    void ShowCrossOver(const SceneObject& sphere, const Camera& camera);
    void SetCrossActive(bool active);
};

}  // namespace rw
