#include "ui/CommonPanel.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(CommonPanel) { Base<Panel>(); }

}  // namespace rw
