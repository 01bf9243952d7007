/*
 * Registers the light's two colours and its intensity for reflection by name.
 */
#include "platform/render/Light.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Light) {
    Field("color", &Light::color);
    Field("intensity", &Light::intensity);
    Field("ambientColor", &Light::ambientColor);
}

}  // namespace rw
