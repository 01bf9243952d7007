#include "platform/core/Object.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Ref.h"

namespace rw {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : _handle(std::make_shared<ObjectHandle>(ObjectHandle{this})), _instanceId(g_nextInstanceId++) {}

Object::~Object() {
    _handle->target = nullptr;
}

void DereferencedEmptyRef(bool neverSet) {
    std::fprintf(stderr, "Ref: dereferenced an empty reference (%s); test it before use or fix its owner.\n",
                 neverSet ? "never set" : "its target was destroyed");
    std::abort();
}

}  // namespace rw
