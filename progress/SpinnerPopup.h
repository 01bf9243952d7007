#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "progress/SpinnerItem.h"
#include "progress/Vehicle.h"
#include "ui/Panel.h"

namespace rw {

class Transform;

// The key reward: a strip of cells filled with locked vehicles drawn by rarity, slid for two to three seconds
// under a tilting pin until the winning cell stops at the pin. A won vehicle is shown with its numbers and model
// and taken with Use (owned and driven at once) or Ok (owned only); an empty winning cell spins again.
class SpinnerPopup : public Panel {
public:
    // Raised when the won vehicle was taken with either button, before anything else happens.
    static inline Event<> OnSpinnerRewardGranted{"SpinnerPopup.OnSpinnerRewardGranted"};
    // Raised when the won vehicle was taken into use, once it is owned and selected.
    static inline Event<> OnRandomVehicleUsed{"SpinnerPopup.OnRandomVehicleUsed"};

    // The strip; its children are the cells, along its x axis.
    Ref<RectTransform> randomItemsParent;
    Ref<Transform> pin;
    // The cell frame of each group (index = group value).
    std::vector<AssetRef<Sprite>> frameSprites;
    // Shown while spinning.
    Ref<SceneObject> spinParent;
    // Shown after a win: the two buttons and the vehicle's details.
    Ref<SceneObject> rewardAfterSpinParent;
    Ref<Button> buttonUse;
    Ref<Button> buttonOk;
    // Child n is the preview model of the vehicle with id n.
    Ref<Transform> vehicles3DParent;
    Ref<Label> randomVehicleName;
    Ref<Image> randomVehicleSpeed;
    Ref<Image> randomVehicleAcceleration;
    Ref<Transform> starParent;
    // Index 0 an empty star, 1 a filled one.
    std::vector<AssetRef<Sprite>> starSprites;

    // This spin: the winning cell and the seconds it lasts.
    Ref<SpinnerItem> randomLuckyItem;
    float duration = 0.0f;

    // The chance of each group per cell, out of the weights' sum plus EmptyWeight (100 in all).
    static constexpr std::array<std::pair<Vehicle::VehicleGroup, int32_t>, 5> weightTable{{
        {Vehicle::VehicleGroup::Base, 30},
        {Vehicle::VehicleGroup::Core, 25},
        {Vehicle::VehicleGroup::Rare, 20},
        {Vehicle::VehicleGroup::Epic, 15},
        {Vehicle::VehicleGroup::Elite, 5},
    }};
    static constexpr int32_t EmptyWeight = 5;
    // The winner is never among the first FirstLuckyCell cells nor the last LastCellsSpared.
    static constexpr int32_t FirstLuckyCell = 30;
    static constexpr int32_t LastCellsSpared = 5;
    static constexpr float ShortestSpin = 2.0f;
    static constexpr float LongestSpin = 3.0f;
    // The pin tilts this far (degrees about Z) in the first third of the spin and is back for the last fifth.
    static constexpr float PinTilt = -25.0f;
    static constexpr float PreviewTurnSeconds = 12.0f;

    // A group value 0..4 drawn by weight, or -1 for an empty cell.
    static int32_t GetWeightedRandomVehicleGroup();
    // Fills the strip and spins it (on LevelManager.OnKeyCountReached).
    void Init();
    void Spin();
    void GrantReward();
    void UpdateVehicleInfo();
    void Show3DVehicle();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Wires the two buttons and starts the preview's turn.
    void Start() override;
    // The preview turns only while the panel shows.
    void Update() override;

private:
    void Use();
    void Ok();
    // The cells of the strip, in child order.
    std::vector<SpinnerItem*> Cells() const;
    void Fill(SpinnerItem& cell) const;
    // The won vehicle's id; empty (reported) when there is no winner to take.
    std::string WonVehicleId(const char* action) const;

    Tween _pinOut;
    Tween _strip;
    Tween _pinBack;
    Tween _previewTurn;
};

}  // namespace rw
