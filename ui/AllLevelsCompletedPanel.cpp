#include "ui/AllLevelsCompletedPanel.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(AllLevelsCompletedPanel) { Base<Panel>(); }

}  // namespace rw
