#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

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

    // Objects and components come from the open arena when there is one (see ObjectArena).
    static void* operator new(size_t size);
    static void operator delete(void* memory) noexcept;
    // A type aligned beyond what an arena gives comes from the heap.
    static void* operator new(size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, std::align_val_t alignment) noexcept {
        ::operator delete(memory, alignment);
    }

    // Unique for the run of the program, never reused.
    uint64_t InstanceId() const { return _instanceId; }
    // Made the first time something asks: most pieces of a level are never referred to, and a level is thousands
    // of them.
    const std::shared_ptr<ObjectHandle>& Handle() const;

private:
    mutable std::shared_ptr<ObjectHandle> _handle;
    uint64_t _instanceId;
};

}  // namespace rw
