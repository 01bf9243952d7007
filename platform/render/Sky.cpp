/*
 * Lists the sky's two colours for reflection, each under its member's name.
 */
#include "platform/render/Sky.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Sky) {
    Field("skyTop", &Sky::skyTop);
    Field("skyHorizon", &Sky::skyHorizon);
}

}  // namespace rw
