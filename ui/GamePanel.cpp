#include "ui/GamePanel.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(GamePanel) { Base<Panel>(); }

}  // namespace rw
