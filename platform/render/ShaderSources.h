#pragma once

namespace rw {

// The GLSL 3.30 programs of the renderer.
struct ShaderSources {
    // The sky: one triangle over the whole screen.
    static const char* const SkyVertex;
    static const char* const SkyFragment;
    // Lit, shadowed, fogged meshes.
    static const char* const MeshVertex;
    static const char* const MeshFragment;
    // Depth only, from the light: the shadow map.
    static const char* const DepthVertex;
    static const char* const DepthFragment;
    // UI quads in screen pixels, premultiplied colour.
    static const char* const UiVertex;
    static const char* const UiFragment;
};

}  // namespace rw
