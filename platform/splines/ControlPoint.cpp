/*
 * Lets a control point tell where it lies by asking the spline on its parent object. The place
 * isn't stored here: the parent is looked up again on each call, so a re-parented point answers
 * for its new spline at once.
 */
#include "platform/splines/ControlPoint.h"

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/splines/Spline.h"
#include "platform/splines/SplineConnection.h"

namespace rw {

RW_REFLECT(ControlPoint) {
    Field("handleMode", &ControlPoint::handleMode);
    Field("inHandle", &ControlPoint::inHandle);
    Field("outHandle", &ControlPoint::outHandle);
    Field("connection", &ControlPoint::connection);
}

namespace {
const EnumRegistration<ControlPoint::HandleMode> g_handleModeNames{
    {ControlPoint::HandleMode::Auto, "Auto"},
    {ControlPoint::HandleMode::Manual, "Manual"},
};
}  // namespace

Spline* ControlPoint::GetSpline() const {
    SceneObject* parent = gameObject().parent();
    return parent != nullptr ? parent->GetComponent<Spline>() : nullptr;
}

float ControlPoint::GetRelativePosition() const {
    const Spline* spline = GetSpline();
    const std::optional<size_t> index = Index();
    // The index can be missing although the parent has a spline: the spline takes one control
    // point per child, so a second one on the same object isn't in its list.
    if (spline == nullptr || !index) {
        Log::Error("Control point '" + gameObject().Path() + "' is not on a spline; its position reads as 0.");
        return 0.0f;
    }
    return spline->ControlPointPosition(*index);
}

std::optional<size_t> ControlPoint::Index() const {
    const Spline* spline = GetSpline();
    return spline != nullptr ? spline->IndexOf(*this) : std::nullopt;
}

}  // namespace rw
