/*
 * Runs the shop panel: tabs choose a group, the grid shows its vehicles, and a pressed cell
 * changes the selection in the save store. The store is the source of truth, so the handlers write
 * to it first and the display methods read the selection back from it. Show3DVehicle also records
 * which preview model is up, and painting the preview relies on that id, so it runs before
 * UpdateVehicleInfo. Buying the second paint passes through a static event, with the coin check
 * before it and the payment in its subscriber.
 */
#include "progress/ShopPopup.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "progress/SaveLoadSystem.h"
#include "progress/SpinnerPopup.h"
#include "progress/VehicleManager.h"
#include "progress/VehiclePreviews.h"
#include "progress/VehicleStats.h"

namespace rw {

RW_REFLECT(ShopPopup) {
    Base<Panel>();
    Field("buttonClose", &ShopPopup::buttonClose).Heading("Buttons");
    Field("selectedVehicleName", &ShopPopup::selectedVehicleName).Heading("Selected Vehicle");
    Field("selectedVehicleSpeed", &ShopPopup::selectedVehicleSpeed);
    Field("selectedVehicleAcceleration", &ShopPopup::selectedVehicleAcceleration);
    Field("starParent", &ShopPopup::starParent);
    Field("vehicles3DParent", &ShopPopup::vehicles3DParent);
    Field("listShopItems", &ShopPopup::listShopItems).Heading("Grid");
    Field("tabButtons", &ShopPopup::tabButtons);
    Field("frameSprites", &ShopPopup::frameSprites);
    Field("starSprites", &ShopPopup::starSprites);
    Field("renkSecAnaRenk", &ShopPopup::renkSecAnaRenk).Heading("Paint");
    Field("renkSecYeni", &ShopPopup::renkSecYeni);
    Field("renkSatinAl", &ShopPopup::renkSatinAl);
    Field("renkSatinAlNesnesi", &ShopPopup::renkSatinAlNesnesi);
    Field("uyariYazisi", &ShopPopup::uyariYazisi);
    Field("anaRenkRengi", &ShopPopup::anaRenkRengi);
    Field("yeniRenkRengi", &ShopPopup::yeniRenkRengi);
    Field("materyaller", &ShopPopup::materyaller).Heading("Palette");
    Field("renkler", &ShopPopup::renkler);
}

namespace {

constexpr int32_t GroupCount = 5;
constexpr std::string_view Owner = "ShopPopup";

// The handler is a template argument, so one helper serves buttons with different methods. An
// unset button is reported and skipped, which lets the rest of Start go on.
template <auto Method>
void Wire(const Ref<Button>& button, ShopPopup* shop, std::string_view field) {
    if (!button) {
        Log::Warning("ShopPopup: " + std::string(field) + " is not set in the scene; that button does nothing.");
        return;
    }
    button->onClick.AddListener<Method>(shop);
}

// Turns a bad index into nullptr. A negative int cast to size_t becomes huge and so fails the same
// test. The pointer refers into the list and is valid only until the list is resized.
template <class T>
const T* At(const std::vector<T>& list, size_t index) {
    return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

int ShopPopup::renkSirasiGetir(std::string_view renk) {
    return VehicleManager::renkSirasiGetir(renk);
}

void ShopPopup::OnEnable() {
    OnRenkSatinAlindi.Subscribe<&ShopPopup::onRenkSatinAlindi>(this);
    SpinnerPopup::OnRandomVehicleUsed.Subscribe<&ShopPopup::UpdateVehicleInfo>(this);
}

// The events are static and outlive the panel, so every subscription made in OnEnable must be
// removed here, or a later raise would call into a panel that is gone.
void ShopPopup::OnDisable() {
    OnRenkSatinAlindi.Unsubscribe<&ShopPopup::onRenkSatinAlindi>(this);
    SpinnerPopup::OnRandomVehicleUsed.Unsubscribe<&ShopPopup::UpdateVehicleInfo>(this);
}

void ShopPopup::Update() {
    VehiclePreviews::TurnWhileShown(_previewTurn, IsShowing());
}

void ShopPopup::Start() {
    Wire<&ShopPopup::Close>(buttonClose, this, "buttonClose");
    if (vehicles3DParent) {
        // A full 360 degrees at linear pace ends in the pose it began with, so the restart shows
        // no jump. Over 12 seconds that is 30 degrees per second.
        _previewTurn = Tweens::LocalRotate(*vehicles3DParent, Vector3(0.0f, 360.0f, 0.0f), PreviewTurnSeconds,
                                           RotateMode::WorldAxisAdd)
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Restart);
    }
    CreateTabDictionary();
    // The listeners hold a Ref and test it, since a button may still fire after the panel is
    // destroyed.
    const Ref<ShopPopup> self(this);
    for (size_t i = 0; i < listShopItems.size(); ++i) {
        Button* button = listShopItems[i] ? listShopItems[i]->GetButton() : nullptr;
        if (button != nullptr) {
            button->onClick.AddListener([self, i] {
                if (self) {
                    self->CellPressed(i);
                }
            });
        }
    }
    UpdateUI();
    // Must come before UpdateVehicleInfo, which may paint the preview and finds the model by the
    // id recorded here.
    Show3DVehicle();
    UpdateVehicleInfo();
    Wire<&ShopPopup::ChooseFirstPaint>(renkSecAnaRenk, this, "renkSecAnaRenk");
    Wire<&ShopPopup::ChooseSecondPaint>(renkSecYeni, this, "renkSecYeni");
    Wire<&ShopPopup::BuyPaint>(renkSatinAl, this, "renkSatinAl");
    if (uyariYazisi) {
        uyariYazisi->text.clear();
        uyariYazisi->gameObject().SetActive(false);
    }
}

void ShopPopup::CreateTabDictionary() {
    if (tabButtons.size() < GroupCount) {
        Log::Warning("ShopPopup: tabButtons holds " + std::to_string(tabButtons.size()) +
                     " tabs; the shop has one per group, five in all.");
    }
    const Ref<ShopPopup> self(this);
    for (int32_t group = 0; group < GroupCount; ++group) {
        const Ref<Button>* tab = At(tabButtons, static_cast<size_t>(group));
        if (tab == nullptr || !*tab) {
            continue;
        }
        _dictTabs[static_cast<Vehicle::VehicleGroup>(group)] = *tab;
        (*tab)->onClick.AddListener([self, group] {
            if (self) {
                self->TabPressed(group);
            }
        });
    }
}

// The old highlight goes off before the new one goes on. That order matters when the current tab
// is pressed again: reversed, the tab would end up without its highlight.
void ShopPopup::TabPressed(int32_t group) {
    if (const Ref<Button>* old = At(tabButtons, static_cast<size_t>(_selectedGroup))) {
        SetHighlight(old->Get(), false);
    }
    _selectedGroup = group;
    if (const Ref<Button>* pressed = At(tabButtons, static_cast<size_t>(group))) {
        SetHighlight(pressed->Get(), true);
    }
    UpdateUI();
}

// Accepts a null tab or one without children, so callers can pass an unset reference.
void ShopPopup::SetHighlight(const Button* tab, bool shown) {
    SceneObject* highlight = tab != nullptr ? tab->gameObject().Child(0) : nullptr;
    if (highlight != nullptr) {
        highlight->SetActive(shown);
    }
}

void ShopPopup::UpdateUI() {
    _dictShopItemWithId.clear();
    const VehicleManager* manager = VehicleManager::Instance.Get();
    if (manager == nullptr) {
        Log::Error("ShopPopup: there is no vehicle manager in the scene; the grid stays as it is.");
        return;
    }
    const auto group = static_cast<Vehicle::VehicleGroup>(_selectedGroup);
    const std::vector<const Vehicle*> vehicles = manager->GetVehiclesByGroup(group);
    if (vehicles.size() < listShopItems.size()) {
        Log::Warning("ShopPopup: group " + std::to_string(_selectedGroup) + " holds " +
                     std::to_string(vehicles.size()) + " vehicles for " + std::to_string(listShopItems.size()) +
                     " cells; the cells beyond them keep what they showed.");
    }
    const AssetRef<Sprite>* frame = At(frameSprites, static_cast<size_t>(_selectedGroup));
    // Stops at the shorter of the two lists. With 9 cells and 7 vehicles, cells 7 and 8 are left
    // alone; with 12 vehicles, the last 3 get no cell.
    for (size_t i = 0; i < listShopItems.size() && i < vehicles.size(); ++i) {
        ShopItem* cell = listShopItems[i].Get();
        if (cell == nullptr) {
            continue;
        }
        const Vehicle& vehicle = *vehicles[i];
        // A group without a frame sprite passes an empty reference, so the cell does not keep the
        // frame of the group shown before.
        cell->Init(vehicle.vehicleId, vehicle.vehicleName, vehicle.vehicleSpeed, frame ? *frame : AssetRef<Sprite>(),
                   vehicle.vehicleSprite);
        _dictShopItemWithId[vehicle.vehicleId] = listShopItems[i];
    }
}

// The index was captured in Start, so listShopItems must not shrink afterwards.
void ShopPopup::CellPressed(size_t cell) {
    ShopItem* item = listShopItems[cell].Get();
    if (item == nullptr) {
        return;
    }
    // Selecting comes first because the event's listeners and both display calls below need the
    // new choice to be in the store already.
    item->SelectVehicle();
    OnVehicleSelected.Raise();
    Show3DVehicle();
    UpdateVehicleInfo();
}

void ShopPopup::Show3DVehicle() {
    const SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    if (!vehicles3DParent || store == nullptr) {
        return;
    }
    // The id is empty only until this panel has first shown a vehicle; from then on the previous
    // model has to be hidden.
    if (!_selectedVehicleId.empty()) {
        VehiclePreviews::HideAll(*vehicles3DParent);
    }
    // Recorded even if no model is found, so that PaintPreview looks for the current vehicle and
    // not the previous one.
    _selectedVehicleId = store->GetSelectedVehicleId();
    if (SceneObject* model = VehiclePreviews::Model(*vehicles3DParent, _selectedVehicleId, Owner)) {
        model->SetActive(true);
    }
}

const Vehicle* ShopPopup::SelectedVehicle() const {
    const VehicleManager* manager = VehicleManager::Instance.Get();
    const Vehicle* vehicle = manager != nullptr ? manager->GetSelectedVehicle() : nullptr;
    if (vehicle == nullptr) {
        Log::Error("ShopPopup: the vehicle the player drives is not in the catalogue; the shop shows nothing of it.");
    }
    return vehicle;
}

// Needs both the catalogue entry and the store before it touches anything; if either is missing,
// the old details stay on screen.
void ShopPopup::UpdateVehicleInfo() {
    const Vehicle* vehicle = SelectedVehicle();
    const SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    if (vehicle == nullptr || store == nullptr) {
        return;
    }
    VehicleStats::Show(*vehicle, {selectedVehicleName.Get(), selectedVehicleSpeed.Get(),
                                  selectedVehicleAcceleration.Get(), starParent.Get(), &starSprites});
    if (renkSatinAlNesnesi) {
        renkSatinAlNesnesi->SetActive(!store->RenkSatinAlinmisMi());
    }
    if (anaRenkRengi) {
        anaRenkRengi->color = PaintColor(*vehicle, 0);
    }
    if (yeniRenkRengi) {
        yeniRenkRengi->color = PaintColor(*vehicle, 1);
    }
    // Only the second paint is applied here. With the first paint chosen, the model's material is
    // left as it is.
    if (store->RenkSecilmisMi()) {
        PaintPreview(*vehicle, 1);
    }
}

// Works in two steps: the vehicle's own material gives a text, and that text gives an index into
// the palette. An index of 12 needs at least 13 entries in materyaller; with fewer, the result is
// nullptr and the caller paints nothing.
const AssetRef<Material>* ShopPopup::PaintMaterial(const Vehicle& vehicle, size_t index) const {
    if (index >= vehicle.VehicleMaterials.size() || !vehicle.VehicleMaterials[index]) {
        Log::Warning("ShopPopup: vehicle \"" + vehicle.vehicleId + "\" has no paint " + std::to_string(index + 1) +
                     ".");
        return nullptr;
    }
    return At(materyaller, static_cast<size_t>(renkSirasiGetir(vehicle.VehicleMaterials[index]->ToString())));
}

// Follows the same path as PaintMaterial, but falls back to white without a log entry, both for a
// missing paint and for an index beyond renkler.
Color ShopPopup::PaintColor(const Vehicle& vehicle, size_t index) const {
    if (index >= vehicle.VehicleMaterials.size() || !vehicle.VehicleMaterials[index]) {
        return Color::White();
    }
    const Color* colour =
        At(renkler, static_cast<size_t>(renkSirasiGetir(vehicle.VehicleMaterials[index]->ToString())));
    return colour != nullptr ? *colour : Color::White();
}

// Changes only the model on display. Saving the choice is left to the caller.
void ShopPopup::PaintPreview(const Vehicle& vehicle, size_t paint) {
    const AssetRef<Material>* material = PaintMaterial(vehicle, paint);
    if (!vehicles3DParent || material == nullptr) {
        return;
    }
    if (MeshRenderer* body = VehiclePreviews::Body(*vehicles3DParent, _selectedVehicleId, Owner)) {
        body->material = *material;
    }
}

// Needs no purchase check, unlike the second paint. The event follows the save so that listeners
// read the new choice.
void ShopPopup::ChooseFirstPaint() {
    const Vehicle* vehicle = SelectedVehicle();
    SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    if (vehicle == nullptr || store == nullptr) {
        return;
    }
    PaintPreview(*vehicle, 0);
    store->EskiRenkSecildi();
    OnVehicleSelected.Raise();
}

void ShopPopup::ChooseSecondPaint() {
    const Vehicle* vehicle = SelectedVehicle();
    SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    if (vehicle == nullptr || store == nullptr) {
        return;
    }
    // Tested before anything changes, so a refusal leaves both the preview and the saved choice
    // untouched.
    if (!store->RenkSatinAlinmisMi()) {
        Warn(ColorNotPurchasedText);
        return;
    }
    PaintPreview(*vehicle, 1);
    store->YeniRenkSecildi();
    OnVehicleSelected.Raise();
}

void ShopPopup::BuyPaint() {
    const SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    if (store == nullptr) {
        return;
    }
    // Exactly 100 coins are enough; 99 bring the warning.
    if (store->GetCoin() < PaintPrice) {
        Warn(NotEnoughCoinsText);
        return;
    }
    // Nothing has been paid yet: onRenkSatinAlindi does that when the event reaches it. It does
    // not check the coins again, so the event must be raised only after the test above.
    OnRenkSatinAlindi.Raise();
}

void ShopPopup::onRenkSatinAlindi() {
    SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    if (store == nullptr) {
        return;
    }
    {
        // The coins and the paint are one purchase: a kill between them must not take one without the other.
        KeyValueStore::Transaction purchase = store->BeginTransaction();
        store->RenkAlindiAzalt(PaintPrice);
        store->RengiSatinAl();
    }
    if (renkSatinAlNesnesi) {
        // Buying does not choose the paint. The model keeps its look until the second paint's
        // button is pressed.
        renkSatinAlNesnesi->SetActive(false);
    }
}

void ShopPopup::Warn(std::string_view message) {
    // The text is copied into a string because the routine outlives this call, and a view could
    // dangle by then.
    StartRoutine(UyariGoster(std::string(message), WarningSeconds));
}

Routine ShopPopup::UyariGoster(std::string message, float delay) {
    if (uyariYazisi) {
        uyariYazisi->text = message;
        uyariYazisi->gameObject().SetActive(true);
    }
    co_await WaitForSeconds{delay};
    // Tested again because the label may have been destroyed during the wait.
    if (uyariYazisi) {
        uyariYazisi->gameObject().SetActive(false);
    }
}

}  // namespace rw
