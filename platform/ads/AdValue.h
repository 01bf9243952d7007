#pragma once

#include <cstdint>
#include <string>

namespace rw {

// What an ad earned, reported by its paid event: an amount in millionths of the currency unit and the currency's
// three-letter code.
struct AdValue {
    int64_t value = 0;
    std::string currencyCode;
};

}  // namespace rw
