/*
 * Fills or empties one cell of the spinner's strip, keeping the vehicle id in step with the
 * images.
 */
#include "progress/SpinnerItem.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(SpinnerItem) {
    Field("frameImage", &SpinnerItem::frameImage);
    Field("vehicleImage", &SpinnerItem::vehicleImage);
    Field("vehicleId", &SpinnerItem::vehicleId).NotSaved();
}

void SpinnerItem::Init(std::string_view vID, const AssetRef<Sprite>& frameSprite,
                       const AssetRef<Sprite>& vehicleSprite) {
    vehicleId = vID;
    if (frameImage) {
        frameImage->sprite = frameSprite;
    }
    if (vehicleImage) {
        vehicleImage->sprite = vehicleSprite;
    }
    // The previous spin may have left this cell empty with its images disabled, so new sprites
    // alone would not show.
    ShowImages();
}

void SpinnerItem::ShowImages() {
    if (frameImage) {
        frameImage->SetEnabled(true);
    }
    if (vehicleImage) {
        vehicleImage->SetEnabled(true);
    }
}

void SpinnerItem::HideImages() {
    if (frameImage) {
        frameImage->SetEnabled(false);
    }
    if (vehicleImage) {
        vehicleImage->SetEnabled(false);
    }
    // The empty id is what makes the cell a blank when the spinner looks for a prize.
    vehicleId.clear();
}

}  // namespace rw
