#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Scene.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace rw {

class Camera;
class DocumentEditor;
class EditorStatus;
class SceneObject;
class Window;

// The 3D view behind the windows: a copy of the document drawn by the game's renderer, seen through an orbit
// camera (right drag orbits, middle drag or Shift + right drag pans, the wheel zooms, F frames the selection).
// A click selects what it hits; the selected object shows move arrows (W) or a turn ring (E) to drag. V marks every
// vertex of the selection's meshes and names the one under the pointer with its index and world position, as the
// design aids' vertex picker does on a scene. The copy is only drawn, never stepped, so nothing of the game runs
// in it.
class SceneView {
public:
    SceneView();
    ~SceneView();

    // False with why when the renderer cannot start on the window.
    bool Attach(Window& window, std::string& error);
    // Rebuilds the copy when the document changed, then takes the pointer when no window wants it.
    void Update(DocumentEditor& editor, EditorStatus& status, const Vector2& drawable, float dpiScale);
    void Render();
    // Looks at the whole document.
    void Frame(const DocumentEditor& editor);

    enum class Handle : int32_t { Move = 0, Turn = 1 };

private:
    void Rebuild(const DocumentEditor& editor);
    void PlaceCamera();
    void OrbitPanZoom();
    SceneObject* Pick(const Vector2& pointer) const;
    bool DragHandle(DocumentEditor& editor, EditorStatus& status);
    Vector2 ToScreen(const Vector3& world, bool& visible) const;
    SceneObject* CopyOf(const DocumentEditor& editor, const SceneObject& original) const;
    void PickVertex(const DocumentEditor& editor);

    std::unique_ptr<Scene> _scene;
    Camera* _camera = nullptr;
    SceneObject* _copy = nullptr;
    uint64_t _revision = UINT64_MAX;
    const void* _document = nullptr;
    Vector2 _drawable;
    float _dpiScale = 1.0f;
    Vector3 _target;
    float _yaw = 35.0f;
    float _pitch = 55.0f;
    float _distance = 60.0f;
    Handle _handle = Handle::Move;
    bool _vertices = false;
    // The drag of a handle: which axis (0 to 2) or the ring (3), and how far it has gone.
    int _dragAxis = -1;
    Vector3 _dragOffset;
    float _dragTurn = 0.0f;
};

}  // namespace rw
