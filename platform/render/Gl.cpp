#include "platform/render/Gl.h"

#include <algorithm>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserDevice.h"
#endif

namespace rw {

bool GlHasExtension(const char* name) {
#ifdef __EMSCRIPTEN__
    // WebGL lists its extensions in one string, each with the GL_ prefix.
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (list == nullptr) {
        return false;
    }
    const std::string_view all(list);
    const std::string_view wanted(name);
    for (size_t start = 0; start < all.size();) {
        const size_t end = std::min(all.find(' ', start), all.size());
        if (all.substr(start, end - start) == wanted) {
            return true;
        }
        start = end + 1;
    }
    return false;
#else
    return epoxy_has_gl_extension(name);
#endif
}

std::string GlDriverName() {
    std::string name;
    for (const GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
        const auto* text = reinterpret_cast<const char*>(glGetString(what));
        name += std::string(text != nullptr ? text : "") + "\n";
    }
    return name;
}

bool GlDrawsOnCpu() {
#ifdef __EMSCRIPTEN__
    // WebGL hides the renderer's name behind the browser's; the device asks for it on its own context.
    return BrowserDevice::DrawsOnCpu();
#else
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr) {
        return false;
    }
    const std::string_view name(renderer);
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos ||
           name.find("swrast") != std::string_view::npos;
#endif
}

}  // namespace rw
