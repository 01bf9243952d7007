// A prefab file of any content, read beside the test prefabs it may place, then copied into a scene and run for a
// few frames: the loader reports what is wrong and builds the rest; nothing it builds crashes the engine.

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"
#include "platform/prefab/Instantiate.h"
#include "platform/prefab/Prefab.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/support/EngineGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (rw::fuzz::SilenceLog(), true);
    static const rw::fuzz::FuzzFolder folder("tests/data/prefab",
                                             {"levels", "materials", "mechanisms", "pieces", "scenes"});
    // The folders linked in are read once in a while, not for every input; the file itself is read afresh.
    static rw::fuzz::FreshDatabase assets(folder.root());
    (void)quiet;
    folder.Write("p.json", data, size);
    rw::test::ResetEngineGlobals();
    std::string why;
    const std::shared_ptr<rw::Prefab> prefab = assets.Get().LoadUnshared<rw::Prefab>("p.json", &why);
    if (!prefab) {
        return 0;
    }
    rw::Scene scene;
    rw::Instantiate(*prefab, scene);
    scene.StepFrames(3);
    return 0;
}
