#pragma once

#include <string>
#include <string_view>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace rw {

// One cell of the spinner's strip: a locked vehicle's icon on its group's frame, or nothing at all (an empty
// cell, which wins nothing).
class SpinnerItem : public Component {
public:
    Ref<Image> frameImage;
    Ref<Image> vehicleImage;
    // The vehicle in the cell; empty for an empty cell. Run-time state.
    std::string vehicleId;

    // Puts that vehicle in the cell and shows it.
    void Init(std::string_view vID, const AssetRef<Sprite>& frameSprite, const AssetRef<Sprite>& vehicleSprite);
    void ShowImages();
    // Empties the cell.
    void HideImages();
};

}  // namespace rw
