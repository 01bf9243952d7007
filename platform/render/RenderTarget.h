#pragma once

#include <cstdint>

namespace rw {

// A picture drawn off screen and then used as a texture: an RGBA8 colour texture (premultiplied, sampled
// linearly without mipmaps) with a depth buffer, in a framebuffer of its own. A model view draws into one.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes or resizes the target, binds it, sets the viewport to all of it and clears it to transparent. False
    // when the driver does not take the framebuffer; the target then shows nothing.
    bool Begin(int32_t width, int32_t height);
    uint32_t texture() const { return _usable ? _texture : 0; }
    // Forgets the GL objects without deleting them, once the context has gone.
    void Abandon();

private:
    void Release();

    uint32_t _framebuffer = 0;
    uint32_t _texture = 0;
    uint32_t _depth = 0;
    int32_t _width = 0;
    int32_t _height = 0;
    bool _usable = false;
};

}  // namespace rw
