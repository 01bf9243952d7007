#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Material.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/ShopItem.h"
#include "progress/Vehicle.h"
#include "ui/Panel.h"

namespace rw {

class MeshRenderer;
class Transform;

// The vehicle shop: the catalogue by rarity group in a grid of cells, the chosen vehicle as a slowly turning model
// with its name, bars and stars, and its second paint, which costs PaintPrice coins and must then be chosen. It
// sells no vehicles: those not owned show locked and are won on the spinner. Its paint palette is also where the
// spawned vehicle takes its second paint from.
class ShopPopup : public Panel {
public:
    // Raised when the shop's close button was pressed.
    static inline Event<> OnShopCloseButtonClicked{"ShopPopup.OnShopCloseButtonClicked"};
    // Raised when a vehicle or a paint was chosen.
    static inline Event<> OnVehicleSelected{"ShopPopup.OnVehicleSelected"};
    // Raised when the second paint was bought with enough coins.
    static inline Event<> OnRenkSatinAlindi{"ShopPopup.OnRenkSatinAlindi"};

    Ref<Button> buttonClose;
    Ref<Label> selectedVehicleName;
    Ref<Image> selectedVehicleSpeed;
    Ref<Image> selectedVehicleAcceleration;
    // Its children are the star images, in display order.
    Ref<Transform> starParent;
    // Child n is the preview model of the vehicle with id n; it turns while the game runs.
    Ref<Transform> vehicles3DParent;
    // The grid, in display order.
    std::vector<Ref<ShopItem>> listShopItems;
    // One tab per group (index = group value); each tab's first child is its highlight.
    std::vector<Ref<Button>> tabButtons;
    // The cell frame of each group (index = group value).
    std::vector<AssetRef<Sprite>> frameSprites;
    // Index 0 an empty star, 1 a filled one.
    std::vector<AssetRef<Sprite>> starSprites;
    // Choose the first paint, choose the second, buy the second.
    Ref<Button> renkSecAnaRenk;
    Ref<Button> renkSecYeni;
    Ref<Button> renkSatinAl;
    // Holds the buy button; shown while the chosen vehicle's second paint is not bought.
    Ref<SceneObject> renkSatinAlNesnesi;
    Ref<Label> uyariYazisi;
    // The swatches of the first and the second paint.
    Ref<Image> anaRenkRengi;
    Ref<Image> yeniRenkRengi;
    // The paint materials in palette order (Cars_Black 0 ... Cars_Yellow 12), and the swatch colour of each.
    std::vector<AssetRef<Material>> materyaller;
    std::vector<Color> renkler;

    static constexpr int32_t PaintPrice = 100;
    // One whole turn of the preview, at an even pace.
    static constexpr float PreviewTurnSeconds = 12.0f;
    static constexpr float WarningSeconds = 2.0f;
    static constexpr std::string_view ColorNotPurchasedText = "Color not purchased";
    static constexpr std::string_view NotEnoughCoinsText = "You must have 100 coins.";

    // Maps group n to tab n and wires the tabs.
    void CreateTabDictionary();
    // Fills every cell with the vehicles of the group on display.
    void UpdateUI();
    // Shows the preview model of the vehicle the save store drives, and only it.
    void Show3DVehicle();
    // Name, bars, stars, swatches and the buy group of the vehicle the save store drives.
    void UpdateVehicleInfo();
    // Pays for the second paint of the vehicle the save store drives.
    void onRenkSatinAlindi();
    // Shows the warning line for `delay` seconds of game time. Warnings are not cancelled: a second one replaces the
    // text at once, and the first still hides the line when its own time is up.
    Routine UyariGoster(std::string message, float delay);
    // The palette index of a material's descriptive text.
    static int renkSirasiGetir(std::string_view renk);

    int32_t selectedGroup() const { return _selectedGroup; }
    // The vehicle whose preview model shows; empty until the shop has been set up.
    const std::string& selectedVehicleId() const { return _selectedVehicleId; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Wires the buttons, starts the preview's turn and fills the grid and the info area.
    void Start() override;
    // The preview turns only while the panel shows.
    void Update() override;

private:
    void Close() { OnShopCloseButtonClicked.Raise(); }
    void TabPressed(int32_t group);
    void CellPressed(size_t cell);
    void ChooseFirstPaint();
    void ChooseSecondPaint();
    void BuyPaint();
    void Warn(std::string_view message);
    // The catalogue's entry for the vehicle the save store drives; nullptr (reported) when there is none.
    const Vehicle* SelectedVehicle() const;
    // The palette's material and swatch colour for paint `index` (0 first, 1 second) of `vehicle`.
    const AssetRef<Material>* PaintMaterial(const Vehicle& vehicle, size_t index) const;
    Color PaintColor(const Vehicle& vehicle, size_t index) const;
    void PaintPreview(const Vehicle& vehicle, size_t paint);
    static void SetHighlight(const Button* tab, bool shown);

    std::map<Vehicle::VehicleGroup, Ref<Button>> _dictTabs;
    std::map<std::string, Ref<ShopItem>> _dictShopItemWithId;
    int32_t _selectedGroup = 0;
    std::string _selectedVehicleId;
    Tween _previewTurn;
};

}  // namespace rw
