#include "ui/MenuPanel.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(MenuPanel) { Base<Panel>(); }

}  // namespace rw
