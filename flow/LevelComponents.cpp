/*
 * Looks up road pieces in the palette and answers the LevelComponent on the template's root, not
 * on a scene copy. The start piece is held apart from the list, so Piece(0) is the first entry of
 * the list and not the start piece.
 */
#include "flow/LevelComponents.h"

#include "flow/LevelComponent.h"
#include "platform/assets/AssetMenu.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(LevelComponents) {
    Field("startLevelComponent", &LevelComponents::startLevelComponent);
    Field("listLevelComponents", &LevelComponents::listLevelComponents);
}
RW_ASSET_MENU(LevelComponents, "Level Components", "LevelComponents", 4);

namespace {

const LevelComponent* RootPiece(const AssetRef<Prefab>& entry) {
    return entry ? entry->RootComponent<LevelComponent>() : nullptr;
}

}  // namespace

const LevelComponent* LevelComponents::StartPiece() const {
    return RootPiece(startLevelComponent);
}

const LevelComponent* LevelComponents::Piece(size_t index) const {
    return index < listLevelComponents.size() ? RootPiece(listLevelComponents[index]) : nullptr;
}

}  // namespace rw
