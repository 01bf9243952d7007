#pragma once

#include <string>
#include <vector>

namespace rw {

// What an ad is asked for with: nothing but an optional set of keywords that describe where it will be shown.
struct AdRequest {
    std::vector<std::string> keywords;
};

}  // namespace rw
