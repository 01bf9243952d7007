/*
 * Adds a piece to the open level and ties it into the road. Place picks the piece to follow with
 * Anchor, creates the new one beside it and reads both joints through PassingPose. It then snaps
 * the new piece on, relinks the splines and shifts the rest of the road. That order matters: the
 * shift follows the new links and measures from the snapped piece. Without an anchor there is
 * nothing to snap to, and the new piece may become the level's first spline instead.
 */
#include "editor/model/PiecePlacer.h"

#include <cmath>
#include <cstdio>

#include "editor/model/DocumentEditor.h"
#include "editor/model/LevelRoad.h"
#include "editor/model/PassingPose.h"
#include "flow/Level.h"
#include "flow/LevelComponent.h"
#include "mechanisms/Curve90Mechanism.h"
#include "mechanisms/LiftMechanism.h"
#include "mechanisms/MovableBridgeMechanism.h"
#include "mechanisms/SwingBridgeMechanism.h"
#include "mechanisms/TrapMechanism.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/PrefabReadContext.h"
#include "platform/reflect/ObjectPath.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"

namespace rw {

namespace {

// With step 0.001, 89.99996 becomes 90. A value such as -0.0003 rounds to -0.0, which compares
// equal to 0.0f and is returned as plain zero.
float Rounded(float value, float step) {
    const float rounded = std::round(value / step) * step;
    // No "-0.0" in files.
    return rounded == 0.0f ? 0.0f : rounded;
}

Vector3 Rounded(const Vector3& value, float step) {
    return {Rounded(value.x, step), Rounded(value.y, step), Rounded(value.z, step)};
}

// The placed piece (a child of the level's root or of an object in it) whose root holds `object`.
SceneObject* PieceHolding(const DocumentEditor& editor, SceneObject* object) {
    // Climbs from the object itself upwards. A LevelComponent that has a placement above it is
    // passed over, so the climb goes on to the outer piece. A null `object`, when nothing is
    // selected, gives nullptr.
    for (SceneObject* at = object; at != nullptr; at = at->parent()) {
        if (at->GetComponent<LevelComponent>() != nullptr && editor.PlacementAbove(*at) == nullptr) {
            return at;
        }
    }
    return nullptr;
}

// Sets a spline reference by field name through reflection, as a {"ref", "component"} JSON value
// with the path taken relative to `root`. Returns false if the type has no such field, the
// spline's object has no path from `root`, or the write reports an error to the context.
bool WriteSplineField(Component& component, std::string_view field, const Spline& spline, SceneObject& root,
                      DocumentEditor& editor) {
    const TypeInfo* type = TypeRegistry::Of(component);
    const auto [info, owner] = type->FindField(type->FromComponent(component), field);
    const std::optional<std::string> path = ObjectPath::Relative(spline.gameObject(), root);
    if (info == nullptr || !path) {
        return false;
    }
    PrefabReadContext context(editor.document().assetPath(), editor.document().assets(), &root);
    info->Write(owner, Json{{"ref", *path}, {"component", "Spline"}}, context);
    return context.errorCount() == 0;
}

// prefix_01, prefix_02, ...: the first number no sibling has, as the level tools name pieces in driving order.
std::string NumberedName(const SceneObject& parent, const std::string& prefix) {
    // Gaps are filled: beside Road_01 and Road_03 the next name is Road_02. Two digits are a
    // minimum, so 100 gives Road_100.
    for (int number = 1;; ++number) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%02d", prefix.c_str(), number);
        bool taken = false;
        for (size_t i = 0; i < parent.ChildCount() && !taken; ++i) {
            taken = parent.Child(i)->name == name;
        }
        if (!taken) {
            return name;
        }
    }
}

// Turns and moves `piece` so that its entry joint lies on `exit`, facing the same way.
void Snap(SceneObject& piece, const Joint& entry, const Joint& exit) {
    Transform& transform = piece.transform();
    // Joint headings are angles about the vertical axis, so only yaw is corrected and the piece is
    // never tilted to fit.
    const Quaternion turn = Quaternion::Euler(Vector3(0.0f, exit.heading - entry.heading, 0.0f));
    const Vector3 origin = transform.position();
    // The offset from the piece's origin to its entry is turned first, then subtracted from the
    // exit. With a 90 degree turn, an offset of (0, 0, -5) becomes (-5, 0, 0); for an exit at (10,
    // 0, 0) the origin goes to (15, 0, 0), which puts the entry at 10.
    transform.SetPositionAndRotation(exit.point - turn * (entry.point - origin), turn * transform.rotation());
    // Rounding follows the world pose and works on local values: thousandths of a degree, then
    // ten-thousandths of a unit.
    transform.SetLocalEulerAngles(Rounded(transform.localEulerAngles(), 0.001f));
    transform.SetLocalPosition(Rounded(transform.localPosition(), 0.0001f));
}

// A piece put in the middle of the road pushes the rest of it along: every piece after it moves and turns as one,
// so the next one's entry meets the new piece's exit again.
void MoveRoadAfter(SceneObject& placed, SceneObject& root) {
    // Follows the nextSpline links from `placed`, so these must already be set.
    const std::vector<SceneObject*> after = LevelRoad::After(placed, root);
    Joint exit;
    Joint entry;
    // Nothing moves when no piece follows or when either joint cannot be read.
    if (after.empty() || !PassingPose::Exit(placed, exit) || !PassingPose::Entry(*after.front(), entry)) {
        return;
    }
    // The turn and both joints are fixed before the loop and shared by the pieces, which keeps
    // their layout relative to each other. With equal headings, an exit at x = 10 and an entry at
    // x = 4, a piece at x = 6 goes to 10 + (6 - 4) = 12.
    const Quaternion turn = Quaternion::Euler(Vector3(0.0f, exit.heading - entry.heading, 0.0f));
    for (SceneObject* piece : after) {
        Transform& transform = piece->transform();
        transform.SetPositionAndRotation(exit.point + turn * (transform.position() - entry.point),
                                         turn * transform.rotation());
        transform.SetLocalEulerAngles(Rounded(transform.localEulerAngles(), 0.001f));
        transform.SetLocalPosition(Rounded(transform.localPosition(), 0.0001f));
    }
}

}  // namespace

