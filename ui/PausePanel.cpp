#include "ui/PausePanel.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(PausePanel) { Base<Panel>(); }

}  // namespace rw
