#pragma once

#include "ui/Panel.h"

namespace rw {

// The settings popup; its content is scene content.
class SettingsPopup : public Panel {};

}  // namespace rw
