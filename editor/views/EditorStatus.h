#pragma once

#include <string>

namespace rw {

struct EditResult;

// The editor's message line: what the last action said, in red when it was refused.
class EditorStatus {
public:
    void Show(const EditResult& result);
    void Say(std::string text, bool problem = false);
    const std::string& text() const { return _text; }
    bool problem() const { return _problem; }

private:
    std::string _text = "Ready.";
    bool _problem = false;
};

}  // namespace rw
