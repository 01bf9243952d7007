#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rw {

enum class Space : int32_t { World = 0, Self = 1 };

// Position, rotation and scale of a scene object, relative to its parent. World values are computed on demand and
// cached until this transform or an ancestor changes.
//
// The Euler angles last given are kept while the rotation has not changed since: a deck set to (-90, 90, 90)
// reads back 90 as its Y angle, not an equivalent triple, and turning it about the vertical adds to that Y.
// Read-backs are each in [0, 360).
class Transform final : public Component {
public:
    Transform();

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // World scale, exact while no ancestor is rotated against a non-uniform scale.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    // Euler offsets applied Z, X, Y. A turn about the vertical alone keeps the given Euler angles exactly.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::Up());

    Transform* parent() const;
    // Moves this object under `newParent` (nullptr: a root of its scene), last among its new siblings. With
    // `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    // Grows whenever the world pose changes (this transform's or an ancestor's). Physics uses it to move the
    // colliders of objects moved by their transforms; it is worked out with the world pose, so asking every step
    // for every collider costs nothing when nothing moved.
    uint64_t version() const;

    // Told whenever this transform's world pose may have changed (its own move, an ancestor's, a new parent) while
    // the pose was not stale already: after a call, the next one comes only once the pose has been read again.
    // Physics keeps the colliders and bodies that moved on a list this way, instead of asking each one every step.
    // Engine use: a watcher leaves before it is destroyed or the transform is.
    class Watcher {
    public:
        virtual void WorldPoseChanged() = 0;

    protected:
        Watcher() = default;
        virtual ~Watcher() = default;
        Watcher(const Watcher&) = delete;
        Watcher& operator=(const Watcher&) = delete;

    private:
        friend class Transform;
        Watcher* _nextWatcher = nullptr;
    };
    void AddWatcher(Watcher& watcher);
    void RemoveWatcher(Watcher& watcher);

private:
    friend class Scene;

    void Changed();
    // Stamps this transform as changed and marks its world pose, and its descendants', to be worked out again.
    void MarkWorldDirty();
    void MarkSubtreeDirty();
    // Every change takes the next stamp of one counter, so the newest stamp along the chain of parents changes
    // whenever this or any ancestor moves or the chain itself changes. A move marks only descendants not already
    // marked, so a turning model of a thousand parts nobody reads costs the same as a single box.
    static uint64_t NextStamp();
    void UpdateWorld() const;

    Vector3 _localPosition = Vector3::Zero();
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
    Vector3 _eulerHint = Vector3::Zero();
    uint64_t _stamp = NextStamp();
    Watcher* _watchers = nullptr;

    mutable bool _worldDirty = true;
    // The newest stamp along the chain of parents, as of the last world pose worked out.
    mutable uint64_t _worldStamp = 0;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable Matrix4x4 _localToWorld;
};

}  // namespace rw
