#pragma once

namespace rw {

class Object;

// Copying a tree of objects: tells a reference to something inside the copied tree, which must point at the
// copy, from one to something outside it, which is kept.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    // The copy of `original` when it belongs to what is being copied; otherwise `original` itself.
    virtual Object* Remap(Object* original) const = 0;
};

}  // namespace rw
