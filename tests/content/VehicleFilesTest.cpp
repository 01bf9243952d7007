#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefab/Prefab.h"
#include "platform/render/MeshRenderer.h"
#include "progress/Vehicle.h"
#include "progress/VehicleManager.h"
#include "progress/Vehicles.h"
#include "tests/support/FileContents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProgramRun.h"

namespace rw::test {
namespace {

using Group = Vehicle::VehicleGroup;

constexpr int32_t CatalogueSize = 30;
constexpr int32_t PerGroup = 6;
constexpr float RoadWidth = 4.0f;
// Every vehicle fits on a lift and stops in its middle.
constexpr float LongestVehicle = 5.5f;
constexpr std::array<const char*, 13> PaletteNames = {
    "Cars_Black", "Cars_Blue", "Cars_BlueDark",  "Cars_Brown",  "Cars_Gray",  "Cars_Green",  "Cars_Orange",
    "Cars_Pink",  "Cars_Red",  "Cars_Turquoise", "Cars_Violet", "Cars_White", "Cars_Yellow",
};

// The palette index of a paint that is named exactly after a palette entry, else -1: a name that only begins
// with one would still map, but would be a paint the palette does not hold.
int PaletteIndex(const Material& material) {
    const auto found = std::find(PaletteNames.begin(), PaletteNames.end(), material.name);
    return found == PaletteNames.end() ? -1 : static_cast<int>(found - PaletteNames.begin());
}

struct Extent {
    Vector3 low{1e9f, 1e9f, 1e9f};
    Vector3 high{-1e9f, -1e9f, -1e9f};
};

// Where the template's meshes reach, in the template's own space, over every renderer at or below `object`.
void Reach(const SceneObject& object, Extent& extent) {
    if (const auto* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->mesh) {
        const Matrix4x4& toRoot = object.transform().localToWorldMatrix();
        for (const Vector3& vertex : renderer->mesh->vertices) {
            const Vector3 point = toRoot.MultiplyPoint3x4(vertex);
            extent.low = Vector3::Min(extent.low, point);
            extent.high = Vector3::Max(extent.high, point);
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Reach(*object.Child(i), extent);
    }
}

// The shipped vehicle catalogue as the game loads it.
class VehicleCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        catalogue = assets.Load<Vehicles>("vehicles/Vehicles.json");
        ASSERT_NE(catalogue, nullptr);
    }

    LogCapture log;
    AssetDatabase assets{std::string(ROADWRIGHT_SOURCE_DIR) + "/assets"};
    std::shared_ptr<const Vehicles> catalogue;
};

TEST_F(VehicleCatalogueTest, ThirtyVehiclesSixAGroupWithIdsThatIndexThePreviews) {
    ASSERT_EQ(catalogue->GetAllVehicles().size(), static_cast<size_t>(CatalogueSize));
    std::set<int> ids;
    std::set<std::string> names;
    for (const AssetRef<Vehicle>& vehicle : catalogue->GetAllVehicles()) {
        ASSERT_TRUE(vehicle);
        // Decimal, without a sign or leading zeros: the id is read back as the preview model's index.
        const int id = std::stoi(vehicle->vehicleId);
        EXPECT_EQ(std::to_string(id), vehicle->vehicleId);
        ids.insert(id);
        EXPECT_FALSE(vehicle->vehicleName.empty()) << vehicle->vehicleId;
        names.insert(vehicle->vehicleName);
    }
    ASSERT_EQ(ids.size(), static_cast<size_t>(CatalogueSize)) << "ids repeat";
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), CatalogueSize - 1);
    EXPECT_EQ(names.size(), static_cast<size_t>(CatalogueSize)) << "names repeat";

    for (const Group group : {Group::Base, Group::Core, Group::Rare, Group::Epic, Group::Elite}) {
        const std::vector<const Vehicle*> members = catalogue->GetVehicleByGroupId(group);
        ASSERT_EQ(members.size(), static_cast<size_t>(PerGroup)) << "group " << static_cast<int>(group);
        std::set<int32_t> orders;
        for (const Vehicle* vehicle : members) {
            orders.insert(vehicle->orderInGroup);
        }
        EXPECT_EQ(orders.size(), members.size()) << "the shop's order in a group is ambiguous";
    }
    const Vehicle* starter = catalogue->GetVehicleById("13");
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->vehicleGroup, Group::Base);
    EXPECT_EQ(catalogue->GetVehicleByGroupId(Group::Base).front(), starter) << "the starter comes first";
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

