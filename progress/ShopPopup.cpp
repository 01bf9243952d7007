#include "progress/ShopPopup.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(ShopPopup) {
    Base<Panel>();
    Field("materyaller", &ShopPopup::materyaller);
    Field("renkler", &ShopPopup::renkler);
}

}  // namespace rw