// The checks run in order and the first mechanism found decides; a piece with none of them is
// "Road".
std::string PiecePlacer::NamePrefix(const SceneObject& piece) {
    if (piece.GetComponent<MovableBridgeMechanism>() != nullptr) {
        return "Bridge";
    }
    if (piece.GetComponent<SwingBridgeMechanism>() != nullptr) {
        return "Swing";
    }
    if (piece.GetComponent<LiftMechanism>() != nullptr) {
        return "Lift";
    }
    if (piece.GetComponent<TrapMechanism>() != nullptr) {
        return "Trap";
    }
    if (piece.GetComponent<Curve90Mechanism>() != nullptr) {
        return "Turntable";
    }
    return "Road";
}

SceneObject* PiecePlacer::Anchor(const DocumentEditor& editor) {
    if (SceneObject* piece = PieceHolding(editor, editor.selected())) {
        return piece;
    }
    return editor.root() != nullptr ? LevelRoad::End(*editor.root()) : nullptr;
}

EditResult PiecePlacer::Place(DocumentEditor& editor, const std::string& pieceAssetPath) {
    if (editor.prefab() == nullptr) {
        return EditResult::Refused("pieces are placed in a level (a prefab file); this document is a data asset");
    }
    std::string why;
    std::shared_ptr<const Prefab> source = editor.document().assets().Load<Prefab>(pieceAssetPath, &why);
    if (source == nullptr) {
        return EditResult::Refused(pieceAssetPath + ": " + why);
    }
    if (source->RootComponent<LevelComponent>() == nullptr) {
        return EditResult::Refused(pieceAssetPath + " has no LevelComponent, so it has no joints to snap by");
    }
    const std::string label = std::filesystem::path(pieceAssetPath).stem().string();
    // The refusals above come before the edit begins, so they leave the level as it was. All
    // changes to the tree happen inside this one Change.
    return editor.Change("Place " + label, [&]() -> EditResult {
        SceneObject& root = *editor.root();
        SceneObject* anchor = Anchor(editor);
        // The new piece becomes a sibling of the anchor, so it joins the group the anchor is in.
        // Without an anchor, or if the anchor is itself the root, it goes directly under the root.
        SceneObject& parent = anchor != nullptr && anchor->parent() != nullptr ? *anchor->parent() : root;
        SceneObject* placed = editor.prefab()->PlaceInstance(parent, AssetRef<Prefab>(pieceAssetPath, source));
        placed->name = NumberedName(parent, NamePrefix(*placed));
        auto* joints = placed->GetComponent<LevelComponent>();
        if (anchor != nullptr) {
            Joint exit;
            Joint entry;
            if (!PassingPose::Exit(*anchor, exit) || !PassingPose::Entry(*placed, entry)) {
                return EditResult::Refused("the joints of '" + anchor->name + "' or of " + label +
                                           " cannot be read: a piece needs its spline and its joint meshes");
            }
            Snap(*placed, entry, exit);
            auto* before = anchor->GetComponent<LevelComponent>();
            // Inserting N between A and B: N takes over A's link to B first, then A is pointed at
            // N. The other way round, A's link to B would be lost and N would link to itself.
            joints->SetNextSpline(before->GetNextSpline());
            before->SetNextSpline(joints->GetSpline());
            MoveRoadAfter(*placed, root);
        } else if (Level* level = root.GetComponent<Level>();
                   level != nullptr && level->GetFirstSpline() == nullptr && joints->GetSpline() != nullptr) {
            // Reached only if the root has a Level with no first spline yet and the new piece has
            // a spline. An existing first spline is never replaced.
            if (!WriteSplineField(*level, "firstSpline", *joints->GetSpline(), root, editor)) {
                return EditResult::Refused("the level's first spline could not be set to the new piece's");
            }
        }
        // The next placement's Anchor starts from the selection, so it will follow this piece.
        editor.Select(placed);
        return EditResult::Done("Placed " + placed->name);
    });
}

}  // namespace rw
