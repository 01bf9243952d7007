/*
 * Measures three costs of one generated level: loading it from disk, copying it outside a scene
 * and instantiating it in one. LongLevelFiles saves the piece from MakePiece, loads it back
 * through an AssetDatabase and saves a level that places it PieceCount times; each benchmark
 * builds its own files and reads the level from them. The component classes only hold data, and
 * the RW_REFLECT blocks list their fields for reflection. The files live in a folder named after
 * the process, so two LongLevelFiles objects must not exist at the same time.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/EngineAccess.h"
#include "platform/prefab/Instantiate.h"
#include "platform/prefab/ObjectCopier.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/PrefabWriter.h"
#include "platform/reflect/Reflect.h"

// A long level as the game has them: 50 road pieces placed from one piece prefab, each piece ten objects (the
// piece, its spline and two control points, a coin row of three, a lift and its deck) with a few components and
// references inside the piece and to the next piece: 501 objects, 550 components besides the transforms.
namespace rw {
namespace bench {

class BenchSpline : public Component {
public:
    float length = 10.0f;
    std::vector<Vector3> points;
};

class BenchControlPoint : public Component {
public:
    Vector3 tangent = Vector3::Forward();
    float position = 0.0f;
};

class BenchPiece : public Component {
public:
    Ref<BenchSpline> spline;
    // Left unset in the piece prefab, because the next piece is known only to the level.
    // LongLevelFiles fills it on the placed instances.
    Ref<BenchSpline> nextSpline;
    int32_t In = 0;
    int32_t Out = 0;
};

class BenchCoin : public Component {
public:
    int32_t value = 1;
    float radius = 0.5f;
};

class BenchLift : public Component {
public:
    enum class MechanismColor : int32_t { None = 0, Blue = 1, Red = 2, Yellow = 3 };
    MechanismColor mechanismColor = MechanismColor::Red;
    float height = 2.0f;
    Ref<SceneObject> platform;
    // Points from a child object up to its piece, so a copied lift has to end up with the copied
    // piece and not the source.
    Ref<BenchPiece> piece;
    bool isTweening = false;
};

class BenchLevel : public Component {
public:
    std::string levelID = "54";
    Ref<BenchSpline> firstSpline;
    // One entry for each placed piece, in road order.
    std::vector<Ref<BenchPiece>> pieces;
};

}  // namespace bench

namespace {
// Pairs the enumerators with their names. It is a namespace-scope object, so it is built at
// start-up, before a benchmark runs; a new colour needs a row here too.
const EnumRegistration<bench::BenchLift::MechanismColor> benchColors{
    {bench::BenchLift::MechanismColor::None, "None"},
    {bench::BenchLift::MechanismColor::Blue, "Blue"},
    {bench::BenchLift::MechanismColor::Red, "Red"},
    {bench::BenchLift::MechanismColor::Yellow, "Yellow"}};
}  // namespace

RW_REFLECT(bench::BenchSpline) {
    Field("length", &bench::BenchSpline::length);
    Field("points", &bench::BenchSpline::points);
}
RW_REFLECT(bench::BenchControlPoint) {
    Field("tangent", &bench::BenchControlPoint::tangent);
    Field("position", &bench::BenchControlPoint::position);
}
RW_REFLECT(bench::BenchPiece) {
    Field("spline", &bench::BenchPiece::spline);
    Field("nextSpline", &bench::BenchPiece::nextSpline);
    Field("In", &bench::BenchPiece::In);
    Field("Out", &bench::BenchPiece::Out);
}
RW_REFLECT(bench::BenchCoin) {
    Field("value", &bench::BenchCoin::value);
    Field("radius", &bench::BenchCoin::radius);
}
RW_REFLECT(bench::BenchLift) {
    Field("mechanismColor", &bench::BenchLift::mechanismColor).Heading("Base Class");
    Field("height", &bench::BenchLift::height).Heading("Derived Class");
    Field("platform", &bench::BenchLift::platform);
    Field("piece", &bench::BenchLift::piece);
    // Reflected like the other fields but marked NotSaved, since it is state of a running lift and
    // not part of its design.
    Field("isTweening", &bench::BenchLift::isTweening).NotSaved();
}
RW_REFLECT(bench::BenchLevel) {
    Field("levelID", &bench::BenchLevel::levelID);
    Field("firstSpline", &bench::BenchLevel::firstSpline);
    Field("pieces", &bench::BenchLevel::pieces);
}

namespace {

using namespace bench;

// A piece has 10 objects and 11 components (piece, spline, two control points, two coins on each
// of three objects, lift). Fifty pieces make 500 objects, and the level root is the 501st.
constexpr int PieceCount = 50;

// Builds the tree outside a scene. The raw pointers used on the way point into the tree, which the
// returned unique_ptr owns.
std::unique_ptr<SceneObject> MakePiece() {
    auto piece = SceneObject::CreateDetached("Piece");
    BenchPiece* data = piece->AddComponent<BenchPiece>();
    SceneObject* splineObject = piece->CreateChild("Spline");
    BenchSpline* spline = splineObject->AddComponent<BenchSpline>();
    spline->points = {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, 10.0f)};
    for (int i = 0; i < 2; ++i) {
        SceneObject* point = splineObject->CreateChild("ControlPoint");
        // The two points stand at z = 0 and z = 10, the ends of the spline. The level places its
        // pieces 10 units apart, so the end of one piece meets the start of the next.
        point->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 10.0f * static_cast<float>(i)));
        point->AddComponent<BenchControlPoint>()->position = static_cast<float>(i);
    }
    data->spline = spline;
    data->Out = 3;
    SceneObject* coins = piece->CreateChild("Coins");
    for (int i = 0; i < 3; ++i) {
        SceneObject* coin = coins->CreateChild("Coin");
        coin->tag = "Coin";
        coin->transform().SetLocalPosition(Vector3(0.0f, 0.5f, 2.5f * static_cast<float>(i + 1)));
        coin->AddComponent<BenchCoin>();
        // A second component of the same type on the same object, so the type alone does not
        // identify a component here. The value 0 differs from the default 1 and tells the two
        // apart.
        coin->AddComponent<BenchCoin>()->value = 0;
    }
    SceneObject* lift = piece->CreateChild("Lift");
    SceneObject* deck = lift->CreateChild("Deck");
    deck->transform().SetLocalEulerAngles(Vector3(-90.0f, 90.0f, 90.0f));
    BenchLift* mechanism = lift->AddComponent<BenchLift>();
    mechanism->platform = deck;
    mechanism->piece = data;
    return piece;
}

// Writes the piece and a level placing it 50 times, each joined to the next, to a fresh assets folder.
class LongLevelFiles {
public:
    // The process id in the folder name keeps benchmark processes that run side by side out of
    // each other's files.
    LongLevelFiles()
        : _root(std::filesystem::temp_directory_path() / ("roadwright-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(_root / "pieces");
        std::filesystem::create_directories(_root / "levels");
        Prefab piece(MakePiece());
        PrefabWriter::Save(piece, _root / "pieces/Piece.json");

        AssetDatabase assets(_root);
        // Reads the file written just above, so the save has to come first. The path is relative
        // to the root given to the database.
        std::shared_ptr<const Prefab> source = assets.Load<Prefab>("pieces/Piece.json");
        Prefab level(SceneObject::CreateDetached("Level_54"));
        BenchLevel* data = level.root().AddComponent<BenchLevel>();
        std::vector<SceneObject*> placed;
        for (int i = 0; i < PieceCount; ++i) {
            SceneObject* piece = level.PlaceInstance(level.root(), source);
            piece->name = "Road_" + std::to_string(i + 1);
            piece->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 10.0f * static_cast<float>(i)));
            // Takes the component of the placed instance, not the one in the source prefab, so the
            // level refers to its own pieces.
            data->pieces.push_back(piece->GetComponent<BenchPiece>());
            placed.push_back(piece);
        }
        // Needs a second loop, because a piece can be joined to its successor only once that one
        // has been placed. The last pass has i = 48 and joins it to piece 49, which keeps
        // nextSpline unset as the end of the road.
        for (int i = 0; i + 1 < PieceCount; ++i) {
            placed[i]->GetComponent<BenchPiece>()->nextSpline =
                placed[i + 1]->Find("Spline")->GetComponent<BenchSpline>();
        }
        data->firstSpline = placed[0]->Find("Spline")->GetComponent<BenchSpline>();
        PrefabWriter::Save(level, _root / "levels/Long.json");
    }
    ~LongLevelFiles() {
        std::error_code ignored;
        // The overload with an error code reports a file system failure through it instead of
        // throwing, which a destructor must not let out.
        std::filesystem::remove_all(_root, ignored);
    }

    const std::filesystem::path& root() const { return _root; }

private:
    std::filesystem::path _root;
};

// Counts the object itself plus its subtrees. For a piece that is 1 + 3 (spline) + 4 (coins) + 2
// (lift) = 10.
size_t CountObjects(const SceneObject& object) {
    size_t count = 1;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        count += CountObjects(*object.Child(i));
    }
    return count;
}

void LoadLongLevelFromFile(benchmark::State& state) {
    // Keeps log output to standard error out of the timed loads; it is switched on again at the
    // end.
    Log::SetStandardErrorEnabled(false);
    LongLevelFiles files;
    size_t objects = 0;
    for (auto _ : state) {
        // A new database for each pass, so that nothing an earlier one holds can shorten the load.
        // Its teardown at the end of the pass is timed too, as is the count.
        AssetDatabase assets(files.root());
        std::shared_ptr<const Prefab> level = assets.Load<Prefab>("levels/Long.json");
        objects = CountObjects(level->root());
        benchmark::DoNotOptimize(level.get());
    }
    state.counters["objects"] = static_cast<double>(objects);
    Log::SetStandardErrorEnabled(true);
}
BENCHMARK(LoadLongLevelFromFile)->Unit(benchmark::kMillisecond);

// The copy alone, built outside the scene: what reflection and remapping cost.
void CopyLongLevel(benchmark::State& state) {
    LongLevelFiles files;
    AssetDatabase assets(files.root());
    std::shared_ptr<const Prefab> level = assets.Load<Prefab>("levels/Long.json");
    for (auto _ : state) {
        ObjectCopier copier;
        std::unique_ptr<SceneObject> copy = copier.CopyDetached(level->root());
        // Runs after CopyDetached has returned the tree, so the targets of forward references,
        // such as nextSpline into the following piece, already exist.
        copier.CopyFields();
        benchmark::DoNotOptimize(copy.get());
        // Destroying the copy is kept out of the measured time.
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(CountObjects(level->root()));
}
BENCHMARK(CopyLongLevel)->Unit(benchmark::kMicrosecond);

// What LevelManager does on every attempt: copy the template into the scene, its components created and enabled.
void InstantiateLongLevel(benchmark::State& state) {
    Time::Reset();
    LongLevelFiles files;
    AssetDatabase assets(files.root());
    std::shared_ptr<const Prefab> level = assets.Load<Prefab>("levels/Long.json");
    // Declared after the database and the prefab, so it is destroyed before them.
    Scene scene;
    SceneObject* parent = scene.CreateObject("LevelParent");
    for (auto _ : state) {
        SceneObject* copy = Instantiate(*level, parent);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        scene.Destroy(copy);
        // No scene step runs in this loop, so pending destructions are carried out by hand.
        // Otherwise copies could pile up under the parent and later passes would run in a growing
        // scene.
        internal::EngineAccess::FlushDestructions(scene);
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateLongLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rw
