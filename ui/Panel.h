#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace rw {

class SceneObject;

// Base of every panel. A panel is shown and hidden through its canvas group and its scale, never by deactivating
// its object, so it keeps its subscriptions and state while hidden. It counts as showing while its alpha is not 0.
class Panel : public Component {
public:
    using Requires = RequiredComponents<CanvasGroup>;

    // The canvas group of the panel's own object, taken when the panel is created.
    Ref<CanvasGroup> canvasGroup;

    bool IsShowing() const { return canvasGroup && canvasGroup->alpha != 0.0f; }

protected:
    void Awake() override;

    // Makes `Method` of `panel` the click handler of a button the scene set. A button the scene left empty is
    // reported, naming the panel and the field, and does nothing: the rest of the panel still works.
    template <auto Method, class P>
    static void WireButton(const Ref<Button>& button, P* panel, std::string_view panelName, std::string_view field) {
        if (!button) {
            ReportUnsetButton(panelName, field);
            return;
        }
        button->onClick.AddListener<Method>(panel);
    }

    // The line a widget of this panel sits on (its caption, icon and value together): the widget's parent object.
    // A widget placed straight on the panel is its own line, so hiding a line never hides the whole panel.
    SceneObject& LineOf(Component& widget) const;

private:
    static void ReportUnsetButton(std::string_view panelName, std::string_view field);
};

}  // namespace rw
