#pragma once

// The GL API of the target: OpenGL 3.3 core on the desktop (loaded through libepoxy), WebGL 2 in the browser (the
// OpenGL ES 3.0 calls emscripten maps onto it). The renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// From EXT_texture_filter_anisotropic, which WebGL 2 offers as an extension.
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace rw {

// Whether the context offers a GL extension ("GL_EXT_texture_filter_anisotropic").
bool GlHasExtension(const char* name);

// What builds the current context's programs: its vendor, renderer, version and shading language version in one
// line, so that a program binary made by one driver is never offered to another.
std::string GlDriverName();

// Whether the current context draws on the CPU: Mesa's rasterizers on a virtual display or a machine without a GPU
// driver, SwiftShader or llvmpipe under a browser's WebGL.
bool GlDrawsOnCpu();

}  // namespace rw
