/*
 * Looks up a mechanism piece by index and answers the component on its template's root, not on a
 * scene copy. The index is checked before the entry, because reading past the end of the vector
 * would be undefined.
 */
#include "flow/MechanismComponents.h"

#include "mechanisms/Mechanisms.h"
#include "platform/assets/AssetMenu.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(MechanismComponents) {
    Field("listMechanismComponents", &MechanismComponents::listMechanismComponents);
}
RW_ASSET_MENU(MechanismComponents, "Mechanism Components", "MechanismComponents", 5);

const Mechanisms* MechanismComponents::Mechanism(size_t index) const {
    if (index >= listMechanismComponents.size() || !listMechanismComponents[index]) {
        return nullptr;
    }
    return listMechanismComponents[index]->RootComponent<Mechanisms>();
}

}  // namespace rw
