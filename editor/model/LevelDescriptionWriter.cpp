/*
 * Turns the open level back into description text in passes over shared maps, where each pass
 * needs the ones before it. The road is walked from the start and its plain roads get a circle in
 * which pickups may lie; then junctions are read, so that their forks and decoys are known; then
 * the root's other children are sorted into props, pickups and problems; last, a line is put
 * together for each road piece. What the format cannot express becomes a problem entry instead of
 * ending the run, so the designer sees the problems together.
 */
#include "editor/model/LevelDescriptionWriter.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "editor/model/DocumentEditor.h"
#include "editor/model/LevelRoad.h"
#include "editor/model/PassingPose.h"
#include "flow/Level.h"
#include "flow/LevelComponent.h"
#include "mechanisms/Curve90Mechanism.h"
#include "mechanisms/LiftMechanism.h"
#include "mechanisms/Mechanisms.h"
#include "mechanisms/MovableBridgeMechanism.h"
#include "mechanisms/SwingBridgeMechanism.h"
#include "mechanisms/TrapMechanism.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefab/PrefabInstance.h"
#include "platform/splines/ControlPoint.h"
#include "platform/splines/SplineConnection.h"

namespace rw {

namespace {

// The roads a description names by one word; coins and keys may lie along them.
const std::map<std::string, std::string>& RoadWords() {
    // The keys are prefab file names as PieceName returns them. A piece found here gets a pickup
    // reach and a road line; one that is not found is tried as a mechanism.
    static const std::map<std::string, std::string> words = {
        {"Start", "start"},      {"Finish", "finish"},  {"Straight", "straight"},
        {"CurveRight", "right"}, {"CurveLeft", "left"}, {"StraightBackward", "backward"}};
    return words;
}

// The file name without folder and extension: "pieces/CurveLeft.json" gives "CurveLeft". An empty
// path gives an empty name, which matches no road or mechanism.
std::string PieceName(const std::string& prefabPath) {
    const size_t slash = prefabPath.rfind('/');
    const std::string file = slash == std::string::npos ? prefabPath : prefabPath.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}

// Nothing is returned both for a piece without a mechanism and for a mechanism without a colour;
// Line tells the two apart by asking for the component again.
std::optional<std::string> ColourWord(const SceneObject& piece) {
    const Mechanisms* mechanism = piece.GetComponent<Mechanisms>();
    switch (mechanism != nullptr ? mechanism->mechanismColor : Mechanisms::MechanismColor::None) {
        case Mechanisms::MechanismColor::Red:
            return "red";
        case Mechanisms::MechanismColor::Yellow:
            return "yellow";
        case Mechanisms::MechanismColor::Blue:
            return "blue";
        default:
            return std::nullopt;
    }
}

// The heading a turntable's pivot stands at, as the description's 0, 90, 180 or 270; nothing for another angle.
std::optional<int> TurntableHeading(const SceneObject& piece) {
    const SceneObject* pivot = nullptr;
    for (size_t i = 0; i < piece.ChildCount() && pivot == nullptr; ++i) {
        pivot = piece.Child(i)->name == "Pivot" ? piece.Child(i) : nullptr;
    }
    // An object without a child named "Pivot" counts as standing at 0.
    const float angle = pivot != nullptr ? pivot->transform().localEulerAngles().y : 0.0f;
    // The inner fmod keeps the sign, so a turn is added and wrapped again: -90 becomes 270, which
    // gives quarter 3 and the heading 270.
    const float wrapped = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
    const int quarter = static_cast<int>(std::lround(wrapped / 90.0f)) % 4;
    // The second test is for angles just under a full turn: 359.8 rounds to quarter 4, which wraps
    // to 0, and is 359.8 away from 0 but only 0.2 from 360, so it is accepted as 0. An angle of 45
    // fails both tests.
    if (std::fabs(wrapped - static_cast<float>(quarter) * 90.0f) > 0.5f && std::fabs(wrapped - 360.0f) > 0.5f) {
        return std::nullopt;
    }
    return quarter * 90;
}

// The mechanism's line after its colour is known, or nothing when the piece is none the format names.
std::optional<std::string> MechanismLine(const std::string& piece, const SceneObject& object, const std::string& colour,
                                         std::vector<std::string>& problems) {
    if (piece == "MovableBridge") {
        const auto* bridge = object.GetComponent<MovableBridgeMechanism>();
        return "bridge " + colour + (bridge->isOpen ? " raised" : " lowered");
    }
    if (piece == "SwingBridge") {
        const auto* swing = object.GetComponent<SwingBridgeMechanism>();
        return "swing " + colour + (swing->isPassThrough ? " along" : " across");
    }
    if (piece == "Trap") {
        const auto* trap = object.GetComponent<TrapMechanism>();
        return "trap " + colour + (trap->isOpen ? " up" : " down");
    }
    if (piece == "Curve90Right" || piece == "Curve90Left") {
        const std::optional<int> heading = TurntableHeading(object);
        if (!heading) {
            problems.push_back(object.name + ": a description turns a turntable only to 0, 90, 180 or 270 degrees");
            // An empty line, not nothing: the problem is already noted, and returning nothing
            // would make Line add a second one for the same piece.
            return "";
        }
        return std::string("turntable ") + (piece == "Curve90Right" ? "right " : "left ") + colour + " " +
               std::to_string(*heading);
    }
    if (piece == "LiftUp" || piece == "LiftDown") {
        const auto* lift = object.GetComponent<LiftMechanism>();
        return std::string("lift ") + (piece == "LiftUp" ? "up " : "down ") + colour +
               (lift->neOlursaOlsunAsagiIn ? " anyway" : "");
    }
    return std::nullopt;
}

// A line's words without its comment, "coin" said as "coins 1", so that two ways of saying a piece compare equal.
std::vector<std::string> Meaning(const std::string& line) {
    // Without a '#', find gives npos and the whole line is kept. "straight coin # first" and
    // "straight coins 1" both come out as straight, coins, 1.
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> meaning;
    for (std::string word; words >> word;) {
        if (word == "coin") {
            meaning.insert(meaning.end(), {"coins", "1"});
        } else {
            meaning.push_back(word);
        }
    }
    return meaning;
}

// The description's leading comment lines, and the lines after its "level" line that say pieces.
struct Previous {
    std::string comment;
    std::vector<std::string> pieces;

