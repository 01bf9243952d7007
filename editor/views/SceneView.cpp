/*
 * Shows the edited document in 3D through a private scene that holds a camera, a light and an
 * instantiated copy of the prefab. Update refreshes that copy when the document or its revision
 * changes, then offers the pointer to the drag handle before orbiting and picking, and places the
 * camera last for Render to use. Copy and document are matched by ObjectAddress: a hit on the copy
 * becomes a selection in the document, and a drag moves only the copy until the release turns it
 * into one document edit. The screen conversions depend on the drawable size and scale Update
 * stores first.
 */
#include "editor/views/SceneView.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "editor/model/DocumentEditor.h"
#include "editor/model/ObjectAddress.h"
#include "editor/views/EditorStatus.h"
#include "flow/LevelComponent.h"
#include "platform/assets/Mesh.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/EngineAccess.h"
#include "platform/prefab/Instantiate.h"
#include "platform/prefab/Prefab.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/splines/Spline.h"

namespace rw {

namespace {

constexpr float Degrees = 57.29577951308232f;
const ImU32 AxisColors[3] = {IM_COL32(235, 70, 60, 255), IM_COL32(90, 210, 80, 255), IM_COL32(70, 130, 245, 255)};
// In world units, so the arrows shrink on screen as the camera backs away; the turn ring, by
// contrast, has a fixed size on screen.
constexpr float HandleLength = 4.0f;

// Slab test: each axis narrows the stretch of the ray that lies inside the box, and an empty
// stretch is a miss. From the origin along +z, a box from (-1, -1, 4) to (1, 1, 6) gives near = 4.
// Because enter starts at 0, a box behind the ray misses and a ray starting inside gives 0. near
// is written only on a hit.
bool HitBox(const Vector3& origin, const Vector3& direction, const Vector3& low, const Vector3& high, float& near) {
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = axis == 0 ? origin.x : (axis == 1 ? origin.y : origin.z);
        const float d = axis == 0 ? direction.x : (axis == 1 ? direction.y : direction.z);
        const float lo = axis == 0 ? low.x : (axis == 1 ? low.y : low.z);
        const float hi = axis == 0 ? high.x : (axis == 1 ? high.y : high.z);
        // A ray parallel to this pair of planes can't be divided by d; it stays between them for
        // its whole length or never enters, so the origin alone decides.
        if (std::abs(d) < 1e-8f) {
            if (o < lo || o > hi) {
                return false;
            }
            continue;
        }
        float a = (lo - o) / d;
        float b = (hi - o) / d;
        // A negative direction meets the high plane first; the swap keeps a as the entry and b as
        // the exit.
        if (a > b) {
            std::swap(a, b);
        }
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) {
            return false;
        }
    }
    near = enter;
    return true;
}

// Depth-first search for the closest hit, carried through best and bestDistance, which the caller
// seeds with null and the largest float. An inactive object ends the search of its whole branch.
// The test is against the world-aligned box around the mesh, not its triangles, so a click beside
// a slanted mesh can still hit it. On equal distances the object visited first stays.
void Nearest(SceneObject& object, const Ray& ray, SceneObject*& best, float& bestDistance) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (auto* renderer = object.GetComponent<MeshRenderer>(); renderer != nullptr && renderer->mesh) {
        // The box starts inside out so that the first vertex sets both corners. A mesh without
        // vertices leaves it that way, which is why emptiness is checked before HitBox.
        Vector3 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::max());
        Vector3 high = -low;
        for (const Vector3& vertex : renderer->mesh->vertices) {
            const Vector3 world = object.transform().TransformPoint(vertex);
            low = Vector3(std::min(low.x, world.x), std::min(low.y, world.y), std::min(low.z, world.z));
            high = Vector3(std::max(high.x, world.x), std::max(high.y, world.y), std::max(high.z, world.z));
        }
        float distance = 0.0f;
        if (!renderer->mesh->vertices.empty() && HitBox(ray.origin, ray.direction, low, high, distance) &&
            distance < bestDistance) {
            best = &object;
            bestDistance = distance;
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Nearest(*object.Child(i), ray, best, bestDistance);
    }
}

