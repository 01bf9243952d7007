// An image file of any content, loaded as the game loads sprites' textures.

#include <cstdlib>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Texture.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (rw::fuzz::SilenceLog(), true);
    static const rw::fuzz::FuzzFolder folder;
    (void)quiet;
    folder.Write("i.png", data, size);
    static rw::fuzz::FreshDatabase fresh(folder.root());
    rw::AssetDatabase& assets = fresh.Get();
    std::string why;
    const std::shared_ptr<rw::Texture> texture = assets.LoadUnshared<rw::Texture>("i.png", &why);
    // Decoded on first use: the pixels come out whole, or empty (with an error) when the image data is broken.
    if (texture && (texture->width > rw::Texture::MaxSide || texture->height > rw::Texture::MaxSide ||
                    (!texture->pixels().empty() &&
                     texture->pixels().size() != static_cast<size_t>(texture->width) * texture->height * 4))) {
        std::abort();
    }
    return 0;
}
