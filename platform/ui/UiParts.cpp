/*
 * Sorts an object's components by their exact type in one loop. The typeid comparisons deal with
 * the known kinds first, so the costlier dynamic_cast is left for the remaining components, and
 * only until a graphic is found.
 */
#include "platform/ui/UiParts.h"

#include <typeinfo>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace rw {

UiParts::UiParts(const SceneObject& object) {
    for (const auto& owned : object.Components()) {
        Component* component = owned.get();
        const std::type_info& type = typeid(*component);
        if (type == typeid(Transform)) {
            continue;
        }
        if (type == typeid(RectTransform)) {
            rectTransform = rectTransform != nullptr ? rectTransform : static_cast<RectTransform*>(component);
        } else if (type == typeid(CanvasGroup)) {
            hasGroup = true;
        } else if (type == typeid(Canvas)) {
            // One disabled canvas is enough: an enabled one later in the list does not clear the
            // flag.
            disabledCanvas = disabledCanvas || !component->enabled();
        } else if (graphic == nullptr) {
            graphic = dynamic_cast<Graphic*>(component);
        }
    }
}

}  // namespace rw