// Projects p onto the line and clamps to the ends. For a = (0, 0), b = (10, 0) and p = (13, 4), t
// is 1.3 clamped to 1, and the distance is 5. Note that length holds the squared length; when it
// is zero, t stays 0 and the result is the distance to a.
float DistanceToSegment(const ImVec2& p, const ImVec2& a, const ImVec2& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = dx * dx + dy * dy;
    const float t = length > 0.0f ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f) : 0.0f;
    const float x = a.x + t * dx - p.x;
    const float y = a.y + t * dy - p.y;
    return std::sqrt(x * x + y * y);
}

Vector3 Axis(int axis) {
    return axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
}

}  // namespace

// The scene owns the camera object, so _camera is a plain pointer that stays good as long as
// _scene does. Rebuild destroys only the copy, never the camera or the light.
SceneView::SceneView() : _scene(std::make_unique<Scene>()) {
    SceneObject* eye = _scene->CreateObject("EditorCamera");
    eye->tag = "MainCamera";
    _camera = eye->AddComponent<Camera>();
    // Farther than the 1500 units the wheel can zoom out to, so the target stays in front of the
    // far plane.
    _camera->farClipPlane = 2000.0f;
    SceneObject* sun = _scene->CreateObject("EditorLight");
    sun->AddComponent<Light>();
    sun->transform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
}

SceneView::~SceneView() = default;

bool SceneView::Attach(Window& window, std::string& error) {
    Renderer& renderer = _scene->System<Renderer>();
    // A whole level is a few hundred metres long: the game's fog, tuned for the stretch a player sees, would hide
    // most of it from the designer.
    ScenePass::Atmosphere& atmosphere = renderer.atmosphere();
    atmosphere.fogStart = 600.0f;
    atmosphere.fogEnd = 1800.0f;
    atmosphere.shadowDistance = 250.0f;
    return renderer.Attach(window, error);
}

void SceneView::Render() {
    _scene->System<Renderer>().Render();
}

// Replaces the whole copy instead of patching it, so pointers into the old copy must not be kept
// across this call; look them up again with CopyOf.
void SceneView::Rebuild(const DocumentEditor& editor) {
    if (_copy != nullptr) {
        Destroy(_copy);
        // Destruction waits for the end of a frame, and this scene never runs one.
        internal::EngineAccess::FlushDestructions(*_scene);
        _copy = nullptr;
    }
    if (editor.prefab() != nullptr) {
        _copy = Instantiate(editor.prefab()->root(), *_scene);
    }
    // Recorded even when there is no prefab, otherwise Update would rebuild on every frame.
    _revision = editor.document().revision();
    _document = &editor.document();
}

namespace {

// What framing shows: the selection whole, or, with nothing selected, the road: the pieces that carry a spline.
// The ground and the props beside the road reach far past it and would leave the road a thread in the distance.
std::vector<const MeshRenderer*> FramedRenderers(const SceneObject& subject, bool roadOnly) {
    std::vector<const MeshRenderer*> renderers;
    const auto take = [&renderers](const SceneObject& object) {
        for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>(true)) {
            renderers.push_back(renderer);
        }
    };
    if (!roadOnly) {
        take(subject);
        return renderers;
    }
    // Only direct children of the root are considered, but a child with a spline anywhere below it
    // is taken whole.
    for (size_t i = 0; i < subject.transform().childCount(); ++i) {
        const SceneObject& child = subject.transform().GetChild(i)->gameObject();
        if (!child.GetComponentsInChildren<Spline>(true).empty()) {
            take(child);
        }
    }
    // A document without any spline falls back to everything, so there is still something to
    // frame.
    if (renderers.empty()) {
        take(subject);
    }
    return renderers;
}

}  // namespace