    explicit Previous(const std::string& text) {
        std::istringstream in(text);
        bool started = false;
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> meaning = Meaning(line);
            // Blank lines have no meaning either, so those at the top are kept along with the
            // comments. The first line with a word ends this part for good.
            if (!started && meaning.empty()) {
                comment += line + "\n";
                continue;
            }
            started = true;
            // Comment and blank lines further down are left out, so an index in `pieces` counts
            // pieces only and can be compared with an index on the road.
            if (!meaning.empty() && meaning.front() != "level") {
                pieces.push_back(line);
            }
        }
    }
};

struct Pickups {
    int coins = 0;
    bool key = false;
};

// A road's middle and how far from it its pickups may lie.
struct Reach {
    Vector3 middle;
    float radius = 0.0f;
};

// Gathers what it learns about one level in its maps, which are not cleared, so Write makes a new
// one for each call. The maps are keyed by the address of scene objects, and the editor and
// outcome are held by reference, so the scene must stay unchanged while it runs.
class Writer {
public:
    Writer(const DocumentEditor& editor, LevelDescriptionWriter::Outcome& outcome) : _editor(editor), _out(outcome) {}

    void WriteLevel(const std::string& previousText) {
        const Previous previous(previousText);
        const SceneObject& root = *_editor.root();
        const Level* level = root.GetComponent<Level>();
        if (level == nullptr) {
            _out.problems.push_back(root.name + ": no Level component, so no level number to write");
            return;
        }
        const std::vector<SceneObject*> road = LevelRoad::Pieces(root);
        const std::set<const SceneObject*> onRoad(road.begin(), road.end());
        // Reaches must exist before Sort runs, since Lay looks for a pickup's road among them.
        for (SceneObject* piece : road) {
            ReachOf(*piece);
        }
        CheckSnapped(road);
        // A loop of its own, finished before sorting: a decoy may come before its connection among
        // the children, and Sort would then report it as a piece off the road.
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            ReadJunction(*root.Child(i), root);
        }
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            Sort(*root.Child(i), onRoad);
        }
        _out.text = previous.comment + "level " + level->levelID + "\n";
        // Lines are put together last because the pickup counts and forks are complete only now.
        for (size_t i = 0; i < road.size(); ++i) {
            const std::string line = Line(*road[i]);
            // Old and new lines are matched by position on the road. With "straight coins 1 #
            // easy" as the old third line and "straight coin" as the new one, the meanings are
            // equal and the old wording stays.
            const bool same = i < previous.pieces.size() && Meaning(previous.pieces[i]) == Meaning(line);
            _out.text += (same ? previous.pieces[i] : line) + "\n";
        }
    }

