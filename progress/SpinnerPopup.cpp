#include "progress/SpinnerPopup.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(SpinnerPopup) { Base<Panel>(); }

}  // namespace rw
