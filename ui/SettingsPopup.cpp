/*
 * Registers the settings popup with the fields of its Panel base and adds none of its own.
 */
#include "ui/SettingsPopup.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(SettingsPopup) { Base<Panel>(); }

}  // namespace rw
