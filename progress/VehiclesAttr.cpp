/*
 * Registers the five saved members of a vehicle's state under the names that VehiclesPP uses to
 * normalise its entries.
 */
#include "progress/VehiclesAttr.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(VehiclesAttr) {
    Field("vehicleId", &VehiclesAttr::vehicleId);
    Field("isBought", &VehiclesAttr::isBought);
    Field("isSelected", &VehiclesAttr::isSelected);
    Field("renkAlindiMi", &VehiclesAttr::renkAlindiMi);
    Field("renkSecildiMi", &VehiclesAttr::renkSecildiMi);
}

}  // namespace rw
