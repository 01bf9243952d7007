#pragma once

#include <cstdint>
#include <memory>

namespace rw {

class Object;

// Shared between an object and every Ref to it; the object clears `target` when it dies, so a Ref can tell.
struct ObjectHandle {
    Object* target = nullptr;
};

// Base of scene objects and components: an identity that outlives the object through its handle.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run of the program, never reused.
    uint64_t InstanceId() const { return _instanceId; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

private:
    std::shared_ptr<ObjectHandle> _handle;
    uint64_t _instanceId;
};

}  // namespace rw