// Measures the document's own objects rather than the copy, and changes only the target and
// distance, so the viewing angles survive. Nothing moves until PlaceCamera runs.
void SceneView::Frame(const DocumentEditor& editor) {
    if (editor.root() == nullptr) {
        return;
    }
    const SceneObject& subject = editor.selected() != nullptr ? *editor.selected() : *editor.root();
    Vector3 low(1e9f, 1e9f, 1e9f);
    Vector3 high(-1e9f, -1e9f, -1e9f);
    bool any = false;
    for (const MeshRenderer* renderer : FramedRenderers(subject, editor.selected() == nullptr)) {
        if (!renderer->mesh) {
            continue;
        }
        for (const Vector3& vertex : renderer->mesh->vertices) {
            const Vector3 world = renderer->transform().TransformPoint(vertex);
            low = Vector3(std::min(low.x, world.x), std::min(low.y, world.y), std::min(low.z, world.z));
            high = Vector3(std::max(high.x, world.x), std::max(high.y, world.y), std::max(high.z, world.z));
            any = true;
        }
    }
    // No vertex was found, so low and high still hold their inside-out start values and can't be
    // used; look at the object's position from a fixed distance.
    if (!any) {
        _target = subject.transform().position();
        _distance = 20.0f;
        return;
    }
    _target = (low + high) * 0.5f;
    // Three quarters of the box's diagonal: a 40 by 0 by 30 box has a diagonal of 50 and gives
    // 37.5. Diagonals under 32 get the minimum of 24, so small pieces keep some surroundings in
    // view.
    _distance = std::max(24.0f, (high - low).Magnitude() * 0.75f);
}

// Backs the eye away from the target along the view direction, which keeps the target in the
// middle of the view at any angle.
void SceneView::PlaceCamera() {
    const Quaternion turn = Quaternion::Euler(Vector3(_pitch, _yaw, 0.0f));
    const Vector3 eye = _target - turn * Vector3::Forward() * _distance;
    _camera->transform().SetPositionAndRotation(eye, turn);
}

void SceneView::OrbitPanZoom() {
    ImGuiIO& io = ImGui::GetIO();
    const bool pan = ImGui::IsMouseDragging(ImGuiMouseButton_Middle) ||
                     (io.KeyShift && ImGui::IsMouseDragging(ImGuiMouseButton_Right));
    if (pan) {
        const Quaternion turn = Quaternion::Euler(Vector3(_pitch, _yaw, 0.0f));
        // Pan speed grows with distance so the scene keeps pace with the pointer at any zoom: at
        // distance 60, one point of mouse travel moves the target 0.09 units.
        const float scale = _distance * 0.0015f;
        _target = _target - turn * Vector3::Right() * (io.MouseDelta.x * scale) +
                  turn * Vector3::Up() * (io.MouseDelta.y * scale);
    } else if (ImGui::IsMouseDragging(ImGuiMouseButton_Right)) {
        _yaw += io.MouseDelta.x * 0.3f;
        // Stops one degree short of straight up or down, where yaw would only spin the picture.
        _pitch = std::clamp(_pitch + io.MouseDelta.y * 0.3f, -89.0f, 89.0f);
    }
    if (io.MouseWheel != 0.0f) {
        // Zooming multiplies instead of adding, so steps are fine up close and large far away: one
        // notch forward takes 60 to 52.8. The lower limit keeps the distance above zero, since a
        // zero distance could never grow again.
        _distance = std::clamp(_distance * std::pow(0.88f, io.MouseWheel), 2.0f, 1500.0f);
    }
}

// Example of the conversion: with a drawable 1600 pixels high and a scale of 2, a pixel height of
// 1000 becomes y = 300. Callers must check visible before using the result, because a point behind
// the camera still yields coordinates.
Vector2 SceneView::ToScreen(const Vector3& world, bool& visible) const {
    const Vector3 screen = _camera->WorldToScreenPoint(world, _drawable);
    visible = screen.z > 0.0f;
    // Pixels from the bottom left into ImGui's points from the top left.
    return {screen.x / _dpiScale, (_drawable.y - screen.y) / _dpiScale};
}

