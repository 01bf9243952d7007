// A level file of any content, read as the level catalogue reads one (its road pieces, meshes and materials are
// the game's own), then placed in a scene and driven for a few frames.

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"
#include "platform/prefab/Instantiate.h"
#include "platform/prefab/Prefab.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/support/EngineGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (rw::fuzz::SilenceLog(), true);
    static const rw::fuzz::FuzzFolder folder("assets", {"pieces", "meshes", "materials", "sprites", "vehicles"});
    // The folders linked in are read once in a while, not for every input; the file itself is read afresh.
    static rw::fuzz::FreshDatabase assets(folder.root());
    (void)quiet;
    folder.Write("levels/Fuzz.json", data, size);
    rw::test::ResetEngineGlobals();
    std::string why;
    const std::shared_ptr<rw::Prefab> prefab = assets.Get().LoadUnshared<rw::Prefab>("levels/Fuzz.json", &why);
    if (!prefab) {
        return 0;
    }
    rw::Scene scene;
    rw::Instantiate(*prefab, scene);
    scene.StepFrames(5);
    return 0;
}
