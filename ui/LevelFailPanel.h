#pragma once

#include "ui/Panel.h"

namespace rw {

// The result panel of a failed level.
class LevelFailPanel : public Panel {};

}  // namespace rw
