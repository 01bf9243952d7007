#include "ui/LevelFailPanel.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(LevelFailPanel) { Base<Panel>(); }

}  // namespace rw
