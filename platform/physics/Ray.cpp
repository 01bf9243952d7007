/*
 * Normalizes the direction at construction and leaves the origin unchanged.
 */
#include "platform/physics/Ray.h"

namespace rw {

Ray::Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.Normalized()) {}

}  // namespace rw
