/*
 * Gives each object its id and its lazily made handle, and routes its memory through ObjectArena.
 * The destructor clears the handle's target, which is how a Ref that still shares the handle
 * learns that the object is gone.
 */
#include "platform/core/Object.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/ObjectArena.h"
#include "platform/core/Ref.h"

namespace rw {

namespace {
uint64_t g_nextInstanceId = 1;
}

void* Object::operator new(size_t size) {
    return ObjectArena::Allocate(size);
}

void Object::operator delete(void* memory) noexcept {
    ObjectArena::Release(memory);
}

Object::Object() : _instanceId(g_nextInstanceId++) {}

Object::~Object() {
    // No handle means nobody ever asked for one, so there is nobody to tell.
    if (_handle) {
        _handle->target = nullptr;
    }
}

const std::shared_ptr<ObjectHandle>& Object::Handle() const {
    if (!_handle) {
        _handle = std::make_shared<ObjectHandle>(ObjectHandle{const_cast<Object*>(this)});
    }
    return _handle;
}

void DereferencedEmptyRef(bool neverSet) {
    std::fprintf(stderr, "Ref: dereferenced an empty reference (%s); test it before use or fix its owner.\n",
                 neverSet ? "never set" : "its target was destroyed");
    std::abort();
}

}  // namespace rw
