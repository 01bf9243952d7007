/*
 * The GL objects are made on the first Begin and kept while the size stays the same, so a steady
 * view costs one bind and clear a frame. Release deletes them and needs their context current;
 * Abandon only zeroes the names, after which the destructor has nothing to delete.
 */
#include "platform/render/RenderTarget.h"

#include "platform/render/Gl.h"

namespace rw {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (_framebuffer != 0) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_texture);
        glDeleteRenderbuffers(1, &_depth);
    }
    Abandon();
}

void RenderTarget::Abandon() {
    _framebuffer = 0;
    _texture = 0;
    _depth = 0;
    _width = 0;
    _height = 0;
    _usable = false;
}

bool RenderTarget::Begin(int32_t width, int32_t height) {
    // A framebuffer the driver refused is kept as well, so the same size is not tried again on
    // every frame.
    if (width != _width || height != _height || _framebuffer == 0) {
        Release();
        _width = width;
        _height = height;
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        // The null pointer reserves storage without uploading; the clear below gives it its first
        // contents.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        _usable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Needed when the objects are reused, as the block above was skipped. The framebuffer stays
    // bound on return, so the caller must bind its own again.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return _usable;
}

}  // namespace rw
