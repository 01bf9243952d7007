/*
 * Registers the popup's scene fields and takes the canvas group from its own object at start.
 */
#include "ui/Popup.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Popup) {
    Field("canvasGroup", &Popup::canvasGroup).Heading("Parent Elements");
    Field("closeButton", &Popup::closeButton);
}

void Popup::Start() { canvasGroup = GetComponent<CanvasGroup>(); }

}  // namespace rw
