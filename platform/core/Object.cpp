#include "platform/core/Object.h"

namespace rw {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : _handle(std::make_shared<ObjectHandle>(ObjectHandle{this})), _instanceId(g_nextInstanceId++) {}

Object::~Object() { _handle->target = nullptr; }

}  // namespace rw