private:
    // A description places every piece on the exit of the one before it, so a piece moved or turned off that place
    // by hand would be put back by the assembler without a word: it is refused, and the designer decides.
    void CheckSnapped(const std::vector<SceneObject*>& road) {
        constexpr float PointTolerance = 0.01f;
        constexpr float HeadingTolerance = 0.5f;
        // Starts at the second piece, as the first has no piece before it to stand on.
        for (size_t i = 1; i < road.size(); ++i) {
            Joint exit;
            Joint entry;
            // Where a piece gives no exit or entry there is nothing to compare, so the pair is
            // passed over.
            if (!PassingPose::Exit(*road[i - 1], exit) || !PassingPose::Entry(*road[i], entry)) {
                continue;
            }
            // A backward road's spline runs against the road, so it joins at the same point heading the other way.
            const float turn = std::fabs(std::remainder(entry.heading - exit.heading, 180.0f));
            // Headings of 90 and 270 differ by 180, which leaves a remainder of 0 and passes; 90
            // and 275 leave 5, more than the half degree allowed, and the piece is reported.
            if (Vector3::Distance(exit.point, entry.point) <= PointTolerance && turn <= HeadingTolerance) {
                continue;
            }
            char off[64];
            std::snprintf(off, sizeof off, " (%.2f away, turned %.1f degrees)",
                          Vector3::Distance(exit.point, entry.point), turn);
            _out.problems.push_back(road[i]->name + ": not on the exit of " + road[i - 1]->name + off +
                                    "; a description places each piece on the one before it, so the assembler "
                                    "would move it back (undo the move, or place it again from the palette)");
        }
    }

    void ReachOf(const SceneObject& piece) {
        const PrefabInstance* placement = _editor.PlacementAt(piece);
        Joint entry;
        Joint exit;
        // Only roads with a word of their own get a reach, because a mechanism's line has no place
        // for coins or keys.
        if (placement == nullptr || RoadWords().count(PieceName(placement->source.path())) == 0 ||
            !PassingPose::Entry(piece, entry) || !PassingPose::Exit(piece, exit)) {
            return;
        }
        // With the entry at z 0 and the exit at z 10, the middle is z 5 and the radius 5 + 2 = 7.
        const Vector3 middle = (entry.point + exit.point) * 0.5f;
        // A curve's road bows out of the chord; the pickups of the next road are a whole half piece further.
        _reach[&piece] = {middle, (exit.point - entry.point).Magnitude() * 0.5f + 2.0f};
    }

    // The piece of the level (a child of `root`) that holds `point`, or nothing.
    static const SceneObject* PieceHolding(const Ref<ControlPoint>& point, const SceneObject& root) {
        if (!point) {
            return nullptr;
        }
        const Transform* at = &point->transform();
        // Climbs until the parent is the root, so a control point deep inside a prefab leads to
        // the whole piece. Reaching the top without meeting the root means the point lies outside
        // this level, and the answer is nothing.
        while (at->parent() != nullptr && &at->parent()->gameObject() != &root) {
            at = at->parent();
        }
        return at->parent() != nullptr ? &at->gameObject() : nullptr;
    }

    // A junction the tool laid: its connection lists the forking road's end, the decoy's start and the road ahead's
    // start. The fork is written as `junction` with the side its decoy turns to; the decoy and the junction itself
    // are the tool's to lay again.
    void ReadJunction(const SceneObject& child, const SceneObject& root) {
        const SplineConnection* connection = child.GetComponent<SplineConnection>();
        if (connection == nullptr || connection->connectedControlPoints.size() != 3) {
            return;
        }
        const SceneObject* fork = PieceHolding(connection->connectedControlPoints[0], root);
        const SceneObject* decoy = PieceHolding(connection->connectedControlPoints[1], root);
        const PrefabInstance* decoyPlacement = decoy != nullptr ? _editor.PlacementAt(*decoy) : nullptr;
        const std::string decoyPiece = decoyPlacement != nullptr ? PieceName(decoyPlacement->source.path()) : "";
        // A connection of three points whose second does not lead to a placed curve is left alone;
        // Sort then judges it like other children.
        if (fork == nullptr || (decoyPiece != "CurveLeft" && decoyPiece != "CurveRight")) {
            return;
        }
        // Line looks the fork up here and writes "junction left" or "junction right" in place of
        // the road's own word.
        _forks[fork] = decoyPiece == "CurveLeft" ? "left" : "right";
        _laidByTheTool.insert(&child);
        _laidByTheTool.insert(decoy);
    }

    void Sort(const SceneObject& child, const std::set<const SceneObject*>& onRoad) {
        // Road pieces get their lines later, and what a junction brings along is covered by the
        // fork's line.
        if (onRoad.count(&child) != 0 || _laidByTheTool.count(&child) != 0) {
            return;
        }
        const PrefabInstance* placement = _editor.PlacementAt(child);
        const std::string path = placement != nullptr ? placement->source.path() : "";
        // Props only raise a flag, which lets the save tell the designer that they are laid again;
        // they are no problem.
        if (path.rfind("props/", 0) == 0) {
            _out.hasProps = true;
        } else if (path == "pieces/Coin.json" || path == "pieces/Key.json") {
            // Pickups are counted for a road instead of written here, since their words belong at
            // the end of that road's line.
            Lay(child, path == "pieces/Key.json");
        } else if (child.GetComponent<LevelComponent>() != nullptr) {
            // A level piece and an unknown object are both refused; the test only chooses the
            // message that helps the designer more.
            _out.problems.push_back(child.name +
                                    ": not on the road from the start, and a description only says the "
                                    "road in driving order");
        } else {
            _out.problems.push_back(child.name +
                                    ": neither a piece of the road, a coin, a key nor a prop; a "
                                    "description cannot say it");
        }
    }

    // Gives the pickup to the nearest road whose reach holds it. Reaches of neighbouring roads may
    // overlap, so the distance decides: with a pickup 3 from one middle and 6 from the next, both
    // of radius 7, it goes to the first.
    void Lay(const SceneObject& pickup, bool key) {
        const Vector3 at = pickup.transform().position();
        const SceneObject* nearest = nullptr;
        float best = 0.0f;
        for (const auto& [road, reach] : _reach) {
            const float distance = (at - reach.middle).Magnitude();
            if (distance <= reach.radius && (nearest == nullptr || distance < best)) {
                nearest = road;
                best = distance;
            }
        }
        if (nearest == nullptr) {
            _out.problems.push_back(pickup.name +
                                    ": lies along no road; a description lays coins and keys only "
                                    "along start, finish, straight, curve and backward roads");
            return;
        }
        Pickups& pickups = _pickups[nearest];
        // Checked before the flag is set below, so the first key passes and each further one on
        // the same road is reported.
        if (key && pickups.key) {
            _out.problems.push_back(pickup.name + ": a second key along " + nearest->name +
                                    "; a description gives a road one key at most");
        }
        pickups.key = pickups.key || key;
        pickups.coins += key ? 0 : 1;
    }

    // Puts together the line for one road piece. An empty result always comes with a problem
    // entry, so the text is not to be used once problems exist.
    std::string Line(const SceneObject& piece) {
        const PrefabInstance* placement = _editor.PlacementAt(piece);
        const std::string path = placement != nullptr ? placement->source.path() : "";
        const std::string name = PieceName(path);
        const auto road = RoadWords().find(name);
        if (road != RoadWords().end()) {
            const auto fork = _forks.find(&piece);
            const std::string word = fork != _forks.end() ? "junction " + fork->second : road->second;
            // A road without pickups gets a fresh, empty entry here and so no extra words.
            return word + PickupWords(_pickups[&piece]);
        }
        const std::optional<std::string> colour = ColourWord(piece);
        // Having the component but no colour is refused here; a piece without the component goes
        // on, so that MechanismLine can tell whether the format knows it.
        if (piece.GetComponent<Mechanisms>() != nullptr && !colour) {
            _out.problems.push_back(piece.name +
                                    ": no colour; a description gives every mechanism red, yellow or blue");
            return "";
        }
        const std::optional<std::string> line = MechanismLine(name, piece, colour.value_or(""), _out.problems);
        if (!line) {
            _out.problems.push_back(piece.name + ": " + (path.empty() ? "not a placed piece" : path) +
                                    " has no line in a level description");
            return "";
        }
        return *line;
    }

    // Each part brings its own leading space, so it can be added straight to the road's word:
    // three coins and a key turn "straight" into "straight coins 3 key".
    static std::string PickupWords(const Pickups& pickups) {
        std::string words;
        if (pickups.coins == 1) {
            words += " coin";
        } else if (pickups.coins > 1) {
            words += " coins " + std::to_string(pickups.coins);
        }
        return words + (pickups.key ? " key" : "");
    }

    const DocumentEditor& _editor;
    LevelDescriptionWriter::Outcome& _out;
    std::map<const SceneObject*, Reach> _reach;
    std::map<const SceneObject*, Pickups> _pickups;
    // Forking roads and the side their decoy turns to; the decoys and junctions that go with them.
    std::map<const SceneObject*, std::string> _forks;
    std::set<const SceneObject*> _laidByTheTool;
};

}  // namespace

LevelDescriptionWriter::Outcome LevelDescriptionWriter::Write(const DocumentEditor& editor,
                                                              const std::string& previous) {
    Outcome outcome;
    // A document without a scene root has no road to walk; WriteLevel relies on this check when it
    // dereferences the root.
    if (editor.root() == nullptr) {
        outcome.problems.push_back("a data asset has no level description");
        return outcome;
    }
    Writer(editor, outcome).WriteLevel(previous);
    return outcome;
}

}  // namespace rw
