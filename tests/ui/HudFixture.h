/*
 * Gives HUD tests a running game without loading the main scene. A test first writes what it needs
 * into the store, then calls StartGame, which builds the objects, wires them together and runs one
 * frame; from there taps, raised events and stepped frames drive the panels, and the test reads
 * the results through the panel handles. The scene and those handles are empty until StartGame, so
 * helpers that use them must come after it. The order inside StartGame matters, because the Build
 * functions fill the handles that the panel manager is then given.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "progress/SaveLoadSystem.h"
#include "progress/VehicleManager.h"
#include "tests/support/Catalogues.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "ui/UIManager.h"

namespace rw::test {

// The game's start with real panels on a 1080 x 1920 canvas: the objects enter the scene in the order of the main
// scene (vehicle manager, canvas with the ten panels, save store, panel manager, game manager, level manager), over
// a fresh in-memory store and the small level catalogue of tests/data/flow. The seven panels under test carry their
// buttons, labels and key icons, each widget at its own place so a tap can only reach the one aimed at; the result
// panels' coin labels sit on lines of their own, as in the main scene.
class HudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting here as well as in TearDown means the start does not depend on what ran
        // earlier in the process.
        ResetEngineGlobals();
        keyEmpty = MakeSprite("sprites/KeyEmpty.json");
        keyCollected = MakeSprite("sprites/KeyCollected.json");
    }
    void TearDown() override {
        // The scene goes first, so its components are destroyed while the globals they may use are
        // still in place.
        scene.reset();
        ResetEngineGlobals();
    }

    // Looked up on each call instead of being kept, so a reset that replaces the store cannot
    // leave a stale reference here.
    static KeyValueStore& Store() { return KeyValueStore::Current(); }

    // Builds the scene over the store as it is now and runs the first frame (the menu and the first pre-start).
    // Only "13", the starter, by default: no vehicle is locked, so saved keys never open the spinner.
    void StartGame(const std::vector<VehicleEntry>& vehicles = {{"13"}}) {
        scene = std::make_unique<Scene>();
        // Objects with fields to fill are built detached and adopted only when complete, so a
        // component that reads its fields on entering the scene finds them set.
        auto vehicleManager = SceneObject::CreateDetached("VehicleManager");
        vehicleManager->AddComponent<VehicleManager>()->vehicleSo = MakeVehicles(vehicles);
        scene->Adopt(std::move(vehicleManager));

        auto canvasObject = SceneObject::CreateDetached("Canvas");
        canvasObject->AddComponent<Canvas>();
        BuildMenu(*canvasObject);
        BuildGame(*canvasObject);
        BuildLevelComplete(*canvasObject);
        BuildLevelFail(*canvasObject);
        BuildAllLevelsCompleted(*canvasObject);
        // The shop, settings and spinner panels carry no widgets and are kept only in locals, long
        // enough to hand them to the panel manager.
        auto shop = AddPanel<ShopPopup>(*canvasObject, "ShopPopup");
        BuildCommon(*canvasObject);
        auto settings = AddPanel<SettingsPopup>(*canvasObject, "SettingsPopup");
        auto spinner = AddPanel<SpinnerPopup>(*canvasObject, "SpinnerPopup");
        BuildPause(*canvasObject);
        scene->Adopt(std::move(canvasObject));

        scene->CreateObject("SaveLoadSystem")->AddComponent<SaveLoadSystem>();

        auto uiManagerObject = SceneObject::CreateDetached("UIManager");
        UIManager* manager = uiManagerObject->AddComponent<UIManager>();
        // Each handle was filled by its Build function above; wiring before those calls would
        // store empty ones.
        manager->menuPanel = menu;
        manager->gamePanel = game;
        manager->levelCompletePanel = complete;
        manager->levelFailPanel = fail;
        manager->commonPanel = common;
        manager->settingsPopup = settings;
        manager->shopPopup = shop;
        manager->spinnerPopup = spinner;
        manager->pausePanel = pause;
        manager->allLevelsCompletedPanel = allComplete;
        scene->Adopt(std::move(uiManagerObject));

        auto gameManagerObject = SceneObject::CreateDetached("GameManager");
        // The pointer taken before the panel manager was adopted is still good: adopting passes on
        // ownership and leaves the object where it is.
        gameManagerObject->AddComponent<GameManager>()->uiManager = manager;
        // The local owner is empty after the move, so the component is fetched through the object
        // that Adopt returns.
        gameManager = scene->Adopt(std::move(gameManagerObject))->GetComponent<GameManager>();

        // Made ahead of the level manager, which needs this transform before it is adopted.
        SceneObject* levelParent = scene->CreateObject("LevelParent");
        auto levelManagerObject = SceneObject::CreateDetached("LevelManager");
        LevelManager* levelManager = levelManagerObject->AddComponent<LevelManager>();
        levelManager->levelSO = LoadFlowLevels(assets);
        levelManager->levelParent = &levelParent->transform();
        scene->Adopt(std::move(levelManagerObject));
        Step();
    }

    void Step(int frames = 1) { scene->StepFrames(frames); }
    // Lets the panel pops run their course (0.1 s of real time).
    void Settle() { Step(12); }
    // A player's tap at the widget's centre, through the normal input path.
    Ref<Button> Tap(const Ref<Button>& button) { return scene->System<UiInput>().Tap(*button); }
    void TapToPlay() {
        // The menu's pop runs out first, so the tap meets a button at rest.
        Settle();
        Tap(menu->tapToPlayButton);
    }

    // 'E' for an icon showing the key still to find, 'C' for a collected one, '?' for anything else.
    std::string KeyIcons() const {
        std::string icons;
        // Reads the children really present, left to right, so a removed icon shortens the string
        // instead of leaving a mark.
        SceneObject& row = game->keysParent->gameObject();
        for (size_t i = 0; i < row.ChildCount(); ++i) {
            // Sprites are told apart by comparing handles; this works because the panel was given
            // these same two handles in BuildGame.
            const AssetRef<Sprite>& shown = row.Child(i)->GetComponent<Image>()->sprite;
            icons += shown == keyEmpty ? 'E' : shown == keyCollected ? 'C' : '?';
        }
        return icons;
    }
    // Changes the sprites directly, with no event and no shake. Any letter but 'C' means empty,
    // and the string must not be longer than the row.
    void SetKeyIcons(const std::string& icons) {
        SceneObject& row = game->keysParent->gameObject();
        for (size_t i = 0; i < icons.size(); ++i) {
            row.Child(i)->GetComponent<Image>()->sprite = icons[i] == 'C' ? keyCollected : keyEmpty;
        }
    }
    // The index counts the children as they are now, so it must be below the number of icons left.
    Transform& KeyIcon(size_t index) const { return game->keysParent->gameObject().Child(index)->transform(); }

    // Scale (1, 1, 1), give or take float rounding: a shake has ended, or never began.
    static bool AtOwnSize(const Transform& transform) {
        const Vector3 scale = transform.localScale();
        return std::abs(scale.x - 1.0f) < 1e-5f && std::abs(scale.y - 1.0f) < 1e-5f && std::abs(scale.z - 1.0f) < 1e-5f;
    }

    static AssetRef<Sprite> MakeSprite(const std::string& path) {
        // The sprite gets a path and nothing else: no file is read, as the tests compare sprites
        // and do not look at their pixels.
        auto sprite = std::make_shared<Sprite>();
        sprite->path = path;
        return AssetRef<Sprite>(std::shared_ptr<const Sprite>(sprite));
    }

public:
    // Declared before the scene and so destroyed after it, since the levels in the scene were
    // loaded through this database.
    AssetDatabase assets = FlowAssets();
    std::unique_ptr<Scene> scene;
    // Owned by the scene, so it is valid from StartGame until TearDown.
    GameManager* gameManager = nullptr;
    Ref<MenuPanel> menu;
    Ref<GamePanel> game;
    Ref<PausePanel> pause;
    Ref<CommonPanel> common;
    Ref<LevelCompletePanel> complete;
    Ref<LevelFailPanel> fail;
    Ref<AllLevelsCompletedPanel> allComplete;
    // The same two handles serve the panel, its icons and the KeyIcons comparison.
    AssetRef<Sprite> keyEmpty;
    AssetRef<Sprite> keyCollected;
    // Built before SetUp and destroyed after TearDown, so it hears the whole life of the scene,
    // including warnings raised while a level starts.
    LogCapture log;

private:
    // The panel fills the canvas, and its rectangle is in place before the panel component is
    // added.
    template <class T>
    static Ref<T> AddPanel(SceneObject& canvas, const std::string& name) {
        SceneObject* object = canvas.CreateChild(name);
        object->AddComponent<RectTransform>()->StretchToParent();
        return object->AddComponent<T>();
    }
    // The returned pointer does not own the child; the parent keeps it.
    static SceneObject* Widget(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
        SceneObject* object = parent.CreateChild(name);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = centre;
        rect->sizeDelta = size;
        return object;
    }
    static Ref<Button> MakeButton(SceneObject& parent, const std::string& name, Vector2 centre) {
        SceneObject* object = Widget(parent, name, centre, Vector2(160.0f, 160.0f));
        // The image gives the button a surface that a tap can hit.
        object->AddComponent<Image>();
        return object->AddComponent<Button>();
    }
    static Ref<Label> MakeLabel(SceneObject& parent, const std::string& name, Vector2 centre) {
        Label* label = Widget(parent, name, centre, Vector2(300.0f, 80.0f))->AddComponent<Label>();
        // Labels are kept out of tap handling, so one lying over a button cannot swallow its tap.
        label->raycastTarget = false;
        return label;
    }

    void BuildMenu(SceneObject& canvas) {
        menu = AddPanel<MenuPanel>(canvas, "MenuPanel");
        SceneObject& panel = menu->gameObject();
        // Clear of the game panel's colour buttons: this one spans -680 to -520 in height, they
        // span -880 to -720.
        menu->tapToPlayButton = MakeButton(panel, "TapToPlayButton", Vector2(0.0f, -600.0f));
        menu->noAdsButton = MakeButton(panel, "NoAdsButton", Vector2(-400.0f, 600.0f));
        menu->shopButton = MakeButton(panel, "ShopButton", Vector2(-400.0f, 400.0f));
        menu->settingsButton = MakeButton(panel, "SettingsButton", Vector2(-400.0f, 200.0f));
    }
    void BuildGame(SceneObject& canvas) {
        game = AddPanel<GamePanel>(canvas, "GamePanel");
        SceneObject& panel = game->gameObject();
        // Centres 300 apart with buttons 160 wide leave gaps of 140, so a tap at one centre cannot
        // touch its neighbour.
        game->redButton = MakeButton(panel, "RedButton", Vector2(-300.0f, -800.0f));
        game->yellowButton = MakeButton(panel, "YellowButton", Vector2(0.0f, -800.0f));
        game->blueButton = MakeButton(panel, "BlueButton", Vector2(300.0f, -800.0f));
        game->pauseButton = MakeButton(panel, "PauseButton", Vector2(440.0f, 800.0f));
        game->currentLevelText = MakeLabel(panel, "CurrentLevelText", Vector2(0.0f, 700.0f));
        SceneObject* keys = Widget(panel, "Keys", Vector2(0.0f, 580.0f), Vector2(300.0f, 80.0f));
        for (int i = 0; i < GamePanel::KeyIcons; ++i) {
            // Three icons land at -100, 0 and 100; at 80 wide they leave gaps of 20. All share one
            // name, so their order in the row is what identifies them.
            Image* icon =
                Widget(*keys, "Key", Vector2(-100.0f + 100.0f * i, 0.0f), Vector2(80.0f, 80.0f))->AddComponent<Image>();
            icon->sprite = keyEmpty;
            icon->raycastTarget = false;
        }
        game->keysParent = &keys->transform();
        // The order counts: the empty sprite first, the collected one second.
        game->keySprites = {keyEmpty, keyCollected};
    }
    void BuildCommon(SceneObject& canvas) {
        common = AddPanel<CommonPanel>(canvas, "CommonPanel");
        SceneObject& panel = common->gameObject();
        common->coinText = MakeLabel(panel, "CoinText", Vector2(100.0f, 880.0f));
        Image* icon =
            Widget(panel, "CoinImage", Vector2(-100.0f, 880.0f), Vector2(80.0f, 80.0f))->AddComponent<Image>();
        // Like the labels, the coin icon takes no taps.
        icon->raycastTarget = false;
        common->coinImage = icon;
    }
    // A caption line holding one label, as the result panels' coin lines do.
    static Ref<Label> MakeLine(SceneObject& panel, const std::string& name, Vector2 centre) {
        SceneObject* line = Widget(panel, name + "Line", centre, Vector2(600.0f, 100.0f));
        // The label is 300 wide and shifted by 150, so it fills the right half of the 600 wide
        // line.
        return MakeLabel(*line, name, Vector2(150.0f, 0.0f));
    }
    void BuildLevelComplete(SceneObject& canvas) {
        complete = AddPanel<LevelCompletePanel>(canvas, "LevelCompletePanel");
        SceneObject& panel = complete->gameObject();
        complete->levelText = MakeLabel(panel, "LevelText", Vector2(0.0f, 500.0f));
        complete->coinText = MakeLine(panel, "CoinText", Vector2(0.0f, 300.0f));
        complete->bonusCoinText = MakeLine(panel, "BonusCoinText", Vector2(0.0f, 150.0f));
        complete->rewardedButton = MakeButton(panel, "RewardedButton", Vector2(-300.0f, -150.0f));
        complete->tapToContinueButton = MakeButton(panel, "ContinueButton", Vector2(-300.0f, -400.0f));
    }
    void BuildLevelFail(SceneObject& canvas) {
        fail = AddPanel<LevelFailPanel>(canvas, "LevelFailPanel");
        // On the other side from the completion panel's buttons, which sit at -300, so a tap meant
        // for one result panel cannot land on the other's button.
        fail->tapToRestartButton = MakeButton(fail->gameObject(), "RestartButton", Vector2(300.0f, -150.0f));
    }
    void BuildAllLevelsCompleted(SceneObject& canvas) {
        allComplete = AddPanel<AllLevelsCompletedPanel>(canvas, "AllLevelsCompletedPanel");
        SceneObject& panel = allComplete->gameObject();
        allComplete->levelText = MakeLabel(panel, "LevelText", Vector2(0.0f, 500.0f));
        allComplete->coinText = MakeLine(panel, "CoinText", Vector2(0.0f, 300.0f));
        allComplete->bonusCoinText = MakeLine(panel, "BonusCoinText", Vector2(0.0f, 150.0f));
        allComplete->rewardedButton = MakeButton(panel, "RewardedButton", Vector2(300.0f, -400.0f));
        // Spans 120 to 280 and so overlaps both coin lines; their labels take no taps, which
        // leaves the button reachable.
        allComplete->tapToContinueButton = MakeButton(panel, "ContinueButton", Vector2(0.0f, 200.0f));
    }
    void BuildPause(SceneObject& canvas) {
        pause = AddPanel<PausePanel>(canvas, "PausePanel");
        SceneObject& panel = pause->gameObject();
        // Spans -80 to 80, below the continue button of the all-levels panel, which begins at 120.
        pause->continueButton = MakeButton(panel, "ContinueButton", Vector2(0.0f, 0.0f));
        pause->restartButton = MakeButton(panel, "RestartButton", Vector2(0.0f, -300.0f));
    }
};

}  // namespace rw::test
