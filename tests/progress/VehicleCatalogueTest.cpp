/*
 * Checks two lookups of VehicleManager: the palette index found for a material's text, and the
 * vehicle lists by group, with the selected vehicle and lookup by id.
 */
#include "tests/progress/ProgressFixture.h"

namespace rw::test {
namespace {

TEST(VehiclePaletteTest, MaterialTextsMapToPaletteIndexes) {
    // Index 0 is both black's own index and the answer for a text that matches nothing. The name
    // counts up to the first space and in exact case, so "Cars_Turquoise Extra" still gives 9,
    // while "cars_red (Material)" and "Cars_Red(Material)" fall to 0.
    const struct {
        const char* text;
        int index;
    } cases[] = {
        {"Cars_Red (Material)", 8}, {"Cars_Black", 0},  {"Cars_Yellow", 12},         {"Cars_BlueDark (Material)", 2},
        {"cars_red (Material)", 0}, {"Cars_Purple", 0}, {"Cars_Turquoise Extra", 9}, {"", 0},
        {"Cars_Red(Material)", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VehicleManager::renkSirasiGetir(c.text), c.index) << c.text;
    }
}

class VehicleCatalogueTest : public ProgressFixture {};

TEST_F(VehicleCatalogueTest, GroupsSortByOrderAndKeepCatalogueOrderOnTies) {
    using Group = Vehicle::VehicleGroup;
    // The last number is the sort order. In Base, 15 has 1 and comes first; 13 and 16 tie at 2 and
    // stay as listed here.
    auto catalogue = MakeVehicles({{"13", Group::Base, 2},
                                   {"14", Group::Rare, 1},
                                   {"15", Group::Base, 1},
                                   {"16", Group::Base, 2},
                                   {"17", Group::Rare, 0}});
    StartManagers(catalogue);
    auto ids = [](const std::vector<const Vehicle*>& vehicles) {
        std::vector<std::string> result;
        for (const Vehicle* vehicle : vehicles) {
            result.push_back(vehicle->vehicleId);
        }
        return result;
    };
    VehicleManager& manager = *VehicleManager::Instance;
    EXPECT_EQ(ids(manager.GetVehiclesByGroup(Group::Base)), (std::vector<std::string>{"15", "13", "16"}));
    EXPECT_EQ(ids(manager.GetVehiclesByGroup(Group::Rare)), (std::vector<std::string>{"17", "14"}));
    EXPECT_TRUE(manager.GetVehiclesByGroup(Group::Elite).empty());
    // 13 is the selected vehicle, so it drops out of the locked list.
    EXPECT_EQ(ids(manager.GetLockedVehiclesByGroup(Group::Base)), (std::vector<std::string>{"15", "16"}));
    EXPECT_EQ(manager.GetSelectedVehicle(), manager.GetVehicleById("13"));
    EXPECT_EQ(manager.GetVehicleById("99"), nullptr);
}

}  // namespace
}  // namespace rw::test