// Both shop bars fill further for every rarer group: every vehicle of a group is faster, and reaches its speed
// sooner, than every vehicle of the group before.
TEST_F(VehicleCatalogueTest, SpeedsAndRampsStayInRangeAndGetBetterWithTheGroup) {
    float slowestOfGroup[5];
    float fastestOfGroup[5];
    float longestRampOfGroup[5];
    float shortestRampOfGroup[5];
    std::fill(std::begin(slowestOfGroup), std::end(slowestOfGroup), 1e9f);
    std::fill(std::begin(fastestOfGroup), std::end(fastestOfGroup), -1e9f);
    std::fill(std::begin(longestRampOfGroup), std::end(longestRampOfGroup), -1e9f);
    std::fill(std::begin(shortestRampOfGroup), std::end(shortestRampOfGroup), 1e9f);
    for (const AssetRef<Vehicle>& vehicle : catalogue->GetAllVehicles()) {
        SCOPED_TRACE(vehicle->vehicleId);
        EXPECT_GE(vehicle->vehicleSpeed, 10.0f);
        EXPECT_LE(vehicle->vehicleSpeed, 35.0f);
        EXPECT_GE(vehicle->acceleration, 0.3f);
        EXPECT_LE(vehicle->acceleration, 2.0f);
        const auto g = static_cast<size_t>(vehicle->vehicleGroup);
        slowestOfGroup[g] = std::min(slowestOfGroup[g], vehicle->vehicleSpeed);
        fastestOfGroup[g] = std::max(fastestOfGroup[g], vehicle->vehicleSpeed);
        longestRampOfGroup[g] = std::max(longestRampOfGroup[g], vehicle->acceleration);
        shortestRampOfGroup[g] = std::min(shortestRampOfGroup[g], vehicle->acceleration);
    }
    for (size_t g = 1; g < 5; ++g) {
        SCOPED_TRACE(g);
        EXPECT_GT(slowestOfGroup[g], fastestOfGroup[g - 1]);
        EXPECT_LT(longestRampOfGroup[g], shortestRampOfGroup[g - 1]);
    }
    // The whole range is used: the starter group begins at the bottom, the last group reaches the top.
    EXPECT_FLOAT_EQ(slowestOfGroup[0], 10.0f);
    EXPECT_FLOAT_EQ(fastestOfGroup[4], 35.0f);
    EXPECT_FLOAT_EQ(longestRampOfGroup[0], 2.0f);
    EXPECT_NEAR(shortestRampOfGroup[4], 0.3f, 1e-3f);
}

// The catalogue is read at every start; the thirty models only when a vehicle is driven or shown.
TEST_F(VehicleCatalogueTest, ReadsNoVehicleModelUntilOneIsAskedFor) {
    for (const AssetRef<Vehicle>& vehicle : catalogue->GetAllVehicles()) {
        ASSERT_TRUE(vehicle);
        EXPECT_FALSE(vehicle->vehicleTemplate.resolved()) << vehicle->vehicleId;
    }
}

class VehicleTemplateTest : public VehicleCatalogueTest, public ::testing::WithParamInterface<int> {
protected:
    const Vehicle& Subject() const { return *catalogue->GetVehicleById(std::to_string(GetParam())); }
};

// What the vehicle manager spawns and paints, what the car's physics and the mechanisms take it by, and that it
// stands on the road within the road's width.
TEST_P(VehicleTemplateTest, HasItsBodyWhereThePaintAndTheCarLookAndStandsOnTheRoad) {
    ASSERT_NE(catalogue->GetVehicleById(std::to_string(GetParam())), nullptr);
    const Vehicle& vehicle = Subject();
    ASSERT_TRUE(vehicle.vehicleTemplate);
    const SceneObject& root = vehicle.vehicleTemplate->root();
    EXPECT_EQ(root.Components().size(), 1u) << "only the transform: a preview slot takes the root's children alone";
    const SceneObject* body = root.Child(0) ? root.Child(0)->Child(0) : nullptr;
    ASSERT_NE(body, nullptr) << "the body sits on the first child of the template's first child";
    const auto* renderer = body->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->mesh);
    EXPECT_FALSE(renderer->mesh->triangles.empty());
    ASSERT_TRUE(renderer->material);

    // The car is known by the first box collider under it, and it must be the body's, solid.
    const auto* collider = root.GetComponentInChildren<BoxCollider>(true);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(&collider->gameObject(), body);
    EXPECT_FALSE(collider->isTrigger());
    // The follower holds the car's origin on the road surface; a body reaching below it would start inside the
    // road's solid slab when the car is let go, and be thrown out of it.
    EXPECT_GT(body->transform().localPosition().y + collider->center().y - collider->size().y / 2.0f, 0.0f);

    Extent extent;
    Reach(root, extent);
    EXPECT_NEAR(extent.low.y, 0.0f, 0.01f) << "the wheels stand on the road, nothing sinks into it";
    EXPECT_LE(extent.high.x - extent.low.x, RoadWidth - 1.0f);
    EXPECT_NEAR(extent.high.x, -extent.low.x, 0.01f) << "centred on the road";
    EXPECT_LE(extent.high.z - extent.low.z, LongestVehicle);
    EXPECT_GT(extent.high.z, 0.0f);
    EXPECT_LT(extent.low.z, 0.0f);

    // Two different paints from the palette; the template wears the first, which the driving car keeps until
    // the second is chosen.
    ASSERT_EQ(vehicle.VehicleMaterials.size(), 2u);
    ASSERT_TRUE(vehicle.VehicleMaterials[0] && vehicle.VehicleMaterials[1]);
    const int first = PaletteIndex(*vehicle.VehicleMaterials[0]);
    const int second = PaletteIndex(*vehicle.VehicleMaterials[1]);
    EXPECT_GE(first, 0) << vehicle.VehicleMaterials[0]->name;
    EXPECT_GE(second, 0) << vehicle.VehicleMaterials[1]->name;
    EXPECT_NE(first, second);
    EXPECT_EQ(VehicleManager::renkSirasiGetir(vehicle.VehicleMaterials[0]->ToString()), first);
    EXPECT_EQ(VehicleManager::renkSirasiGetir(vehicle.VehicleMaterials[1]->ToString()), second);
    EXPECT_EQ(PaletteIndex(*renderer->material), first) << "the template's body wears the first paint";
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

