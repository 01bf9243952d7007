/*
 * Turns asset references to and from JSON and words their load failures in one place, so eager and
 * lazy references share the same format and messages.
 */
#include "platform/assets/AssetRef.h"

namespace rw {

std::optional<std::string> AssetRefValues::ReadPath(const Json& json, ReadContext& context) {
    if (json.is_null()) {
        return std::string();
    }
    // The object test and contains come before the indexing, since a const object may not be
    // indexed by a missing key. The size test refuses extra members: {"asset": "a.json", "x": 1}
    // is reported, not read with x dropped.
    if (!json.is_object() || !json.contains("asset") || !json["asset"].is_string() || json.size() != 1) {
        context.Error(JsonValue::Expected("an asset reference {\"asset\": \"folder/file\"} or null", json));
        return std::nullopt;
    }
    return json["asset"].get<std::string>();
}

Json AssetRefValues::Write(const std::string& path) {
    if (path.empty()) {
        return Json(nullptr);
    }
    return Json{{"asset", path}};
}

void AssetRefValues::ReportFailure(ReadContext& context, const std::string& path, const std::string& why) {
    context.Error(FailureText(path, why));
}

std::string AssetRefValues::FailureText(const std::string& path, const std::string& why) {
    return "cannot load '" + path + "': " + why;
}

}  // namespace rw
