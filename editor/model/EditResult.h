#pragma once

#include <string>

namespace rw {

// What an edit or a save answers: done, or refused with a message for the designer that says why and what to do.
struct EditResult {
    bool ok = true;
    std::string message;

    static EditResult Done(std::string note = {}) { return {true, std::move(note)}; }
    static EditResult Refused(std::string why) { return {false, std::move(why)}; }
};

}  // namespace rw