SceneObject* SceneView::Pick(const Vector2& pointer) const {
    if (_copy == nullptr) {
        return nullptr;
    }
    // The inverse of ToScreen: point y = 300 with scale 2 and a height of 1600 goes back to pixel
    // 1000. The object returned belongs to the copy, so Update translates it before selecting.
    const Vector2 pixel(pointer.x * _dpiScale, _drawable.y - pointer.y * _dpiScale);
    const Ray ray = _camera->ScreenPointToRay(pixel, _drawable);
    SceneObject* best = nullptr;
    float distance = std::numeric_limits<float>::max();
    Nearest(*_copy, ray, best, distance);
    return best;
}

// Finds the copy's counterpart by taking the original's address from the document root and
// following it from the copy's root. This works only while both trees have the same shape, and
// needs a document root, which is dereferenced unchecked. Null when there is no address or no
// copy.
SceneObject* SceneView::CopyOf(const DocumentEditor& editor, const SceneObject& original) const {
    const std::optional<ObjectAddress> address = ObjectAddress::Of(original, *editor.root());
    return address && _copy != nullptr ? address->Resolve(*_copy) : nullptr;
}

// Draws the handle and runs the whole drag: start, preview and commit. True means the handle owns
// the pointer this frame, and Update then skips orbiting and picking.
bool SceneView::DragHandle(DocumentEditor& editor, EditorStatus& status) {
    SceneObject* selected = editor.selected();
    SceneObject* shown = selected != nullptr ? CopyOf(editor, *selected) : nullptr;
    // The root gets no handle, and losing the selection or its copy abandons a drag in progress
    // without an edit.
    if (shown == nullptr || selected->parent() == nullptr) {
        _dragAxis = -1;
        return false;
    }
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const ImGuiIO& io = ImGui::GetIO();
    const Vector3 origin = selected->transform().position();
    bool visible = false;
    // The document's object stays put during a drag, so the offset is added here to keep the
    // handle on the moving copy.
    const Vector2 center = ToScreen(origin + _dragOffset, visible);
    if (!visible) {
        return false;
    }
    const ImVec2 c(center.x, center.y);
    int hovered = -1;
    if (_handle == Handle::Move) {
        for (int axis = 0; axis < 3; ++axis) {
            bool tipVisible = false;
            const Vector2 tip = ToScreen(origin + _dragOffset + Axis(axis) * HandleLength, tipVisible);
            const ImVec2 t(tip.x, tip.y);
            draw->AddLine(c, t, AxisColors[axis], 4.0f);
            draw->AddCircleFilled(t, 6.0f, AxisColors[axis]);
            // Within 8 points of an arrow counts as on it; where arrows overlap, the later axis
            // wins.
            if (DistanceToSegment(io.MousePos, c, t) < 8.0f) {
                hovered = axis;
            }
        }
    } else {
        draw->AddCircle(c, 60.0f, AxisColors[1], 48, 4.0f);
        const float dx = io.MousePos.x - c.x;
        const float dy = io.MousePos.y - c.y;
        // The ring can be grabbed between 50 and 70 points from its center.
        if (std::abs(std::sqrt(dx * dx + dy * dy) - 60.0f) < 10.0f) {
            hovered = 3;
        }
    }
    if (_dragAxis < 0 && hovered >= 0 && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        _dragAxis = hovered;
        _dragOffset = Vector3::Zero();
        _dragTurn = 0.0f;
    }
    if (_dragAxis < 0) {
        return false;
    }
    if (_dragAxis < 3) {
        bool tipVisible = false;
        const Vector2 tip = ToScreen(origin + Axis(_dragAxis) * HandleLength, tipVisible);
        const Vector2 start = ToScreen(origin, visible);
        const Vector2 along(tip.x - start.x, tip.y - start.y);
        // Converts mouse travel into world travel along the axis. If the 4-unit arrow spans 80
        // points, moving 20 points along it gives 20 * 4 / 80 = 1 unit. The minimum of one point
        // avoids dividing by zero when the axis points straight at the viewer.
        const float pixels = std::max(1.0f, std::sqrt(along.x * along.x + along.y * along.y));
        const float moved = (io.MouseDelta.x * along.x + io.MouseDelta.y * along.y) / pixels;
        _dragOffset = _dragOffset + Axis(_dragAxis) * (moved * HandleLength / pixels);
        shown->transform().SetPosition(origin + _dragOffset);
    } else {
        _dragTurn += io.MouseDelta.x * 0.5f;
        // Multiplying on the left turns the copy about the world's vertical axis. It starts from
        // the document's rotation each frame, so _dragTurn is the whole turn so far, at half a
        // degree per point.
        shown->transform().SetRotation(Quaternion::Euler(Vector3(0.0f, _dragTurn, 0.0f)) *
                                       selected->transform().rotation());
    }
    if (!ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
        return true;
    }
    // One edit for the whole drag, in whole hundredths and degrees so files read cleanly.
    Transform& transform = selected->transform();
    const auto snap = [](float value, float step) { return std::round(value / step) * step; };
    // The drag is tracked in world space, but the edit takes a local pose, so the position goes
    // through the parent's inverse first.
    Vector3 position = transform.parent() != nullptr ? transform.parent()->InverseTransformPoint(origin + _dragOffset)
                                                     : origin + _dragOffset;
    position = Vector3(snap(position.x, 0.01f), snap(position.y, 0.01f), snap(position.z, 0.01f));
    Vector3 euler = transform.localEulerAngles();
    // Adding 360 before the remainder keeps small backward turns positive: 10 degrees turned by
    // -20 becomes 350, not -10.
    euler.y = snap(std::fmod(euler.y + _dragTurn + 360.0f, 360.0f), 1.0f);
    // Only the dragged part is replaced: a move passes the rotation through unrounded, and a turn
    // does the same for the position.
    status.Show(editor.SetLocalPose(*selected, _dragAxis < 3 ? position : transform.localPosition(),
                                    _dragAxis < 3 ? transform.localEulerAngles() : euler, transform.localScale()));
    _dragAxis = -1;
    _dragOffset = Vector3::Zero();
    _dragTurn = 0.0f;
    return true;
}

