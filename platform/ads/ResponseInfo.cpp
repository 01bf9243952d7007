/*
 * Builds the one-line JSON description of a load's answer; the network field is the constant
 * "local".
 */
#include "platform/ads/ResponseInfo.h"

#include "platform/json/Json.h"

namespace rw {

std::string ResponseInfo::ToString() const {
    Json text = Json::object();
    text["responseId"] = responseId;
    text["adUnit"] = adUnitId;
    text["network"] = "local";
    text["testUnit"] = testUnit;
    return ToCompactText(text);
}

}  // namespace rw
