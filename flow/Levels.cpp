/*
 * Finds level templates by number in a list of lazily loaded prefabs.
 */
#include "flow/Levels.h"

#include "flow/Level.h"
#include "platform/assets/AssetMenu.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Levels) { Field("listLevel", &Levels::listLevel); }
RW_ASSET_MENU(Levels, "Levels", "Levels", 2);

const Level* Levels::GetLevel(int levelID) const {
    // The range is tested first, so a number outside the list never reaches an entry.
    if (levelID < 0 || static_cast<size_t>(levelID) >= listLevel.size() || !listLevel[static_cast<size_t>(levelID)]) {
        return nullptr;
    }
    return listLevel[static_cast<size_t>(levelID)]->RootComponent<Level>();
}

const Level* Levels::LastLoadedLevel(int& levelID) const {
    // Counts from size down to 1 and uses i - 1, since an unsigned index cannot go below zero to
    // end the loop. Three entries are tried as 2, 1, 0.
    for (size_t i = listLevel.size(); i > 0; --i) {
        if (const Level* level = GetLevel(static_cast<int>(i - 1))) {
            levelID = static_cast<int>(i - 1);
            return level;
        }
    }
    return nullptr;
}

}  // namespace rw
