/*
 * Loads data assets, materials, sprites, meshes and sounds from a folder of test files and checks
 * what the asset database promises: one shared object per asset, failures remembered, references
 * resolved or cut, and paths kept inside the folder. Three small asset types stand in for a game's
 * catalogue; their fields are reflected and their enum names registered before the tests run.
 * Loading then goes from a path through the JSON file to the fields, and each reference met on the
 * way loads its own asset. A log capture lets the tests count the reports.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetMenu.h"
#include "platform/assets/AssetRef.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/DataAssetFile.h"
#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/core/EnumNames.h"
#include "platform/reflect/Reflect.h"
#include "tests/platform/assets/TestFolder.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace test {

// Data assets shaped like the game's vehicle catalogue: a car refers to sprites, meshes and materials, the garage
// to cars, and a garage may have an annex (another garage), which is how a loop between files can arise.
class AssetTestCar : public DataAsset {
public:
    // Files name the group by its registered text, so a value added here needs an entry in the
    // registration below too.
    enum class Group : int32_t { Base = 0, Core = 1, Rare = 2, Epic = 3, Elite = 4 };

    std::string carName;
    float speed = 10.0f;
    Group group = Group::Base;
    AssetRef<Sprite> icon;
    AssetRef<Mesh> body;
    std::vector<AssetRef<Material>> paints;
};

// Loading a garage loads its cars and, through them, their paints, icons and bodies.
class AssetTestGarage : public DataAsset {
public:
    std::vector<AssetRef<AssetTestCar>> cars;
    AssetRef<AssetTestGarage> annex;
};

class AssetTestPalette : public DataAsset {
public:
    std::vector<AssetRef<Material>> materials;
};

}  // namespace test

namespace {
// A namespace-scope object, so the names are registered during static initialisation, ahead of the
// tests.
const EnumRegistration<test::AssetTestCar::Group> groupNames{{test::AssetTestCar::Group::Base, "Base"},
                                                             {test::AssetTestCar::Group::Core, "Core"},
                                                             {test::AssetTestCar::Group::Rare, "Rare"},
                                                             {test::AssetTestCar::Group::Epic, "Epic"},
                                                             {test::AssetTestCar::Group::Elite, "Elite"}};
}  // namespace

// The strings are the keys in the JSON files. A field left out here would be neither read from a
// file nor written to one.
RW_REFLECT(test::AssetTestCar) {
    Field("carName", &test::AssetTestCar::carName);
    Field("speed", &test::AssetTestCar::speed);
    Field("group", &test::AssetTestCar::group);
    Field("icon", &test::AssetTestCar::icon);
    Field("body", &test::AssetTestCar::body);
    Field("paints", &test::AssetTestCar::paints);
}
RW_REFLECT(test::AssetTestGarage) {
    Field("cars", &test::AssetTestGarage::cars);
    Field("annex", &test::AssetTestGarage::annex);
}
RW_REFLECT(test::AssetTestPalette) {
    Field("materials", &test::AssetTestPalette::materials);
}

// Registered out of menu order on purpose.
RW_ASSET_MENU(test::AssetTestGarage, "Asset Test Garage", "AssetTestGarage", 3);
// The last number is the place in the menu; the test at the end expects the order 1, 2, 3 despite
// the order of these lines.
RW_ASSET_MENU(test::AssetTestCar, "Asset Test Car", "AssetTestCar", 1);
RW_ASSET_MENU(test::AssetTestPalette, "Asset Test Palette", "AssetTestPalette", 2);

namespace {

using test::AssetTestCar;
using test::AssetTestGarage;
using test::LogCapture;

class AssetDatabaseTest : public ::testing::Test {
protected:
    // A new database for each test, so nothing cached or mounted in one test reaches the next, and
    // the counts of file reads start afresh.
    AssetDatabase assets{test::TestData("assets")};
    LogCapture log;
};

TEST_F(AssetDatabaseTest, DataAssetFieldsLoadByName) {
    auto taxi = assets.Load<AssetTestCar>("cars/Taxi.json");
    ASSERT_NE(taxi, nullptr);
    EXPECT_EQ(taxi->carName, "Taxi");
    EXPECT_FLOAT_EQ(taxi->speed, 12.5f);
    EXPECT_EQ(taxi->group, AssetTestCar::Group::Rare);
    ASSERT_TRUE(taxi->icon);
    EXPECT_EQ(taxi->icon->texture.path(), "sprites/Swatches.png");
    ASSERT_TRUE(taxi->body);
    EXPECT_FALSE(taxi->body->vertices.empty());
    ASSERT_EQ(taxi->paints.size(), 2u);
    EXPECT_EQ(taxi->paints[0]->name, "Cars_Red");
    EXPECT_EQ(taxi->paints[1]->name, "Cars_Blue");
    // No report at all: the references were resolved as well, not just the car's own fields.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetDatabaseTest, AnAssetIsLoadedOnceAndShared) {
    // Both cars are held for the whole test, so equal addresses mean one shared object and not
    // memory used again after a release.
    auto taxi = assets.Load<AssetTestCar>("cars/Taxi.json");
    auto police = assets.Load<AssetTestCar>("cars/Police.json");
    ASSERT_NE(taxi, nullptr);
    ASSERT_NE(police, nullptr);
    // The two cars list the same paints in the other order: one object each.
    EXPECT_EQ(taxi->paints[0].Get(), police->paints[1].Get());
    EXPECT_EQ(taxi->paints[1].Get(), police->paints[0].Get());
    // A path written another way is the same asset.
    EXPECT_EQ(assets.Load<Material>("./materials//Cars_Red.json").get(), taxi->paints[0].Get());
    // The blue paint's texture and the police icon's texture are one texture too.
    EXPECT_EQ(taxi->paints[1]->texture.Get(), police->icon->texture.Get());

    // Taken after both cars are in, so the garage may add one read, its own file, and none for the
    // cars it lists.
    const size_t reads = assets.fileLoads();
    auto garage = assets.Load<AssetTestGarage>("cars/Garage.json");
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(assets.fileLoads(), reads + 1) << "the garage's cars were loaded already";
    EXPECT_EQ(garage->cars[0].Get(), taxi.get());
    EXPECT_EQ(garage->cars[1].Get(), police.get());
}

// A file elsewhere served under an asset path: the level an editor tries out, whose references still lead into
// the assets folder.
TEST_F(AssetDatabaseTest, AMountedFileIsReadUnderItsPath) {
    const test::TestFolder elsewhere;
    // This file has no "type" entry and still loads as a car without a report; it is a wrong type
    // that is refused, not an absent one.
    elsewhere.Write("Cab.json", R"({"carName": "Cab", "paints": [{"asset": "materials/Cars_Red.json"}]})");
    auto taxi = assets.Load<AssetTestCar>("cars/Taxi.json");
    ASSERT_NE(taxi, nullptr);
    // The mount is given "./cars/Taxi.json" but answers for "cars/Taxi.json", so mounted paths are
    // normalised like loaded ones.
    ASSERT_TRUE(assets.Mount("./cars/Taxi.json", elsewhere.path() / "Cab.json"));
    EXPECT_EQ(assets.FileOf("cars/Taxi.json"), elsewhere.path() / "Cab.json");
    auto cab = assets.Load<AssetTestCar>("cars/Taxi.json");
    ASSERT_NE(cab, nullptr);
    EXPECT_EQ(cab->carName, "Cab") << "what the path held before the mount is not kept";
    ASSERT_EQ(cab->paints.size(), 1u);
    // The mount replaces what one path held. The old taxi stays usable through its own pointer,
    // and the red paint is still the object both cars share.
    EXPECT_EQ(cab->paints[0].Get(), taxi->paints[0].Get());
    EXPECT_EQ(assets.FileOf("cars/Police.json"), assets.root() / "cars/Police.json");
    // A path that leaves the assets folder cannot be mounted. The refusal is the return value
    // alone, as the empty log shows.
    EXPECT_FALSE(assets.Mount("../outside.json", elsewhere.path() / "Cab.json"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetDatabaseTest, AFailedAssetIsReportedEachTimeButReadOnce) {
    EXPECT_EQ(assets.Load<Material>("materials/Missing.json"), nullptr);
    // The failure is remembered for the path: the second load adds a report but no read.
    const size_t reads = assets.fileLoads();
    EXPECT_EQ(assets.Load<Material>("materials/Missing.json"), nullptr);
    EXPECT_EQ(assets.fileLoads(), reads);
    const std::vector<std::string> errors = log.Texts(Log::Level::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "materials/Missing.json: the file does not exist or cannot be read");
    EXPECT_EQ(errors[1], errors[0]);

    // Passing a string moves the report to the caller: the reason arrives without the path in
    // front, and nothing is logged, so the count stays at two.
    std::string why;
    EXPECT_EQ(assets.Load<Material>("materials/Missing.json", &why), nullptr);
    EXPECT_EQ(why, "the file does not exist or cannot be read");
    EXPECT_EQ(log.Lines().size(), 2u) << "a caller that takes the reason reports it itself";
}

TEST_F(AssetDatabaseTest, PathsOutsideTheAssetsFolderAreRefused) {
    // These leave the folder upwards, start from the root, or name no file: an empty path, a
    // folder with its slash, and the assets folder itself.
    for (const char* path : {"../assets/materials/Cars_Red.json", "/etc/hostname", "", "materials/", "."}) {
        SCOPED_TRACE(path);
        // Emptied on every round, so exactly one report must come from each path.
        log.Clear();
        EXPECT_EQ(assets.Load<Material>(path), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, std::string(path) + ": not a path inside the assets folder");
    }
}

TEST_F(AssetDatabaseTest, TheSameFileAsAnotherTypeIsRefused) {
    // The refusal belongs to the type asked for and not to the file, so the same path still loads
    // as a car afterwards.
    EXPECT_EQ(assets.Load<AssetTestGarage>("cars/Taxi.json"), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "cars/Taxi.json: the file's type is \"AssetTestCar\", expected AssetTestGarage"));
    // The file itself is fine as what it is.
    EXPECT_NE(assets.Load<AssetTestCar>("cars/Taxi.json"), nullptr);
}

TEST_F(AssetDatabaseTest, DescriptiveTextIsTheNameAndTheKind) {
    // Each case holds a function and not a finished text, because the database exists only once
    // the test runs and each kind needs its own Load call. The same picture appears as a sprite
    // and as a texture: one path can serve both types.
    struct Case {
        std::function<std::string(AssetDatabase&)> describe;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[](AssetDatabase& db) { return db.Load<Material>("materials/Cars_Red.json")->ToString(); },
         "Cars_Red (Material)"},
        {[](AssetDatabase& db) { return db.Load<Sprite>("sprites/CoinIcon.json")->ToString(); }, "CoinIcon (Sprite)"},
        {[](AssetDatabase& db) { return db.Load<Sprite>("sprites/Swatches.png")->ToString(); }, "Swatches (Sprite)"},
        {[](AssetDatabase& db) { return db.Load<Texture>("sprites/Swatches.png")->ToString(); }, "Swatches (Texture)"},
        {[](AssetDatabase& db) { return db.Load<Mesh>("meshes/Curve.json")->ToString(); }, "Curve (Mesh)"},
        {[](AssetDatabase& db) { return db.Load<AudioClip>("sounds/Click.wav")->ToString(); }, "Click (AudioClip)"},
        {[](AssetDatabase& db) { return db.Load<AssetTestCar>("cars/Taxi.json")->ToString(); }, "Taxi (AssetTestCar)"},
        // A renderer's own copy still starts with the palette name, which the paint code cuts at the first space.
        {[](AssetDatabase& db) { return db.Load<Material>("materials/Cars_Red.json")->CreateInstance()->ToString(); },
         "Cars_Red (Instance) (Material)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.describe(assets), c.expected);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetDatabaseTest, AMaterialInstanceSwitchesEmissionWithoutTouchingTheSharedMaterial) {
    auto red = assets.Load<Material>("materials/Cars_Red.json");
    auto blue = assets.Load<Material>("materials/Cars_Blue.json");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    EXPECT_FALSE(red->IsKeywordEnabled(Material::EmissionKeyword));
    EXPECT_TRUE(blue->IsKeywordEnabled(Material::EmissionKeyword));
    // Compared approximately, as the channels are fractions of 255: 0x1A is 26, and 26 / 255 is
    // about 0.102.
    EXPECT_TRUE(Color::Approximately(blue->color, Color(0x1A / 255.0f, 0x33 / 255.0f, 0xCC / 255.0f, 1.0f)));

    std::shared_ptr<Material> mine = red->CreateInstance();
    mine->EnableKeyword(Material::EmissionKeyword);
    // Enabled twice on purpose: the keyword is kept once, so a single disable below clears it.
    mine->EnableKeyword(Material::EmissionKeyword);
    EXPECT_TRUE(mine->IsKeywordEnabled(Material::EmissionKeyword));
    EXPECT_EQ(mine->keywords.size(), 1u);
    EXPECT_FALSE(red->IsKeywordEnabled(Material::EmissionKeyword));
    // The path still gives the shared material; making an instance does not put the copy in its
    // place.
    EXPECT_EQ(assets.Load<Material>("materials/Cars_Red.json").get(), red.get());
    mine->DisableKeyword(Material::EmissionKeyword);
    EXPECT_FALSE(mine->IsKeywordEnabled(Material::EmissionKeyword));
}

TEST_F(AssetDatabaseTest, ADataAssetIsWrittenAsItsFileHoldsIt) {
    auto taxi = assets.Load<AssetTestCar>("cars/Taxi.json");
    ASSERT_NE(taxi, nullptr);
    const Json written = DataAssetFile::Write(*taxi);
    // Compares parsed JSON, so spacing plays no part, but a field lost, added or changed between
    // loading and writing fails the test.
    EXPECT_EQ(written, *ReadJsonFile(test::TestData("assets") / "cars/Taxi.json"));
}

TEST_F(AssetDatabaseTest, AReferenceThatCannotLoadKeepsItsPath) {
    test::TestFolder folder;
    folder.Write("cars/Broken.json", R"({"type": "AssetTestCar", "paints": [{"asset": "materials/Gone.json"}]})");
    AssetDatabase own(folder.path());
    // A broken reference does not fail the asset that holds it: the car loads, with that paint
    // empty.
    auto car = own.Load<AssetTestCar>("cars/Broken.json");
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->paints.size(), 1u);
    EXPECT_FALSE(car->paints[0]);
    EXPECT_EQ(car->paints[0].path(), "materials/Gone.json");
    // Keeping the path matters when the asset is saved again: the reference is written back as it
    // was instead of being lost.
    EXPECT_EQ(DataAssetFile::Write(*car)["paints"][0]["asset"], "materials/Gone.json");
    // The missing material is reported once, under the file that refers to it, with the place
    // inside it: "/paints/0" is the first paint.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "cars/Broken.json: /paints/0: cannot load 'materials/Gone.json': the file does not exist or cannot be "
              "read");
}

TEST_F(AssetDatabaseTest, AGarageThatComesBackToItselfIsCutWithOneError) {
    test::TestFolder folder;
    folder.Write("A.json", R"({"type": "AssetTestGarage", "annex": {"asset": "B.json"}})");
    folder.Write("B.json", R"({"type": "AssetTestGarage", "annex": {"asset": "A.json"}})");
    AssetDatabase own(folder.path());
    // A.json asks for B.json, which asks for A.json while that is still loading. The second
    // request is refused, which ends the recursion: A gets its annex, and B's annex stays empty
    // but keeps its path.
    auto a = own.Load<AssetTestGarage>("A.json");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->annex);
    EXPECT_FALSE(a->annex->annex);
    EXPECT_EQ(a->annex->annex.path(), "A.json");
    // One report for the loop, made where it closes, in B.json. The text lists the chain of files
    // from the first to its repetition.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "B.json: /annex: cannot load 'A.json': it includes itself (A.json -> B.json -> A.json)");
}

TEST_F(AssetDatabaseTest, TheAssetMenuListsEntriesByOrder) {
    std::vector<std::string> labels;
    for (const AssetMenu::Entry& entry : AssetMenu::Entries()) {
        // The menu is shared by the whole process and may hold entries of other types, so the
        // prefix picks out the three registered here.
        if (entry.label.starts_with("Asset Test")) {
            labels.push_back(entry.label + " / " + entry.defaultFileName + " / " + entry.TypeName());
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Asset Test Car / AssetTestCar / AssetTestCar",
                                                "Asset Test Palette / AssetTestPalette / AssetTestPalette",
                                                "Asset Test Garage / AssetTestGarage / AssetTestGarage"}));
    for (const AssetMenu::Entry& entry : AssetMenu::Entries()) {
        if (entry.label == "Asset Test Car") {
            // Makes the asset through the base type; the cast shows that the entry builds a car
            // and not a plain data asset.
            std::shared_ptr<DataAsset> made = entry.create();
            EXPECT_NE(dynamic_cast<AssetTestCar*>(made.get()), nullptr);
        }
    }
}

}  // namespace
}  // namespace rw
