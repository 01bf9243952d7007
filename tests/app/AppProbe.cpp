/*
 * Registers three fields of AppProbe with reflection, each under its own member name.
 */
#include "platform/reflect/Reflect.h"
#include "tests/app/MainSceneFixture.h"

namespace rw {

RW_REFLECT(test::AppProbe) {
    Field("playButton", &test::AppProbe::playButton);
    Field("title", &test::AppProbe::title);
    Field("cells", &test::AppProbe::cells);
}

}  // namespace rw
