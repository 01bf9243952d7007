#pragma once

#include "ui/Panel.h"

namespace rw {

// The coin bar shown over most screens.
class CommonPanel : public Panel {};

}  // namespace rw
