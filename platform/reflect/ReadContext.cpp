/*
 * Tracks the reader's place in a JSON file as one growing pointer string and puts it in front of
 * logged errors. Enter and EnterPointer append to the string, and the returned Scope cuts it back
 * to its former length. Scopes must therefore end in reverse order and before the context does.
 */
#include "platform/reflect/ReadContext.h"

#include "platform/core/Log.h"

namespace rw {

ReadContext::Scope::~Scope() {
    // A Scope that was moved from holds no context and must not shorten the path.
    if (_context != nullptr) {
        _context->_pointer.resize(_restoreLength);
    }
}

ReadContext::ReadContext(std::string file) : _file(std::move(file)) {}

ReadContext::Scope ReadContext::Enter(std::string_view member) {
    // At "/x", entering "a/b" records length 2 and gives "/x/a~1b".
    const size_t restore = _pointer.size();
    _pointer += '/';
    // JSON pointer escapes, so a member named "a/b" still points at one member.
    for (char c : member) {
        if (c == '~') {
            _pointer += "~0";
        } else if (c == '/') {
            _pointer += "~1";
        } else {
            _pointer += c;
        }
    }
    return Scope(*this, restore);
}

ReadContext::Scope ReadContext::Enter(size_t index) {
    const size_t restore = _pointer.size();
    _pointer += '/';
    _pointer += std::to_string(index);
    return Scope(*this, restore);
}

ReadContext::Scope ReadContext::EnterPointer(std::string_view recordedPointer) {
    const size_t restore = _pointer.size();
    // Appended as it is, because a recorded pointer already has its slashes and escapes.
    _pointer += recordedPointer;
    return Scope(*this, restore);
}

std::string ReadContext::Pointer() const {
    return _pointer.empty() ? std::string("/") : _pointer;
}

void ReadContext::Error(std::string_view message) {
    ++_errorCount;
    std::string line = _file;
    line += ": ";
    line += Pointer();
    line += ": ";
    line += message;
    Log::Error(line);
}

SceneObject* ReadContext::ResolveObject(std::string_view) {
    return nullptr;
}

}  // namespace rw