// The shop's and the spinner's cells show the icon; the shop darkens it to a silhouette for a locked vehicle, so
// it must be the vehicle on a clear background, not a blank or a filled square.
TEST_P(VehicleTemplateTest, HasAnIconThatShowsTheVehicleOnAClearBackground) {
    const Vehicle& vehicle = Subject();
    ASSERT_TRUE(vehicle.vehicleSprite);
    ASSERT_TRUE(vehicle.vehicleSprite->texture) << "the icon's picture loads";
    const Texture& icon = *vehicle.vehicleSprite->texture;
    ASSERT_GT(icon.width, 0);
    ASSERT_EQ(icon.width, icon.height);
    size_t covered = 0;
    std::set<uint32_t> colours;
    for (size_t at = 0; at + 3 < icon.pixels().size(); at += 4) {
        if (icon.pixels()[at + 3] > 200) {
            ++covered;
            colours.insert(static_cast<uint32_t>(icon.pixels()[at] >> 3) << 10 |
                           static_cast<uint32_t>(icon.pixels()[at + 1] >> 3) << 5 | (icon.pixels()[at + 2] >> 3));
        }
    }
    const size_t total = icon.pixels().size() / 4;
    EXPECT_GT(covered, total / 8) << "the vehicle fills a good part of its icon";
    EXPECT_LT(covered, total * 3 / 4) << "the background is clear";
    EXPECT_GT(colours.size(), 40u) << "shaded, not a flat shape";
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{icon.width - 1, 0}, std::pair{0, icon.height - 1},
                               std::pair{icon.width - 1, icon.height - 1}}) {
        EXPECT_EQ(icon.GetPixel(x, y).a, 0.0f) << "corner " << x << ", " << y;
    }
}

// What the shop's and the spinner's cells are drawn with besides the icons: a card per group (indexed by the
// group's value), the empty and the filled star, and the lock.
TEST_F(VehicleCatalogueTest, TheCellsHaveACardPerGroupTheStarsAndTheLock) {
    std::set<std::string> pictures;
    for (const char* name : {"VehicleFrame_Base", "VehicleFrame_Core", "VehicleFrame_Rare", "VehicleFrame_Epic",
                             "VehicleFrame_Elite", "Star_Empty", "Star_Filled", "Lock"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<const Sprite> sprite = assets.Load<Sprite>(std::string("sprites/") + name + ".json");
        ASSERT_TRUE(sprite && sprite->texture);
        pictures.insert(std::string(sprite->texture->pixels().begin(), sprite->texture->pixels().end()));
    }
    EXPECT_EQ(pictures.size(), 8u) << "each one its own picture";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, VehicleTemplateTest, ::testing::Range(0, CatalogueSize),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Vehicle" + std::to_string(info.param);
                         });

namespace fs = std::filesystem;

// Every file under `folder`, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            names.insert(fs::relative(entry.path(), folder).generic_string());
        }
    }
    return names;
}

// The vehicles are written by tools/build_vehicles.py and checked in: running it again must give the same bytes,
// and the folders it owns hold nothing it does not make.
TEST(VehicleScriptTest, RegeneratesTheCheckedInFilesByteForByte) {
    char pattern[] = "/tmp/roadwright-vehicles-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path output(pattern);
    const fs::path assets = fs::path(ROADWRIGHT_SOURCE_DIR) / "assets";
    const ProgramRun run =
        RunProgram("python3 '" + (fs::path(ROADWRIGHT_SOURCE_DIR) / "tools/build_vehicles.py").string() +
                   "' --no-icons --assets '" + output.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::set<std::string> made = FilesUnder(output);
    EXPECT_EQ(FilesUnder(output / "vehicles").size(), static_cast<size_t>(CatalogueSize * 2 + 1))
        << "a template and a data asset a vehicle, and the catalogue";
    for (const std::string& name : made) {
        EXPECT_TRUE(ReadBytes(output / name) == ReadBytes(assets / name))
            << name << " differs from what the script makes: run tools/build_vehicles.py again";
    }
    for (const char* owned : {"vehicles", "meshes/vehicles"}) {
        SCOPED_TRACE(owned);
        EXPECT_EQ(FilesUnder(assets / owned), FilesUnder(output / owned));
    }
    fs::remove_all(output);
}

}  // namespace
}  // namespace rw::test
