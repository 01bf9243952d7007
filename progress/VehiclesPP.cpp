#include "progress/VehiclesPP.h"

#include "platform/json/Json.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/Reflect.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/WriteContext.h"

namespace rw {

RW_REFLECT(VehiclesPP) {
    Field("listVehicle", &VehiclesPP::listVehicle);
}

std::string VehiclesPP::ToJsonText() const {
    WriteContext context;
    return ToCompactText(Reflection::WriteFields(*TypeRegistry::Get<VehiclesPP>(), this, context));
}

std::optional<VehiclesPP> VehiclesPP::FromJsonText(std::string_view text, std::string* error) {
    std::optional<Json> json = ParseJson(text, error);
    if (!json) {
        return std::nullopt;
    }
    if (!json->is_object()) {
        if (error != nullptr) {
            *error = "the root is not an object";
        }
        return std::nullopt;
    }
    VehiclesPP list;
    ReadContext context("the saved vehicle list");
    context.SetIgnoreUnknownFields(true);
    Reflection::ReadFields(*TypeRegistry::Get<VehiclesPP>(), &list, *json, context);
    return list;
}

}  // namespace rw
