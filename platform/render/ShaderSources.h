#pragma once

namespace rw {

// The renderer's GLSL programs, written once for GLSL 3.30 core and GLSL ES 3.00 (WebGL 2) alike; each stage is
// compiled after the target's header, which names the version (and, for ES, the precisions).
struct ShaderSources {
    static const char* const Header;
    // The sky: one triangle over the whole screen.
    static const char* const SkyVertex;
    static const char* const SkyFragment;
    // Lit, shadowed, fogged meshes.
    static const char* const MeshVertex;
    static const char* const MeshFragment;
    // Depth only, from the light: the shadow map. Each draw places up to CastersPerDepthDraw copies of one mesh,
    // one model matrix each (u_models, by gl_InstanceID).
    static constexpr int CastersPerDepthDraw = 32;
    static const char* const DepthVertex;
    static const char* const DepthFragment;
    // UI quads in screen pixels, premultiplied colour.
    static const char* const UiVertex;
    static const char* const UiFragment;
};

}  // namespace rw
