#pragma once

#include "ui/Panel.h"

namespace rw {

// The result panel after the last level.
class AllLevelsCompletedPanel : public Panel {};

}  // namespace rw
