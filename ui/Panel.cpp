#include "ui/Panel.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Panel) { Field("canvasGroup", &Panel::canvasGroup).Heading("Parent Elements"); }

void Panel::Awake() { canvasGroup = GetComponent<CanvasGroup>(); }

}  // namespace rw
