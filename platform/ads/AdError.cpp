/*
 * Turns an ad error into one line of log text: the code's name, its number and the message.
 */
#include "platform/ads/AdError.h"

namespace rw {

namespace {

const char* CodeName(AdError::Code code) {
    switch (code) {
        case AdError::Code::Internal:
            return "internal error";
        case AdError::Code::InvalidRequest:
            return "invalid request";
        case AdError::Code::NoFill:
            return "no fill";
        case AdError::Code::AlreadyUsed:
            return "ad already used";
        case AdError::Code::AnotherAdShowing:
            return "another ad showing";
        case AdError::Code::FailedToOpen:
            return "failed to open";
    }
    // Reached by a value without an enumerator, such as 2; ToString still prints the number,
    // giving "error (code 2): " and the message.
    return "error";
}

}  // namespace

std::string AdError::ToString() const {
    return std::string(CodeName(code)) + " (code " + std::to_string(static_cast<int32_t>(code)) + "): " + message;
}

}  // namespace rw
