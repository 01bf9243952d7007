/*
 * Writes the saved vehicle list as compact JSON and reads it back leniently. Read parses the text,
 * checks the root and the list, lets NormaliseEntries repair or drop entries, and passes the
 * result to the reflection reader. Text that is not JSON or has the wrong outer shape ends with a
 * noted problem and no list assigned, while a bad member or entry costs just itself and a note.
 */
#include "progress/VehiclesPP.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/json/Json.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/Reflect.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/WriteContext.h"

namespace rw {

// Read looks up the same key as a literal, so both names must change together.
RW_REFLECT(VehiclesPP) {
    Field("listVehicle", &VehiclesPP::listVehicle);
}

namespace {

// How a note quotes a value it could not use, cut short so one note stays short.
std::string Shown(const Json& value) {
    std::string text = ToCompactText(value);
    if (text.size() > 24) {
        text = text.substr(0, 21) + "...";
    }
    return text;
}

std::string Lower(std::string text) {
    // tolower is undefined for most negative values, so each byte arrives as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Beyond real booleans, the integers 0 and 1 and six words in either case count: "Yes" and "TRUE"
// are true. 2, 1.0 and " yes" give no flag.
std::optional<bool> AsFlag(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number_integer() && (value == 0 || value == 1)) {
        return value == 1;
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    constexpr std::array<std::pair<std::string_view, bool>, 6> Words{
        {{"true", true}, {"false", false}, {"yes", true}, {"no", false}, {"1", true}, {"0", false}}};
    const std::string word = Lower(value.get<std::string>());
    for (const auto& [text, flag] : Words) {
        if (word == text) {
            return flag;
        }
    }
    return std::nullopt;
}

std::optional<std::string> AsId(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        // The two kinds are read apart because a value above the int64_t range would come out
        // wrong as signed. 7 becomes "7"; 7.5 is no integer and gives no id.
        return value.is_number_unsigned() ? std::to_string(value.get<uint64_t>())
                                          : std::to_string(value.get<int64_t>());
    }
    return std::nullopt;
}

// Turns one member into what the record's field reads, or drops it; says what it did.
void NormaliseMember(Json& entry, const FieldInfo& field, const std::string& where,
                     std::vector<std::string>& problems) {
    const auto member = entry.find(field.name());
    // An absent member gets no note and is left to the field's default.
    if (member == entry.end()) {
        return;
    }
    const std::string place = where + "." + field.name();
    if (field.type().kind == ValueType::Kind::Bool) {
        if (member->is_boolean()) {
            return;
        }
        const std::optional<bool> flag = AsFlag(*member);
        // The note comes before the value is replaced, since Shown has to quote the old one.
        problems.push_back(place + ": " + Shown(*member) +
                           (flag ? std::string(", read as ") + (*flag ? "true" : "false") : ", read as false"));
        if (flag) {
            *member = *flag;
        } else {
            entry.erase(member);
        }
        return;
    }
    if (field.type().kind == ValueType::Kind::String) {
        if (member->is_string()) {
            return;
        }
        const std::optional<std::string> id = AsId(*member);
        problems.push_back(place + ": " + Shown(*member) + (id ? ", read as \"" + *id + "\"" : ", not an id"));
        if (id) {
            *member = *id;
        } else {
            // An entry that loses its vehicleId here is dropped by NormaliseEntries.
            entry.erase(member);
        }
    }
}

// The list's entries as the record reads them: what cannot be read as it stands is repaired or dropped.
Json NormaliseEntries(const Json& entries, std::vector<std::string>& problems) {
    const TypeInfo& attr = *TypeRegistry::Get<VehiclesAttr>();
    Json kept = Json::array();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string where = "listVehicle[" + std::to_string(i) + "]";
        if (!entries[i].is_object()) {
            problems.push_back(where + ": " + Shown(entries[i]) + " is not an entry, dropped");
            continue;
        }
        Json entry = entries[i];
        // Walking the registered fields means a bool or string added to VehiclesAttr is handled
        // too. {"vehicleId": 7, "isBought": "yes"} becomes {"vehicleId": "7", "isBought": true},
        // with two notes.
        for (const FieldInfo& field : attr.ownFields()) {
            NormaliseMember(entry, field, where, problems);
        }
        const auto id = entry.find("vehicleId");
        // By now vehicleId is a string or gone, so get<std::string> meets no other type.
        if (id == entry.end() || id->get<std::string>().empty()) {
            problems.push_back(where + ": no id, dropped");
            continue;
        }
        kept.push_back(std::move(entry));
    }
    return kept;
}

}  // namespace

std::string VehiclesPP::ToJsonText() const {
    WriteContext context;
    return ToCompactText(Reflection::WriteFields(*TypeRegistry::Get<VehiclesPP>(), this, context));
}

VehiclesPP::Reading VehiclesPP::Read(std::string_view text) {
    Reading reading;
    std::string error;
    std::optional<Json> json = ParseJson(text, &error);
    if (!json) {
        reading.problems.push_back("not JSON: " + error);
        return reading;
    }
    if (!json->is_object()) {
        reading.problems.push_back("the root is not an object");
        return reading;
    }
    const auto entries = json->find("listVehicle");
    // A missing listVehicle is accepted, so {} reads without a problem.
    if (entries != json->end() && !entries->is_array()) {
        reading.problems.push_back("listVehicle: " + Shown(*entries) + " is not a list");
        return reading;
    }
    Json list = Json::object();
    if (entries != json->end()) {
        list["listVehicle"] = NormaliseEntries(*entries, reading.problems);
    }
    VehiclesPP read;
    ReadContext context("the saved vehicle list");
    // Entries still carry members that VehiclesAttr does not have, because NormaliseMember touches
    // registered fields alone; the reader must pass over them.
    context.SetIgnoreUnknownFields(true);
    Reflection::ReadFields(*TypeRegistry::Get<VehiclesPP>(), &read, list, context);
    reading.list = std::move(read);
    return reading;
}

}  // namespace rw
