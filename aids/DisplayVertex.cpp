/*
 * Start fills parentVertexSphere with tagged marker spheres and sets their collider radius from
 * the main camera; Update casts the pointer's ray and moves the cross to the sphere it hits. The
 * tag links the two halves, since sizing and picking both pass over objects without it. The parent
 * has to exist before marking, and marking has to come before sizing, because sizing walks the
 * parent's children. Without a parentModel no spheres are made, though Update still runs.
 */
#include "aids/DisplayVertex.h"

#include <string>
#include <vector>

#include "platform/assets/Mesh.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefab/Instantiate.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInput.h"

namespace rw {

RW_REFLECT(DisplayVertex) {
    Field("pos", &DisplayVertex::pos).NotSaved();
    Field("parentModel", &DisplayVertex::parentModel).Hint("Its direct children carry the meshes to mark.");
    Field("crossImageObject", &DisplayVertex::crossImageObject);
    Field("vertexSphere", &DisplayVertex::vertexSphere);
    Field("isSnapOn", &DisplayVertex::isSnapOn);
    Field("sphereToScreenRatio", &DisplayVertex::sphereToScreenRatio).Hidden().NotSaved();
    Field("crossToScreenRatio", &DisplayVertex::crossToScreenRatio).Hidden().NotSaved();
    Field("crossImage", &DisplayVertex::crossImage).NotSaved();
    Field("parentVertexSphere", &DisplayVertex::parentVertexSphere);
}

void DisplayVertex::Start() {
    crossImage = crossImageObject ? crossImageObject->GetComponent<Image>() : nullptr;
    if (!parentModel) {
        return;
    }
    if (!parentVertexSphere) {
        parentVertexSphere = scene()->CreateObject("VertexSpheres");
    }
    // The result is not needed here: when marking stops early, the spheres made so far stay and
    // are still sized.
    MarkVertices();
    SizeSpheres();
}

bool DisplayVertex::MarkVertices() {
    if (!vertexSphere) {
        Log::Error("DisplayVertex on '" + gameObject().Path() + "' has no vertexSphere to mark the vertices with.");
        return false;
    }
    // A snapshot: the spheres may be made under the model itself.
    std::vector<Ref<SceneObject>> children;
    for (size_t i = 0; i < parentModel->ChildCount(); ++i) {
        children.emplace_back(parentModel->Child(i));
    }
    for (const Ref<SceneObject>& child : children) {
        // The first child that cannot be marked ends the loop, so those after it get no spheres; a
        // reference that has become empty is merely skipped.
        if (child && !MarkMeshOf(*child)) {
            return false;
        }
    }
    return true;
}

bool DisplayVertex::MarkMeshOf(const SceneObject& child) {
    const MeshRenderer* renderer = child.GetComponent<MeshRenderer>();
    if (renderer == nullptr || !renderer->mesh) {
        Log::Error("DisplayVertex on '" + gameObject().Path() + "': '" + child.Path() +
                   "' carries no mesh; its vertices and those of the children after it are not marked.");
        return false;
    }
    int32_t counter = 0;
    for (const Vector3& vertex : renderer->mesh->vertices) {
        SceneObject* sphere = Instantiate(*vertexSphere, parentVertexSphere.Get());
        if (sphere == nullptr) {
            return false;
        }
        // Mesh vertices are in the child's local space, so its transform takes them to world
        // space; the sphere itself stays unrotated.
        sphere->transform().SetPositionAndRotation(child.transform().TransformPoint(vertex), Quaternion::Identity());
        // Numbering restarts for each mesh, so spheres of different children can share a name.
        sphere->name += "_" + std::to_string(counter++);
        sphere->tag = SphereTag;
    }
    return true;
}

void DisplayVertex::SizeSpheres() {
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    // An orthographic size of 5 over a ratio of 25 gives a radius of 0.2. It is worked out once,
    // at start, so a later zoom does not change it.
    const float radius = camera->orthographicSize / sphereToScreenRatio;
    for (size_t i = 0; i < parentVertexSphere->ChildCount(); ++i) {
        SceneObject* sphere = parentVertexSphere->Child(i);
        // The parent can be a scene object with other children, whose colliders must keep their
        // own size.
        if (!sphere->CompareTag(SphereTag)) {
            continue;
        }
        if (auto* collider = sphere->GetComponent<SphereCollider>()) {
            collider->SetRadius(radius);
        }
    }
}

void DisplayVertex::Update() {
    Scene& here = *scene();
    // Returning here leaves the cross and pos as the last picking frame set them.
    if (!isSnapOn || here.System<UiInput>().IsPointerOverUi()) {
        return;
    }
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(here.System<Input>().pointerPosition(), Screen::Size());
    const bool hit = Physics::Raycast(ray, raycastHit);
    const SceneObject* sphere = hit ? raycastHit.gameObject.Get() : nullptr;
    if (sphere == nullptr || !sphere->CompareTag(SphereTag)) {
        SetCrossActive(false);
        return;
    }
    ShowCrossOver(*sphere, *camera);
}

void DisplayVertex::ShowCrossOver(const SceneObject& sphere, const Camera& camera) {
    pos = sphere.transform().position();
    SetCrossActive(true);
    RectTransform* cross = crossImage ? crossImage->rectTransform() : nullptr;
    if (cross == nullptr) {
        return;
    }
    // The cross is placed and sized in screen pixels, whatever the canvas's scale, so it covers the sphere on any
    // screen: 76 pixels on one 1920 high.
    const Vector3 screen = camera.WorldToScreenPoint(pos, Screen::Size());
    const SceneObject* parent = cross->gameObject().parent();
    // Supplies the origin and scale that turn screen pixels into the parent's units; a cross
    // without a parent is measured against the screen.
    const RectLayout layout = parent != nullptr ? RectLayout::Of(*parent) : RectLayout::ForScreen();
    if (layout.Collapsed()) {
        return;
    }
    // Divided before the conversion to float, so a height of 1080 gives 43 pixels, not 43.2.
    const float pixels = static_cast<float>(Screen::height() / crossToScreenRatio);
    // A screen x of 600 with an origin of 100 and a scale of 2 becomes a local x of 250.
    cross->SetLocalPosition(
        Vector2((screen.x - layout.origin.x) / layout.scale.x, (screen.y - layout.origin.y) / layout.scale.y));
    // Dividing by the scale cancels it out: 76 pixels at a scale of 2 take 38 units.
    cross->sizeDelta = Vector2(pixels / layout.scale.x, pixels / layout.scale.y);
}

void DisplayVertex::SetCrossActive(bool active) {
    if (crossImageObject) {
        crossImageObject->SetActive(active);
    }
}

}  // namespace rw
