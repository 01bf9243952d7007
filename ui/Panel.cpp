/*
 * Shared code of the panels: takes the canvas group on creation, finds the object that holds a
 * widget's whole line and reports buttons the scene left unset.
 */
#include "ui/Panel.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Panel) {
    Field("canvasGroup", &Panel::canvasGroup).Heading("Parent Elements");
}

void Panel::Awake() {
    canvasGroup = GetComponent<CanvasGroup>();
}

SceneObject& Panel::LineOf(Component& widget) const {
    SceneObject* parent = widget.gameObject().parent();
    // The null check covers a widget without a parent, so there is an object to return by
    // reference.
    if (parent == nullptr || parent == &gameObject()) {
        return widget.gameObject();
    }
    return *parent;
}

void Panel::ReportUnsetButton(std::string_view panelName, std::string_view field) {
    Log::Warning(std::string(panelName) + ": " + std::string(field) +
                 " is not set in the scene; that button does nothing.");
}

}  // namespace rw