// The order matters: size and scale come first because the projections use them, then the rebuild,
// so that the handle and picking work on a current copy.
void SceneView::Update(DocumentEditor& editor, EditorStatus& status, const Vector2& drawable, float dpiScale) {
    _drawable = drawable;
    _dpiScale = dpiScale > 0.0f ? dpiScale : 1.0f;
    if (_document != &editor.document() || _revision != editor.document().revision()) {
        // Must be read before Rebuild, which overwrites _document. Only a different document is
        // framed; an edit to the same one leaves the view where the designer put it.
        const bool first = _document != &editor.document();
        Rebuild(editor);
        if (first) {
            Frame(editor);
        }
    }
    const ImGuiIO& io = ImGui::GetIO();
    // While a text field has the keyboard, typing a letter such as W must not switch the handle.
    if (!io.WantCaptureKeyboard) {
        if (ImGui::IsKeyPressed(SDL_SCANCODE_W)) {
            _handle = Handle::Move;
        } else if (ImGui::IsKeyPressed(SDL_SCANCODE_E)) {
            _handle = Handle::Turn;
        } else if (ImGui::IsKeyPressed(SDL_SCANCODE_F)) {
            Frame(editor);
        } else if (ImGui::IsKeyPressed(SDL_SCANCODE_V)) {
            _vertices = !_vertices;
        }
    }
    const bool dragging = DragHandle(editor, status);
    if (!io.WantCaptureMouse && !dragging) {
        OrbitPanZoom();
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            SceneObject* hit = Pick({io.MousePos.x, io.MousePos.y});
            // The hit lies in the copy; its address is followed again from the document's root to
            // get the object that can be selected.
            const std::optional<ObjectAddress> address =
                hit != nullptr ? ObjectAddress::Of(*hit, *_copy) : std::nullopt;
            SceneObject* original = address && editor.root() != nullptr ? address->Resolve(*editor.root()) : nullptr;
            // A click on a placed piece selects the piece, as the palettes and the road think of it.
            const PrefabInstance* placement = original != nullptr ? editor.PlacementAt(*original) : nullptr;
            // Climbs to the outermost placement, so clicking a part of a piece nested in another
            // selects the outer piece.
            while (placement != nullptr && editor.PlacementAbove(*placement->root) != nullptr) {
                placement = editor.PlacementAbove(*placement->root);
            }
            editor.Select(placement != nullptr ? placement->root.Get() : original);
        }
    }
    // The joints of the selected piece, where the next piece will snap.
    if (SceneObject* selected = editor.selected()) {
        if (auto* joints = selected->GetComponent<LevelComponent>()) {
            bool visible = false;
            const Vector2 in = ToScreen(joints->GetInVertex(), visible);
            if (visible) {
                ImGui::GetBackgroundDrawList()->AddCircleFilled(ImVec2(in.x, in.y), 7.0f, IM_COL32(255, 255, 255, 230));
            }
            const Vector2 out = ToScreen(joints->GetOutVertex(), visible);
            if (visible) {
                ImGui::GetBackgroundDrawList()->AddCircleFilled(ImVec2(out.x, out.y), 7.0f,
                                                                IM_COL32(255, 200, 40, 240));
            }
        }
    }
    if (_vertices) {
        PickVertex(editor);
    }
    // Framing, orbiting, panning and zooming only change the target, angles and distance; this
    // turns them into the pose Render draws with.
    PlaceCamera();
}

