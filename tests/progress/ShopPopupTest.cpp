#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/ShopItem.h"
#include "tests/progress/MainGameFixture.h"
#include "tests/support/EventRecorder.h"

namespace rw::test {
namespace {

using GameStates = GameManager::GameStates;

// The grid's vehicles of each group, by their order in the group.
const std::vector<std::vector<std::string>> GroupIds = {
    {"13", "0", "1", "2", "3", "4"},      {"5", "6", "7", "8", "9", "10"},      {"11", "12", "14", "15", "16", "17"},
    {"18", "19", "20", "21", "22", "23"}, {"24", "25", "26", "27", "28", "29"},
};

class ShopPopupTest : public MainGameFixture {
protected:
    std::vector<std::string> CellIds() {
        std::vector<std::string> ids;
        for (const Ref<ShopItem>& cell : Shop().listShopItems) {
            ids.push_back(cell->vehicleId);
        }
        return ids;
    }
    std::vector<bool> Highlights() {
        std::vector<bool> shown;
        for (const Ref<Button>& tab : Shop().tabButtons) {
            shown.push_back(tab->gameObject().Child(0)->activeSelf());
        }
        return shown;
    }
    std::vector<std::string> ActivePreviews() { return ActiveChildren(Shop().vehicles3DParent->gameObject()); }
    int FilledStars() {
        int filled = 0;
        const SceneObject& stars = Shop().starParent->gameObject();
        for (size_t i = 0; i < stars.ChildCount(); ++i) {
            filled += stars.Child(i)->GetComponent<Image>()->sprite == Shop().starSprites[1] ? 1 : 0;
        }
        return filled;
    }
    std::string PreviewPaint() {
        const SceneObject* model = Shop().vehicles3DParent->gameObject().Child(std::stoul(Shop().selectedVehicleId()));
        return BodyOf(model)->material.path();
    }
    std::string DrivingPaint() {
        const std::vector<SceneObject*> driving = DrivingVehicles();
        return driving.size() == 1 ? BodyOf(driving.front())->material.path() : "not one vehicle";
    }
    bool WarningShown() { return Shop().uyariYazisi->gameObject().activeSelf(); }
};

TEST_F(ShopPopupTest, AFreshGameShowsTheBaseGroupWithTheStarterChosen) {
    StartGame();
    OpenShop();
    ShopPopup& shop = Shop();
    EXPECT_EQ(shop.selectedGroup(), 0);
    EXPECT_EQ(CellIds(), GroupIds[0]);
    for (const Ref<ShopItem>& cell : shop.listShopItems) {
        const bool starter = cell->vehicleId == "13";
        EXPECT_EQ(cell->GetButton()->interactable, starter) << cell->vehicleId;
        EXPECT_EQ(cell->lockObject->activeSelf(), !starter) << cell->vehicleId;
        EXPECT_EQ(cell->vehicleImage->color, starter ? Color::White() : Color::Black()) << cell->vehicleId;
    }
    EXPECT_EQ(shop.selectedVehicleId(), "13");
    EXPECT_EQ(ActivePreviews(), std::vector<std::string>{"13"});
    EXPECT_EQ(shop.selectedVehicleName->text, "Hatchback");
    EXPECT_EQ(FilledStars(), 1) << "a Base vehicle has one star";
    EXPECT_TRUE(shop.renkSatinAlNesnesi->activeSelf()) << "the second paint is for sale";
    EXPECT_EQ(Highlights(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_FALSE(WarningShown());
}

// The preview model turns a full circle every 12 s while the shop shows and stands while it is hidden, going on
// from where it stood when the shop opens again.
TEST_F(ShopPopupTest, ThePreviewTurnsOnlyWhileTheShopShows) {
    StartGame();
    const Transform& preview = *Shop().vehicles3DParent;
    const auto turnedOver = [&](int frames) {
        const Quaternion before = preview.localRotation();
        Frames(frames);
        return Quaternion::Angle(before, preview.localRotation());
    };
    EXPECT_LT(turnedOver(120), 0.01f) << "behind the menu";
    OpenShop();
    EXPECT_NEAR(turnedOver(180), 90.0f, 0.5f) << "three seconds in the shop";
    ASSERT_TRUE(Tap(Shop().buttonClose.Get()));
    Frames(1);
    ASSERT_EQ(State(), GameStates::Menu);
    EXPECT_LT(turnedOver(120), 0.01f) << "the shop closed";
    OpenShop();
    EXPECT_NEAR(turnedOver(60), 30.0f, 0.5f) << "open again";
}

struct BuyCase {
    const char* name;
    int coins;
    const char* warning;
    int balanceAfter;
    bool bought;
};

class ShopBuyTest : public ShopPopupTest, public ::testing::WithParamInterface<BuyCase> {};

// The second paint costs 100 coins: short of them the coin warning shows for two seconds and nothing changes;
// with them the chosen vehicle's paint is bought (and only its) and the buy group goes.
TEST_P(ShopBuyTest, BuyingTheSecondPaint) {
    const BuyCase& c = GetParam();
    Store().SetInt("Coin", c.coins);
    StartGame();
    OpenShop();
    ASSERT_TRUE(Tap(Shop().renkSatinAl.Get()));
    EXPECT_EQ(Saves().GetCoin(), c.balanceAfter);
    EXPECT_EQ(Saves().RenkSatinAlinmisMi("13"), c.bought);
    EXPECT_FALSE(Saves().RenkSatinAlinmisMi("0"));
    EXPECT_FALSE(Saves().RenkSecilmisMi()) << "buying does not choose the paint";
    EXPECT_EQ(Shop().renkSatinAlNesnesi->activeSelf(), !c.bought);
    EXPECT_EQ(WarningShown(), *c.warning != '\0');
    if (*c.warning != '\0') {
        EXPECT_EQ(Shop().uyariYazisi->text, c.warning);
        Frames(125);
        EXPECT_FALSE(WarningShown()) << "the warning goes after two seconds";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShopBuyTest,
                         ::testing::Values(BuyCase{"ninetyNine", 99, "You must have 100 coins.", 99, false},
                                           BuyCase{"hundred", 100, "", 0, true},
                                           BuyCase{"twoHundredFifty", 250, "", 150, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second paint before it is bought only warns; bought, it paints the preview and the driving vehicle (respawned)
// and the store remembers it; the first paint then brings both back.
TEST_F(ShopPopupTest, TheSecondPaintBeforeAndAfterBuyingAndBackToTheFirst) {
    Store().SetInt("Coin", 100);
    StartGame();
    OpenShop();
    ASSERT_EQ(PreviewPaint(), "materials/Cars_Red.json");

    ASSERT_TRUE(Tap(Shop().renkSecYeni.Get()));
    EXPECT_EQ(Shop().uyariYazisi->text, "Color not purchased");
    EXPECT_TRUE(WarningShown());
    EXPECT_FALSE(Saves().RenkSecilmisMi());
    EXPECT_EQ(PreviewPaint(), "materials/Cars_Red.json");

    ASSERT_TRUE(Tap(Shop().renkSatinAl.Get()));
    EventRecorder events;
    ASSERT_TRUE(Tap(Shop().renkSecYeni.Get()));
    EXPECT_EQ(events.Starting("ShopPopup."), std::vector<std::string>{"ShopPopup.OnVehicleSelected"});
    // The respawned vehicle takes its paint once the spawner's repaint is due.
    Frames(15);
    EXPECT_TRUE(Saves().RenkSecilmisMi());
    EXPECT_EQ(PreviewPaint(), "materials/Cars_Blue.json");
    EXPECT_EQ(DrivingPaint(), "materials/Cars_Blue.json");

    ASSERT_TRUE(Tap(Shop().renkSecAnaRenk.Get()));
    Frames(15);
    EXPECT_FALSE(Saves().RenkSecilmisMi());
    EXPECT_EQ(PreviewPaint(), "materials/Cars_Red.json");
    EXPECT_EQ(DrivingPaint(), "materials/Cars_Red.json") << "the respawned vehicle keeps its template's paint";
}

struct TabCase {
    const char* name;
    std::vector<int> presses;
    int group;
    std::vector<bool> highlights;
};

class ShopTabTest : public ShopPopupTest, public ::testing::WithParamInterface<TabCase> {};

// Each press moves the highlight from the group on display to the pressed one and refills every cell; the same
// tab again keeps its highlight.
TEST_P(ShopTabTest, PressesMoveTheHighlightAndRefillTheGrid) {
    const TabCase& c = GetParam();
    StartGame();
    OpenShop();
    for (const int tab : c.presses) {
        ASSERT_TRUE(Tap(Shop().tabButtons[static_cast<size_t>(tab)].Get())) << "tab " << tab;
    }
    EXPECT_EQ(Shop().selectedGroup(), c.group);
    EXPECT_EQ(Highlights(), c.highlights);
    EXPECT_EQ(CellIds(), GroupIds[static_cast<size_t>(c.group)]);
    for (const Ref<ShopItem>& cell : Shop().listShopItems) {
        EXPECT_EQ(cell->frameImage->sprite, Shop().frameSprites[static_cast<size_t>(c.group)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShopTabTest,
                         ::testing::Values(TabCase{"core", {1}, 1, {false, true, false, false, false}},
                                           TabCase{"coreTwice", {1, 1}, 1, {false, true, false, false, false}},
                                           TabCase{"baseAgain", {0}, 0, {true, false, false, false, false}},
                                           TabCase{"rareThenElite", {2, 4}, 4, {false, false, false, false, true}},
                                           TabCase{"roundTrip", {3, 1, 3, 0}, 0, {true, false, false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

// After several tab changes a cell stands for what it shows now: the press selects that vehicle, raises one
// selection, and leaves its preview model the only one showing.
TEST_F(ShopPopupTest, ACellPressAfterTabChangesSelectsTheVehicleItShows) {
    Store().SetString("Vehicles", VehicleList({"13", "8", "14", "20"}, "13"));
    StartGame();
    OpenShop();
    for (const int tab : {1, 3, 2}) {
        ASSERT_TRUE(Tap(Shop().tabButtons[static_cast<size_t>(tab)].Get()));
    }
    EventRecorder events;
    ASSERT_TRUE(Tap(Shop().listShopItems[2].Get()));
    EXPECT_EQ(events.Starting("ShopPopup."), std::vector<std::string>{"ShopPopup.OnVehicleSelected"});
    EXPECT_EQ(Saves().GetSelectedVehicleId(), "14");
    EXPECT_EQ(ActivePreviews(), std::vector<std::string>{"14"});
    EXPECT_EQ(Shop().selectedVehicleName->text, "School Bus");
    EXPECT_EQ(FilledStars(), 3);
    EXPECT_FLOAT_EQ(Shop().selectedVehicleSpeed->fillAmount(), (22.07f - 10.0f) / 25.0f);
    Frames(1);
    ASSERT_EQ(DrivingVehicles().size(), 1u) << "the driving vehicle was respawned as the chosen one";
    EXPECT_EQ(DrivingVehicles().front()->name.rfind("Car_14", 0), 0u) << DrivingVehicles().front()->name;
    // A locked cell does not take the press.
    EXPECT_FALSE(Tap(Shop().listShopItems[0].Get()));
    EXPECT_EQ(Saves().GetSelectedVehicleId(), "14");
}

// The preview models are built when first shown, once each, as copies of the driven template: a start builds only
// the one the shop is set to show.
TEST_F(ShopPopupTest, APreviewModelIsBuiltWhenFirstShownAndOnlyOnce) {
    StartGame();
    const auto built = [](const SceneObject& previews) {
        std::vector<std::string> names;
        for (size_t i = 0; i < previews.ChildCount(); ++i) {
            if (previews.Child(i)->ChildCount() > 0) {
                names.push_back(previews.Child(i)->name);
            }
        }
        return names;
    };
    const SceneObject& previews = Shop().vehicles3DParent->gameObject();
    EXPECT_EQ(built(previews), std::vector<std::string>{"13"});
    EXPECT_TRUE(built(Spinner().vehicles3DParent->gameObject()).empty());
    const size_t parts = previews.Child(13)->ChildCount();
    OpenShop();
    ASSERT_TRUE(Tap(Shop().buttonClose.Get()));
    Frames(10);
    OpenShop();
    EXPECT_EQ(built(previews), std::vector<std::string>{"13"});
    EXPECT_EQ(previews.Child(13)->ChildCount(), parts) << "shown again, not built again";
    ASSERT_NE(BodyOf(previews.Child(13)), nullptr);
    EXPECT_EQ(BodyOf(previews.Child(13))->mesh.path(), BodyOf(DrivingVehicles().front())->mesh.path());
    EXPECT_TRUE(previews.Child(13)->GetComponentsInChildren<Collider>(true).empty())
        << "a preview is looked at, never driven into";
}

// Closing raises the close event, which asks for a pre-start: the game is back on the menu, the coin bar still up.
TEST_F(ShopPopupTest, CloseGoesBackToTheMenuThroughAPreStart) {
    StartGame();
    OpenShop();
    EventRecorder events;
    ASSERT_TRUE(Tap(Shop().buttonClose.Get()));
    const std::vector<std::string> expected{"ShopPopup.OnShopCloseButtonClicked", "LevelManager.OnLevelPreStart",
                                            "GameManager.OnGameStateChanged:Menu"};
    std::vector<std::string> seen;
    for (const std::string& name : events.raised) {
        if (std::find(expected.begin(), expected.end(), name) != expected.end()) {
            seen.push_back(name);
        }
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(State(), GameStates::Menu);
    Frames(10);
    EXPECT_FALSE(Shop().IsShowing());
}

}  // namespace
}  // namespace rw::test
