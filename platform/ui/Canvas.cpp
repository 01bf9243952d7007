/*
 * Scales a canvas from its reference resolution to the current screen, and keeps it listed in the
 * scene's CanvasRegistry while it is enabled. Size divides the screen by ScaleFactor, which takes
 * its reference from ValidReferenceResolution and so never divides by zero there. No scale is
 * cached, so a new screen size counts at the next call.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Screen.h"

namespace rw {

RW_REFLECT(Canvas) {
    Field("referenceResolution", &Canvas::referenceResolution);
    Field("scaleMode", &Canvas::scaleMode);
    Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    Field("sortingOrder", &Canvas::sortingOrder);
}

namespace {
const EnumRegistration<Canvas::ScaleMode> g_scaleModeNames{
    {Canvas::ScaleMode::Fit, "Fit"},
    {Canvas::ScaleMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
};

bool IsPositive(float value) {
    return std::isfinite(value) && value > 0.0f;
}
}  // namespace

Vector2 Canvas::ValidReferenceResolution() const {
    if (IsPositive(referenceResolution.x) && IsPositive(referenceResolution.y)) {
        return referenceResolution;
    }
    // One error per bad value: the flag silences later calls until OnValidate clears it.
    if (!_reportedBadResolution) {
        _reportedBadResolution = true;
        std::ostringstream message;
        message << "Canvas '" << gameObject().name << "': the reference resolution " << referenceResolution.x << " x "
                << referenceResolution.y << " is not a positive size; laying out for 1080 x 1920 instead.";
        Log::Error(message.str());
    }
    return DefaultReferenceResolution;
}

float Canvas::ScaleFactor() const {
    const Vector2 reference = ValidReferenceResolution();
    const Vector2 screen = Screen::Size();
    const float widthScale = screen.x / reference.x;
    const float heightScale = screen.y / reference.y;
    if (scaleMode == ScaleMode::MatchWidthOrHeight) {
        // NaN is sorted out before the clamp and counts as 0, fitting the width.
        const float match = std::isnan(matchWidthOrHeight) ? 0.0f : Mathf::Clamp01(matchWidthOrHeight);
        // With scales of 2 and 1 and a match of 0.5, the logs 1 and 0 blend to 0.5, giving 2^0.5,
        // about 1.41.
        return std::exp2(Mathf::LerpUnclamped(std::log2(widthScale), std::log2(heightScale), match));
    }
    // The smaller scale keeps both sides visible: 1080 x 2400 gives 1 and 1.25, so 1 is used and
    // the canvas grows to 2400 high.
    return std::fmin(widthScale, heightScale);
}

Vector2 Canvas::Size() const {
    return Screen::Size() / ScaleFactor();
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent so that this canvas does not find itself.
    const SceneObject* parent = gameObject().parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::OnEnable() {
    scene()->System<CanvasRegistry>().Add(this);
}

void Canvas::OnDisable() {
    if (CanvasRegistry* registry = scene()->FindSystem<CanvasRegistry>()) {
        registry->Remove(this);
    }
}

}  // namespace rw
