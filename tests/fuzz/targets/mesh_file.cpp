// A mesh file of any content: a valid mesh within the limits (possibly empty), or nothing, never a hang.

#include <cstdlib>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/MeshFile.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (rw::fuzz::SilenceLog(), true);
    static const rw::fuzz::FuzzFolder folder;
    (void)quiet;
    folder.Write("m.json", data, size);
    static rw::fuzz::FreshDatabase fresh(folder.root());
    rw::AssetDatabase& assets = fresh.Get();
    std::string why;
    const std::shared_ptr<rw::Mesh> mesh = assets.LoadUnshared<rw::Mesh>("m.json", &why);
    if (mesh && !mesh->IsValid()) {
        std::abort();
    }
    return 0;
}
