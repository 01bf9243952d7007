#pragma once

#include "ui/Panel.h"

namespace rw {

// The result panel of a completed level.
class LevelCompletePanel : public Panel {};

}  // namespace rw
