#pragma once

#include <array>
#include <cstddef>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/Panel.h"

namespace rw {

class Image;

// The in-game panel: the level caption, the keys, pause and the three colour buttons. The caption and the key
// icons are set when a level starts; after that only key pickups change the icons.
class GamePanel : public Panel {
public:
    // Raised when the red mechanism button was pressed.
    static inline Event<> OnRedButtonClicked{"GamePanel.OnRedButtonClicked"};
    // Raised when the yellow mechanism button was pressed.
    static inline Event<> OnYellowButtonClicked{"GamePanel.OnYellowButtonClicked"};
    // Raised when the blue mechanism button was pressed.
    static inline Event<> OnBlueButtonClicked{"GamePanel.OnBlueButtonClicked"};
    // Raised when the pause button was pressed.
    static inline Event<> OnPauseClicked{"GamePanel.OnPauseClicked"};

    Ref<Button> redButton;
    Ref<Button> yellowButton;
    Ref<Button> blueButton;
    // "LEVEL 7".
    Ref<Label> currentLevelText;
    // Its children, in order, are the key icons, each with an Image.
    Ref<Transform> keysParent;
    // [NotCollected]: a key still to find; [Collected]: a key the player has.
    std::array<AssetRef<Sprite>, 2> keySprites;
    Ref<Button> pauseButton;

    static constexpr size_t NotCollected = 0;
    static constexpr size_t Collected = 1;
    // The icons a level start fills from the saved keys.
    static constexpr int32_t KeyIcons = 3;
    // The caption before the level number: "LEVEL 7".
    static constexpr const char* LevelCaption = "LEVEL ";

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Wires the buttons.
    void Start() override;

private:
    void Red() { OnRedButtonClicked.Raise(); }
    void Yellow() { OnYellowButtonClicked.Raise(); }
    void Blue() { OnBlueButtonClicked.Raise(); }
    void Pause() { OnPauseClicked.Raise(); }

    void LevelStart();
    void SetCollectedKey();
    void ResetKeyCount();
    void UpdateCollectedKey();

    // The image of the key icon at that place in the row; nullptr (with a warning) when the row is shorter.
    Image* KeyIcon(size_t index) const;
    size_t KeyIconCount() const;
};

}  // namespace rw
