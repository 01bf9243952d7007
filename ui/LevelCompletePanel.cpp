#include "ui/LevelCompletePanel.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(LevelCompletePanel) { Base<Panel>(); }

}  // namespace rw
