/*
 * Shows the level number and the collected keys during play and turns button presses into the
 * panel's static events. A level start writes the caption, then sets the icons from the saved key
 * count; a pickup after that flips one icon without asking the save store. The panel keeps no key
 * counter: the sprite each icon shows is its state, compared against and set from keySprites.
 */
#include "ui/GamePanel.h"

#include <string>

#include "flow/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Image.h"
#include "progress/SaveLoadSystem.h"
#include "ui/CommonPanel.h"
#include "vehicle/VehicleController.h"

namespace rw {

RW_REFLECT(GamePanel) {
    Base<Panel>();
    Field("redButton", &GamePanel::redButton).Heading("Mechanism Buttons");
    Field("yellowButton", &GamePanel::yellowButton);
    Field("blueButton", &GamePanel::blueButton);
    Field("currentLevelText", &GamePanel::currentLevelText).Heading("Text");
    Field("keysParent", &GamePanel::keysParent).Heading("Keys");
    Field("keySprites", &GamePanel::keySprites).Hint("0: a key not collected yet; 1: a collected key.");
    Field("pauseButton", &GamePanel::pauseButton).Heading("Buttons");
}

namespace {

SaveLoadSystem* SaveStore() {
    SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    if (store == nullptr) {
        Log::Error(
            "GamePanel: there is no save store in the scene; the level caption and the keys are left as "
            "they are.");
    }
    return store;
}

}  // namespace

void GamePanel::OnEnable() {
    LevelManager::OnLevelStart.Subscribe<&GamePanel::LevelStart>(this);
    // After the caption, so the HUD is complete before the first frame of the level.
    LevelManager::OnLevelStart.Subscribe<&GamePanel::SetCollectedKey>(this);
    VehicleController::OnKeyCollected.Subscribe<&GamePanel::UpdateCollectedKey>(this);
}

void GamePanel::OnDisable() {
    LevelManager::OnLevelStart.Unsubscribe<&GamePanel::LevelStart>(this);
    LevelManager::OnLevelStart.Unsubscribe<&GamePanel::SetCollectedKey>(this);
    VehicleController::OnKeyCollected.Unsubscribe<&GamePanel::UpdateCollectedKey>(this);
}

void GamePanel::Start() {
    WireButton<&GamePanel::Blue>(blueButton, this, "GamePanel", "blueButton");
    WireButton<&GamePanel::Yellow>(yellowButton, this, "GamePanel", "yellowButton");
    WireButton<&GamePanel::Red>(redButton, this, "GamePanel", "redButton");
    WireButton<&GamePanel::Pause>(pauseButton, this, "GamePanel", "pauseButton");
}

void GamePanel::LevelStart() {
    const SaveLoadSystem* store = SaveStore();
    if (store == nullptr || !currentLevelText) {
        return;
    }
    currentLevelText->text = LevelCaption + std::to_string(store->GetLevel());
}

void GamePanel::SetCollectedKey() {
    const SaveLoadSystem* store = SaveStore();
    if (store == nullptr) {
        return;
    }
    const int32_t keys = store->GetCollectedKeys();
    // The one path that empties the row; the code below it only turns icons to collected.
    if (keys <= 0) {
        ResetKeyCount();
        return;
    }
    // With one to three keys only the newest icon is set: the others still show what the last level left them.
    const int32_t first = keys <= KeyIcons ? keys - 1 : 0;
    // Two saved keys give first = last = 1, so only the second icon is set; five give 0 to 2 and
    // fill the row without asking for a fourth icon.
    const int32_t last = keys <= KeyIcons ? keys - 1 : KeyIcons - 1;
    for (int32_t position = first; position <= last; ++position) {
        if (Image* icon = KeyIcon(static_cast<size_t>(position))) {
            icon->sprite = keySprites[Collected];
        }
    }
}

void GamePanel::ResetKeyCount() {
    // Goes by the children the row really has, not by KeyIcons, so a fourth icon would be cleared
    // too.
    for (size_t i = 0; i < KeyIconCount(); ++i) {
        if (Image* icon = KeyIcon(i)) {
            icon->sprite = keySprites[NotCollected];
        }
    }
}

void GamePanel::UpdateCollectedKey() {
    for (size_t i = 0; i < KeyIconCount(); ++i) {
        Image* icon = KeyIcon(i);
        // An icon with any sprite other than the uncollected one counts as taken, so the first
        // free icon in child order gets the key. When none is free the pickup changes nothing.
        if (icon == nullptr || !(icon->sprite == keySprites[NotCollected])) {
            continue;
        }
        icon->sprite = keySprites[Collected];
        CommonPanel::ShakePickup(icon->transform());
        return;
    }
}

size_t GamePanel::KeyIconCount() const {
    // With keysParent unset the loops bounded by this count do not run and log nothing;
    // SetCollectedKey asks for fixed places and still gets a warning for each.
    return keysParent ? keysParent->gameObject().ChildCount() : 0;
}

Image* GamePanel::KeyIcon(size_t index) const {
    SceneObject* child = keysParent ? keysParent->gameObject().Child(index) : nullptr;
    Image* icon = child ? child->GetComponent<Image>() : nullptr;
    if (icon == nullptr) {
        Log::Warning("GamePanel: key icon " + std::to_string(index) +
                     " is missing (keysParent needs a child with an Image for each key); it is left out.");
    }
    return icon;
}

}  // namespace rw
