#include "progress/ShopPopup.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(ShopPopup) { Base<Panel>(); }

}  // namespace rw
