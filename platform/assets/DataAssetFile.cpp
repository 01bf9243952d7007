/*
 * Moves data assets between JSON files and objects through their registered fields. Reading checks
 * the type and the whole document before it fills the object; writing puts the type name and
 * fields into one object, which Save lays out as text.
 */
#include "platform/assets/DataAssetFile.h"

#include <typeinfo>

#include "platform/assets/AssetReadContext.h"
#include "platform/assets/AssetSource.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/JsonLayout.h"
#include "platform/reflect/JsonValue.h"
#include "platform/reflect/Reflection.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/WriteContext.h"

namespace rw {

// Every false return comes before ReadFields, so a refused file leaves `self` untouched.
bool DataAssetFile::Read(AssetSource& source, std::type_index type, void* self) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (info == nullptr) {
        source.Fail(std::string("the asset type ") + type.name() + " is not registered (RW_REFLECT)");
        return false;
    }
    std::optional<Json> json = source.ReadJson();
    if (!json) {
        return false;
    }
    if (!json->is_object()) {
        source.Fail(JsonValue::Expected("an object of " + info->name() + " fields", *json));
        return false;
    }
    // The type member may be absent, in which case the file is read as the requested type. When
    // present it must be a string equal to the registered name: "Material" in a file loaded as a
    // Vehicle is refused.
    if (json->contains("type")) {
        const Json& named = (*json)["type"];
        if (!named.is_string() || named.get<std::string>() != info->name()) {
            source.Fail("the file's type is " + JsonValue::Describe(named) + ", expected " + info->name());
            return false;
        }
    }
    AssetReadContext context(source.path(), source.database());
    // Passes "type" separately because it belongs to the file format and was checked above; it is
    // not a field of the asset.
    Reflection::ReadFields(*info, self, *json, context, {"type"});
    return true;
}

Json DataAssetFile::Write(const DataAsset& asset) {
    const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(asset)));
    if (type == nullptr) {
        return Json(nullptr);
    }
    Json file = Json::object();
    // Set before the fields so that it comes first in the file, as the layout keeps members in the
    // order they were set.
    file["type"] = type->name();
    // A data asset holds no scene objects, so no reference here has a root to be relative to.
    WriteContext context;
    // The fields are registered on the most derived type, which is where dynamic_cast<const void*> points.
    const void* self = dynamic_cast<const void*>(&asset);
    Json fields = Reflection::WriteFields(*type, self, context);
    for (auto& [member, value] : fields.items()) {
        file[member] = std::move(value);
    }
    return file;
}

bool DataAssetFile::Save(const DataAsset& asset, const std::filesystem::path& file, std::string* error) {
    const Json json = Write(asset);
    // Null can only mean an unregistered type, since Write otherwise returns an object holding at
    // least "type". Returning here leaves an existing file as it was.
    if (json.is_null()) {
        if (error != nullptr) {
            *error = "the asset's type is not registered";
        }
        return false;
    }
    return WriteTextFile(file, JsonLayout::Format(json), error);
}

}  // namespace rw
