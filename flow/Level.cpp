/*
 * Registers the level's number and its private first spline with reflection.
 */
#include "flow/Level.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Level) {
    Field("levelID", &Level::levelID).Heading("Should be change on level design");
    Field("firstSpline", &Level::firstSpline);
}

}  // namespace rw