// Projects every vertex of the selection's copy and keeps the one closest to the pointer.
// Positions come from the copy, so they follow a handle drag before it is committed.
void SceneView::PickVertex(const DocumentEditor& editor) {
    SceneObject* selected = editor.selected();
    SceneObject* shown = selected != nullptr ? CopyOf(editor, *selected) : nullptr;
    if (shown == nullptr) {
        return;
    }
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    // Doubles as the reach: a vertex 14 points away or farther is never named, and each closer one
    // tightens the limit.
    float nearest = 14.0f;
    std::string picked;
    ImVec2 at;
    for (const MeshRenderer* renderer : shown->GetComponentsInChildren<MeshRenderer>(true)) {
        if (!renderer->mesh) {
            continue;
        }
        const std::vector<Vector3>& vertices = renderer->mesh->vertices;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vector3 world = renderer->transform().TransformPoint(vertices[i]);
            bool visible = false;
            const Vector2 screen = ToScreen(world, visible);
            if (!visible) {
                continue;
            }
            const ImVec2 point(screen.x, screen.y);
            draw->AddCircleFilled(point, 2.5f, IM_COL32(255, 255, 255, 160));
            const float distance = std::hypot(point.x - pointer.x, point.y - pointer.y);
            if (distance < nearest) {
                nearest = distance;
                at = point;
                char text[160];
                // The index counts within this renderer's own mesh, hence the object name beside
                // it. A long name is cut to fit the buffer.
                std::snprintf(text, sizeof text, "%s vertex %zu: %.3f, %.3f, %.3f", renderer->gameObject().name.c_str(),
                              i, world.x, world.y, world.z);
                picked = text;
            }
        }
    }
    // Drawn after the loop so that only the final winner is marked, on top of the dots.
    if (!picked.empty()) {
        draw->AddLine(ImVec2(at.x - 10.0f, at.y), ImVec2(at.x + 10.0f, at.y), IM_COL32(255, 60, 60, 255), 2.0f);
        draw->AddLine(ImVec2(at.x, at.y - 10.0f), ImVec2(at.x, at.y + 10.0f), IM_COL32(255, 60, 60, 255), 2.0f);
        ImGui::SetTooltip("%s", picked.c_str());
    }
}

}  // namespace rw
