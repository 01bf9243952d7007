#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace rw {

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
};

}  // namespace rw
