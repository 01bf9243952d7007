/*
 * Runs the prize spin from the key event to the saved reward. Init fills the strip at random,
 * picks the winning cell in advance and starts Spin, so the animation only travels to a result
 * already decided. When the last tween ends, GrantReward either starts the next level for an empty
 * cell or shows the won vehicle. Nothing is saved until Use or Ok is pressed. The winning cell,
 * randomLuckyItem, is the state that all these steps share, and its vehicle id is the prize.
 */
#include "progress/SpinnerPopup.h"

#include <string>

#include "flow/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tweens.h"
#include "progress/SaveLoadSystem.h"
#include "progress/VehicleManager.h"
#include "progress/VehiclePreviews.h"
#include "progress/VehicleStats.h"

namespace rw {

RW_REFLECT(SpinnerPopup) {
    Base<Panel>();
    Field("randomItemsParent", &SpinnerPopup::randomItemsParent).Heading("Spin");
    Field("pin", &SpinnerPopup::pin);
    Field("frameSprites", &SpinnerPopup::frameSprites);
    Field("spinParent", &SpinnerPopup::spinParent);
    Field("rewardAfterSpinParent", &SpinnerPopup::rewardAfterSpinParent).Heading("Reward");
    Field("buttonUse", &SpinnerPopup::buttonUse);
    Field("buttonOk", &SpinnerPopup::buttonOk);
    Field("vehicles3DParent", &SpinnerPopup::vehicles3DParent);
    Field("randomVehicleName", &SpinnerPopup::randomVehicleName);
    Field("randomVehicleSpeed", &SpinnerPopup::randomVehicleSpeed);
    Field("randomVehicleAcceleration", &SpinnerPopup::randomVehicleAcceleration);
    Field("starParent", &SpinnerPopup::starParent);
    Field("starSprites", &SpinnerPopup::starSprites);
    Field("randomLuckyItem", &SpinnerPopup::randomLuckyItem).NotSaved();
    Field("duration", &SpinnerPopup::duration).NotSaved();
}

namespace {

constexpr std::string_view Owner = "SpinnerPopup";

template <auto Method>
void Wire(const Ref<Button>& button, SpinnerPopup* spinner, std::string_view field) {
    if (!button) {
        Log::Warning("SpinnerPopup: " + std::string(field) + " is not set in the scene; that button does nothing.");
        return;
    }
    button->onClick.AddListener<Method>(spinner);
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

// Draws below the sum of all weights and takes away one weight at a time until the draw turns
// negative. With group weights 3 and 2 and an empty weight of 5, the draw is 0 to 9: 0 to 2 give
// the first group, 3 and 4 the second, and 5 to 9 give -1.
int32_t SpinnerPopup::GetWeightedRandomVehicleGroup() {
    int32_t sum = 0;
    for (const auto& [group, weight] : weightTable) {
        sum += weight;
    }
    int32_t draw = Random::Range(0, sum + EmptyWeight);
    for (const auto& [group, weight] : weightTable) {
        draw -= weight;
        if (draw < 0) {
            return static_cast<int32_t>(group);
        }
    }
    return -1;
}

void SpinnerPopup::OnEnable() {
    LevelManager::OnKeyCountReached.Subscribe<&SpinnerPopup::Init>(this);
}

// The event is static, so the subscription has to end with the panel's enabled time.
void SpinnerPopup::OnDisable() {
    LevelManager::OnKeyCountReached.Unsubscribe<&SpinnerPopup::Init>(this);
}

void SpinnerPopup::Update() {
    VehiclePreviews::TurnWhileShown(_previewTurn, IsShowing());
}

void SpinnerPopup::Start() {
    Wire<&SpinnerPopup::Use>(buttonUse, this, "buttonUse");
    Wire<&SpinnerPopup::Ok>(buttonOk, this, "buttonOk");
    if (vehicles3DParent) {
        _previewTurn = Tweens::LocalRotate(*vehicles3DParent, Vector3(0.0f, 360.0f, 0.0f), PreviewTurnSeconds,
                                           RotateMode::WorldAxisAdd)
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Restart);
    }
}

// Collects the cells afresh on each call, in child order. Children without a SpinnerItem are
// skipped, so an index here need not match the child index.
std::vector<SpinnerItem*> SpinnerPopup::Cells() const {
    std::vector<SpinnerItem*> cells;
    if (!randomItemsParent) {
        return cells;
    }
    const SceneObject& strip = randomItemsParent->gameObject();
    for (size_t i = 0; i < strip.ChildCount(); ++i) {
        if (SpinnerItem* cell = strip.Child(i)->GetComponent<SpinnerItem>()) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// Each cell is drawn on its own, so one vehicle can appear in several cells.
void SpinnerPopup::Fill(SpinnerItem& cell) const {
    const int32_t group = GetWeightedRandomVehicleGroup();
    const VehicleManager* manager = VehicleManager::Instance.Get();
    if (group < 0 || manager == nullptr) {
        cell.HideImages();
        return;
    }
    const std::vector<const Vehicle*> locked =
        manager->GetLockedVehiclesByGroup(static_cast<Vehicle::VehicleGroup>(group));
    // A group whose vehicles are all owned also yields an empty cell, so blanks become more
    // frequent as the collection fills.
    if (locked.empty()) {
        cell.HideImages();
        return;
    }
    const Vehicle& vehicle = *locked[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(locked.size())))];
    const size_t frame = static_cast<size_t>(vehicle.vehicleGroup);
    cell.Init(vehicle.vehicleId, frame < frameSprites.size() ? frameSprites[frame] : AssetRef<Sprite>(),
              vehicle.vehicleSprite);
}

void SpinnerPopup::Init() {
    SetShown(spinParent, true);
    SetShown(rewardAfterSpinParent, false);
    // A spin still running (a key condition raised twice in one frame) gives way to the new one.
    _pinOut.Kill();
    _strip.Kill();
    _pinBack.Kill();
    // Returns the strip to its starting place. This has to follow the kills, or a running tween
    // would move it away again.
    if (randomItemsParent) {
        randomItemsParent->SetOffsetMin(Vector2::Zero());
        randomItemsParent->SetOffsetMax(Vector2::Zero());
    }
    const std::vector<SpinnerItem*> cells = Cells();
    for (SpinnerItem* cell : cells) {
        Fill(*cell);
    }
    if (cells.empty()) {
        Log::Error("SpinnerPopup: the strip has no cells; there is nothing to spin.");
        // Clears the winner of an earlier spin, so that Use and Ok cannot grant it again.
        randomLuckyItem = nullptr;
        return;
    }
    const auto count = static_cast<int32_t>(cells.size());
    if (count < FirstLuckyCell + LastCellsSpared + 1) {
        Log::Warning("SpinnerPopup: the strip has " + std::to_string(count) + " cells; it needs at least " +
                     std::to_string(FirstLuckyCell + LastCellsSpared + 1) + " for a full spin.");
    }
    duration = Random::Range(ShortestSpin, LongestSpin);
    // Keeps the winner away from both ends where the strip is long enough. If FirstLuckyCell were
    // 20 and LastCellsSpared 3, 30 cells would give a draw from 20 to 26, while 10 cells would
    // give first 9 and last 9, the final cell.
    const int32_t first = std::min(FirstLuckyCell, count - 1);
    const int32_t last = std::max(first, count - LastCellsSpared - 1);
    // The upper bound of Range is exclusive, hence the added one.
    randomLuckyItem = cells[static_cast<size_t>(Random::Range(first, last + 1))];
    Spin();
}

void SpinnerPopup::Spin() {
    if (!randomItemsParent || !randomLuckyItem) {
        Log::Error("SpinnerPopup: randomItemsParent or the winning cell is missing; there is nothing to spin.");
        return;
    }
    // Runs seconds later, when the tween ends, so it checks that the popup still exists.
    const auto done = [self = Ref<SpinnerPopup>(this)] {
        if (self) {
            self->GrantReward();
        }
    };
    // The pin leans over during the first third of the spin. For 6 seconds that is 0 to 2; it
    // returns from 4.8 to 6, ending together with the strip.
    if (pin) {
        _pinOut = Tweens::LocalRotate(*pin, Vector3(0.0f, 0.0f, PinTilt), duration / 3.0f).SetEase(Ease::InOutCubic);
    }
    const RectTransform* lucky = randomLuckyItem->gameObject().GetComponent<RectTransform>();
    // Moving the strip by the cell's negated x brings that cell to the origin: a cell at 1500
    // needs the strip at -1500.
    const float stopX = lucky != nullptr ? -lucky->localPosition().x : 0.0f;
    const Ref<RectTransform> strip = randomItemsParent;
    _strip = Tweens::To(
                 *strip, [strip] { return strip->localPosition().x; },
                 [strip](float x) { strip->SetLocalPosition(Vector2(x, strip->localPosition().y)); }, stopX, duration)
                 .SetEase(Ease::InOutCubic);
    if (!pin) {
        Log::Warning("SpinnerPopup: pin is not set in the scene; the strip spins without it.");
        // The callback goes on exactly one tween, this one or the pin's return; on both, the
        // reward would be granted twice.
        _strip.OnComplete(done);
        return;
    }
    _pinBack = Tweens::LocalRotate(*pin, Vector3::Zero(), duration * 0.2f)
                   .SetDelay(duration * 0.8f)
                   .SetEase(Ease::InOutCubic)
                   .OnComplete(done);
}

// Only presents the result. An empty cell moves straight on to the level, as there is nothing to
// accept.
void SpinnerPopup::GrantReward() {
    SetShown(spinParent, false);
    if (!randomLuckyItem || randomLuckyItem->vehicleId.empty()) {
        SetShown(rewardAfterSpinParent, false);
        LevelManager::LevelPreStart();
        return;
    }
    UpdateVehicleInfo();
    Show3DVehicle();
    SetShown(rewardAfterSpinParent, true);
}

void SpinnerPopup::UpdateVehicleInfo() {
    const VehicleManager* manager = VehicleManager::Instance.Get();
    const Vehicle* vehicle =
        manager != nullptr && randomLuckyItem ? manager->GetVehicleById(randomLuckyItem->vehicleId) : nullptr;
    // A missing entry leaves the old details in place, and the reward view still opens.
    if (vehicle == nullptr) {
        Log::Error("SpinnerPopup: the won vehicle is not in the catalogue; its details are not shown.");
        return;
    }
    VehicleStats::Show(*vehicle, {randomVehicleName.Get(), randomVehicleSpeed.Get(), randomVehicleAcceleration.Get(),
                                  starParent.Get(), &starSprites});
}

void SpinnerPopup::Show3DVehicle() {
    if (!vehicles3DParent || !randomLuckyItem) {
        return;
    }
    // Hides every model first, because one from an earlier win may still be active.
    VehiclePreviews::HideAll(*vehicles3DParent);
    if (SceneObject* model = VehiclePreviews::Model(*vehicles3DParent, randomLuckyItem->vehicleId, Owner)) {
        model->SetActive(true);
    }
}

// A non-empty result also means that the save store exists, which is why Use and Ok go through
// Instance without testing it. The id is returned by value, so it stays valid even if the cell is
// refilled meanwhile.
std::string SpinnerPopup::WonVehicleId(const char* action) const {
    if (!randomLuckyItem || randomLuckyItem->vehicleId.empty() || !SaveLoadSystem::Instance) {
        Log::Warning(std::string("SpinnerPopup: ") + action + " was pressed with no vehicle won; nothing happens.");
        return {};
    }
    return randomLuckyItem->vehicleId;
}

void SpinnerPopup::Use() {
    const std::string won = WonVehicleId("Use");
    if (won.empty()) {
        return;
    }
    {
        // The keys spent and the vehicle won are one prize, saved together or not at all.
        KeyValueStore::Transaction prize = SaveLoadSystem::Instance->BeginTransaction();
        // Raised inside the transaction so that whatever its listeners write to the store belongs
        // to the same prize.
        OnSpinnerRewardGranted.Raise();
        SaveLoadSystem::Instance->BuyVehicleById(won);
        SaveLoadSystem::Instance->SelectVehicle(won);
    }
    // Follows the block because the shop answers by reading the selected vehicle, which must be
    // the new one by then.
    OnRandomVehicleUsed.Raise();
    LevelManager::LevelPreStart();
}

// Takes the prize as Use does but leaves the driven vehicle unchanged, so OnRandomVehicleUsed is
// not raised.
void SpinnerPopup::Ok() {
    const std::string won = WonVehicleId("Ok");
    if (won.empty()) {
        return;
    }
    {
        KeyValueStore::Transaction prize = SaveLoadSystem::Instance->BeginTransaction();
        OnSpinnerRewardGranted.Raise();
        SaveLoadSystem::Instance->BuyVehicleById(won);
    }
    LevelManager::LevelPreStart();
}

}  // namespace rw
