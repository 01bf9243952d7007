#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/render/ScenePass.h"

namespace rw {

class Scene;
class Window;

// Draws one scene into a window: the sky, the 3D pass (every active mesh renderer, lit by the scene's Light,
// with shadows and fog), then the UI of every canvas. One per scene (scene.System<Renderer>()); it draws nothing
// until attached, so headless runs never touch the graphics card.
//
// The window must outlive the renderer's drawing; if it goes first, the renderer lets its GL objects go with the
// context instead of deleting them.
class Renderer final : public SceneSystem {
public:
    explicit Renderer(Scene& scene);
    ~Renderer() override;

    // Makes the GL resources (shaders, the font atlas, the shadow map). False with a one-line error when a shader
    // does not build or no UI font is found; the renderer then stays detached. With a `programFolder`, the linked
    // shaders are kept there as the driver's binaries and taken from there on the next start (see ProgramCache).
    bool Attach(Window& window, std::string& error, const std::filesystem::path& programFolder = {});
    bool attached() const;

    // Sky, 3D pass and UI pass into the back buffer; the caller presents it.
    void Render() override;

    // The sky, fog and shadow reach of the 3D pass: a player's camera sees a stretch of road, a view of a whole
    // level (the editor's) needs the fog pushed back.
    ScenePass::Atmosphere& atmosphere();

    // The frame last rendered, read back from the back buffer before Present: RGBA8, top row first. False when
    // nothing was rendered yet.
    bool CaptureFrame(std::vector<uint8_t>& rgba, int32_t& width, int32_t& height) const;
    // CaptureFrame written as a PNG file.
    bool SaveScreenshot(const std::filesystem::path& png, std::string& error) const;

private:
    class Impl;

    Scene& _scene;
    ScenePass::Atmosphere _atmosphere;
    std::unique_ptr<Impl> _impl;
};

}  // namespace rw
