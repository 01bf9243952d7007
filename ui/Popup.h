#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace rw {

// A small popup of scene content with its own close button; the panel manager does not know it.
class Popup : public Component {
public:
    using Requires = RequiredComponents<CanvasGroup>;

    Ref<CanvasGroup> canvasGroup;
    Ref<Button> closeButton;

protected:
    void Start() override;
};

}  // namespace rw
