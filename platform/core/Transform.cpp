/*
 * Keeps each object's local pose and works out its world pose only when it is read. Setters write
 * local values, take a new stamp and mark the subtree dirty; the next world read goes through
 * UpdateWorld, which brings the parents up to date first. World setters convert into the parent's
 * space and end in the local ones. The rotation is held both as a quaternion and as an Euler
 * triple, so angles read back close to what was set. Moves in the tree are checked first, then
 * done at once, or deferred while the scene walks a tree.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"

namespace rw {

namespace {
// Setting the rotation a transform already has must not lose the Euler angles the designer gave; anything more
// than rounding apart (about a ten-thousandth of a degree) is a real turn, however small.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    constexpr float Tolerance = 1e-6f;
    // q and -q are the same rotation, so a negative dot product flips one side before the
    // components are compared.
    const float sign = Quaternion::Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return std::fabs(a.x - sign * b.x) <= Tolerance && std::fabs(a.y - sign * b.y) <= Tolerance &&
           std::fabs(a.z - sign * b.z) <= Tolerance && std::fabs(a.w - sign * b.w) <= Tolerance;
}

// Read-backs lie in [0, 360): 360 itself and values a rounding error below it read as 0.
float Repeat360(float degrees) {
    float wrapped = Mathf::Repeat(degrees, 360.0f);
    return wrapped >= 360.0f - 1e-4f ? 0.0f : wrapped;
}
}  // namespace

Transform::Transform() {
    _takesCallbacks = false;
}

void Transform::Changed() {
    MarkWorldDirty();
}

uint64_t Transform::NextStamp() {
    // One counter serves all transforms, so stamps of different transforms can be compared: the
    // larger one is the later change.
    static uint64_t last = 0;
    return ++last;
}

uint64_t Transform::version() const {
    // _worldStamp is refreshed only together with the pose; without this call a parent's move
    // would go unnoticed.
    UpdateWorld();
    return _worldStamp;
}

void Transform::MarkWorldDirty() {
    // Only the changed transform takes a new stamp; its descendants pick it up through the maximum
    // in UpdateWorld.
    _stamp = NextStamp();
    MarkSubtreeDirty();
}

void Transform::AddWatcher(Watcher& watcher) {
    // The list runs through the watchers themselves. Each has a single link, so it may be in one
    // transform's list at a time, and only once.
    watcher._nextWatcher = _watchers;
    _watchers = &watcher;
}

void Transform::RemoveWatcher(Watcher& watcher) {
    // Walking the links rather than the watchers lets the head and a middle entry be unlinked the
    // same way. A watcher that is not in the list changes nothing.
    for (Watcher** link = &_watchers; *link != nullptr; link = &(*link)->_nextWatcher) {
        if (*link == &watcher) {
            *link = watcher._nextWatcher;
            watcher._nextWatcher = nullptr;
            return;
        }
    }
}

void Transform::MarkSubtreeDirty() {
    _worldDirty = true;
    for (Watcher* watcher = _watchers; watcher != nullptr; watcher = watcher->_nextWatcher) {
        watcher->WorldPoseChanged();
    }
    // A pose is only ever worked out after its parent's, so below a dirty transform everything is dirty already.
    const SceneObject& object = gameObject();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Transform& child = object.Child(i)->transform();
        // A child that is already dirty is skipped with its subtree, so its watchers are not told
        // again until its pose has been worked out once more.
        if (!child._worldDirty) {
            child.MarkSubtreeDirty();
        }
    }
}

void Transform::UpdateWorld() const {
    if (!_worldDirty) {
        return;
    }
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (const Transform* parentTransform = parent()) {
        // This call updates the parent, and through it every ancestor, so the parent's _worldStamp
        // read below is current.
        const Matrix4x4& parentMatrix = parentTransform->localToWorldMatrix();
        _localToWorld = parentMatrix * local;
        _worldPosition = parentMatrix.MultiplyPoint3x4(_localPosition);
        // Composed from rotations rather than taken from the matrix, which also holds scale.
        // Normalizing keeps rounding errors from growing down a deep chain.
        _worldRotation = (parentTransform->rotation() * _localRotation).Normalized();
        // With an own stamp of 5 and a parent at 9 the result is 9, so a parent's move shows in
        // the child's version.
        _worldStamp = std::max(_stamp, parentTransform->_worldStamp);
    } else {
        _localToWorld = local;
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldStamp = _stamp;
    }
    _worldDirty = false;
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    const Quaternion normalized = rotation.Normalized();
    // Must run before _localRotation is overwritten. Many Euler triples describe one rotation; on
    // a real turn the hint takes one near the angles read so far, so they do not jump to a distant
    // equivalent.
    if (!SameRotation(normalized, _localRotation)) {
        _eulerHint = normalized.EulerAnglesNear(localEulerAngles());
    }
    _localRotation = normalized;
    Changed();
}

Vector3 Transform::localEulerAngles() const {
    return Vector3(Repeat360(_eulerHint.x), Repeat360(_eulerHint.y), Repeat360(_eulerHint.z));
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    // Kept as given, without wrapping: 450 stays 450 here and reads back as 90.
    _eulerHint = degrees;
    _localRotation = Quaternion::Euler(degrees);
    Changed();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    Changed();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Written directly, because SetLocalRotation ends in Changed and so covers both values with
    // one pass over the subtree.
    _localPosition = position;
    SetLocalRotation(rotation);
}

Vector3 Transform::position() const {
    UpdateWorld();
    return _worldPosition;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parentTransform = parent();
    // The inverse undoes the parent's scale too: under an unrotated parent at x = 10 with scale 2,
    // world x = 14 becomes local x = 2.
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parentTransform = parent();
    // World is parent times local, so local is the parent's inverse times world; the order of the
    // factors matters.
    SetLocalRotation(parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * rotation : rotation);
}

Vector3 Transform::eulerAngles() const {
    // A root's local and world angles are the same, so it can return the kept triple. Under a
    // parent the angles are derived from the quaternion and may be a different triple for the same
    // rotation.
    if (parent() == nullptr) {
        return localEulerAngles();
    }
    return rotation().EulerAngles();
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    if (parent() == nullptr) {
        SetLocalEulerAngles(degrees);
        return;
    }
    SetRotation(Quaternion::Euler(degrees));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Both conversions depend only on the parent's pose, so neither disturbs the other. Each
    // setter marks the subtree, so watchers of this transform are told twice.
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    Vector3 scale = _localScale;
    for (const Transform* ancestor = parent(); ancestor != nullptr; ancestor = ancestor->parent()) {
        // Multiplies axis by axis and ignores rotations, so under a rotated, unevenly scaled
        // ancestor it is an approximation. Local scales 2, 3 and 0.5 up the chain give 3. Nothing
        // is cached; each call walks the ancestors.
        scale = Vector3::Scale(scale, ancestor->_localScale);
    }
    return scale;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    // Uses the rotation alone, so unlike a point, a direction keeps its length under a scaled
    // parent.
    return Quaternion::Inverse(rotation()) * direction;
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const bool aboutVerticalOnly = eulerDegrees.x == 0.0f && eulerDegrees.z == 0.0f;
    // Adding to the hint keeps full turns: Y at 350 turned by 20 is stored as 370 and reads as 10.
    if (aboutVerticalOnly && relativeTo == Space::World && parent() == nullptr) {
        // A turn about the parent's vertical composes exactly onto the Y angle: keep the triple readable.
        SetLocalEulerAngles(_eulerHint + Vector3(0.0f, eulerDegrees.y, 0.0f));
        return;
    }
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A turn multiplied on the right is about the object's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - position();
    // A target within a millionth of a unit gives no usable direction, so the rotation stays as it
    // is.
    if (direction.SqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform* Transform::parent() const {
    SceneObject* parentObject = gameObject().parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& object = gameObject();
    SceneObject* newParentObject = newParent ? &newParent->gameObject() : nullptr;
    // Leaves the sibling order alone too: setting the same parent does not move the object to the
    // end.
    if (newParentObject == object.parent()) {
        return;
    }
    // IsChildOf counts the transform itself, so this also refuses an object as its own parent.
    // Either case would close a loop that the walks up the parents never leave.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + object.name + "' cannot become a child of its own descendant '" +
                   newParentObject->name + "'.");
        return;
    }
    Scene* targetScene = newParentObject ? newParentObject->scene() : object.scene();
    // A template root is owned by whoever holds its unique_ptr, not by a parent, so there is
    // nothing here to detach it from.
    const bool templateRoot = object.scene() == nullptr && object.parent() == nullptr;
    // A move to the roots counts as staying in the object's own scene; the second test refuses it
    // for templates, which have no list of roots.
    if (targetScene != object.scene() || (newParentObject == nullptr && object.scene() == nullptr) || templateRoot) {
        Log::Error("SetParent: '" + object.name + "' can only move within its own scene or template.");
        return;
    }
    if (object._destroying) {
        Log::Error("SetParent: '" + object.name +
                   "' is being destroyed and stays where it is; move it out before its parent is destroyed.");
        return;
    }
    if (newParentObject != nullptr && newParentObject->_destroying) {
        Log::Error("SetParent: '" + object.name + "' cannot move under '" + newParentObject->name +
                   "', which is being destroyed.");
        return;
    }
    if (Scene* scene = object.scene(); scene != nullptr && scene->isWalkingTree()) {
        // No pose is recorded in the request, only whether the world pose should stay.
        Scene::DeferredMove move;
        move.transform = this;
        move.newParent = newParent;
        move.toParent = true;
        move.worldPositionStays = worldPositionStays;
        scene->DeferMove(std::move(move), "SetParent: '" + object.name + "' moves under '" +
                                              (newParentObject ? newParentObject->name : std::string("the roots")) +
                                              "'");
        return;
    }
    // Read before the tree changes: afterwards the same local values would give another world
    // pose.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    if (object.scene() != nullptr) {
        object.scene()->Reparent(object, newParentObject);
    } else {
        // Within a template: no lifecycle runs, only the tree changes.
        std::unique_ptr<SceneObject> owned = object.parent()->DetachChild(&object);
        // Both parents exist here, since template roots and moves of a template object to the
        // roots were refused above.
        newParentObject->InsertChild(std::move(owned), newParentObject->ChildCount());
        object.RecomputeActiveInHierarchy(newParentObject->activeInHierarchy());
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 3 becomes a local 2. An axis the parent
        // scales to zero cannot be divided out and takes the world value as it is.
        auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
        SetLocalScale(Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z)));
    } else {
        // The local values stay, but the cached world pose belongs to the old parent and must be
        // worked out anew.
        Changed();
    }
}

size_t Transform::childCount() const {
    return gameObject().ChildCount();
}

Transform* Transform::GetChild(size_t index) const {
    SceneObject* child = gameObject().Child(index);
    return child ? &child->transform() : nullptr;
}

size_t Transform::GetSiblingIndex() const {
    const SceneObject& object = gameObject();
    if (object.parent() == nullptr) {
        // Roots are ordered by the scene; a template root has no siblings and reads 0.
        return object.scene() ? object.scene()->RootIndex(object) : 0;
    }
    const SceneObject& parentObject = *object.parent();
    for (size_t i = 0; i < parentObject.ChildCount(); ++i) {
        if (parentObject.Child(i) == &object) {
            return i;
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(size_t index) {
    SceneObject& object = gameObject();
    if (Scene* scene = object.scene(); scene != nullptr && scene->isWalkingTree()) {
        Scene::DeferredMove move;
        // toParent keeps its default of false, which marks this as a sibling move.
        move.transform = this;
        move.siblingIndex = index;
        scene->DeferMove(std::move(move), "SetSiblingIndex: '" + object.name + "' moves");
        return;
    }
    if (object.parent() == nullptr) {
        if (object.scene()) {
            object.scene()->SetRootIndex(object, index);
        }
        return;
    }
    SceneObject& parentObject = *object.parent();
    // The index counts places after the object is taken out: moving A to 1 in A, B, C gives B, A,
    // C. The parent stays the same, so neither the pose nor the active state needs refreshing.
    std::unique_ptr<SceneObject> self = parentObject.DetachChild(&object);
    parentObject.InsertChild(std::move(self), index);
}

void Transform::SetAsLastSibling() {
    // The largest size_t, which InsertChild cuts down to the end of the list.
    SetSiblingIndex(static_cast<size_t>(-1));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* current = this; current != nullptr; current = current->parent()) {
        if (current == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace rw
