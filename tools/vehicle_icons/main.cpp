// render_vehicle_icons [--assets DIR] [--size N] [ID...]
//
// Renders the shop icon of every vehicle of the catalogue (vehicles/Vehicles.json), or of the ids given: its
// template in its first paint, from the front three-quarter view, on a see-through background with a soft shadow
// under it. Writes DIR/sprites/VehicleIcon_<id>.png, N pixels square (256 by default); the sprite files that point
// at them are written by the content build. Needs a display (a virtual one does: xvfb-run -a -s "-screen 0
// 1280x1024x24"). Exits 0 when every icon was written, 1 when any could not be, 2 on a bad command line.

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/prefab/Instantiate.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/ScenePass.h"
#include "platform/render/Window.h"
#include "progress/Vehicle.h"
#include "progress/Vehicles.h"
#include "tools/vehicle_icons/IconFraming.h"
#include "tools/vehicle_icons/IconImage.h"

namespace {

constexpr const char* Usage = "usage: render_vehicle_icons [--assets DIR] [--size N] [ID...]\n";
constexpr const char* CataloguePath = "vehicles/Vehicles.json";
// The big render is this many times the icon's side, shrunk for smooth edges.
constexpr int32_t Supersampling = 4;

struct Options {
    std::filesystem::path assets;
    int32_t size = 256;
    std::set<std::string> ids;
};

// The vehicle in its first paint, lit from the upper left of the picture, with the camera that frames it.
struct IconScene {
    rw::Scene scene;
    rw::IconFraming::Bounds bounds{};
    rw::Camera* camera = nullptr;
};

bool Build(IconScene& icon, const rw::Vehicle& vehicle, std::string& error) {
    if (!vehicle.vehicleTemplate) {
        error = "vehicle \"" + vehicle.vehicleId + "\" has no vehicleTemplate";
        return false;
    }
    rw::SceneObject* model = rw::Instantiate(*vehicle.vehicleTemplate, icon.scene);
    rw::SceneObject* bodyObject = model && model->Child(0) ? model->Child(0)->Child(0) : nullptr;
    auto* body = bodyObject ? bodyObject->GetComponent<rw::MeshRenderer>() : nullptr;
    if (body == nullptr) {
        error = "vehicle \"" + vehicle.vehicleId + "\" has no body renderer on the first child of its first child";
        return false;
    }
    if (vehicle.VehicleMaterials.empty() || !vehicle.VehicleMaterials[0]) {
        error = "vehicle \"" + vehicle.vehicleId + "\" has no first paint";
        return false;
    }
    body->material = vehicle.VehicleMaterials[0];

    icon.bounds = rw::IconFraming::MeshBounds(*model);
    const rw::IconFraming::View view = rw::IconFraming::Frame(icon.bounds);
    rw::SceneObject* eye = icon.scene.CreateObject("Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPositionAndRotation(view.position, view.rotation);
    icon.camera = eye->AddComponent<rw::Camera>();
    icon.camera->fieldOfView = view.fieldOfView;

    rw::SceneObject* sun = icon.scene.CreateObject("Light");
    // From above the vehicle's front right, a little left of the camera: the side in view and the bonnet catch
    // the light, the nose is half lit.
    sun->transform().SetRotation(rw::Quaternion::Euler(48.0f, rw::IconFraming::Yaw + 202.0f, 0.0f));
    auto* light = sun->AddComponent<rw::Light>();
    light->intensity = 1.05f;
    light->ambientColor = rw::Color(0.66f, 0.7f, 0.78f, 1.0f);
    return true;
}

rw::IconImage::Pixels ReadBack(const rw::Vector2& drawable) {
    rw::IconImage::Pixels pixels;
    pixels.width = static_cast<int32_t>(drawable.x);
    pixels.height = static_cast<int32_t>(drawable.y);
    pixels.rgba.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    // GL reads the bottom row first.
    const auto row = static_cast<ptrdiff_t>(pixels.width) * 4;
    for (int32_t y = 0; y < pixels.height / 2; ++y) {
        std::swap_ranges(pixels.rgba.begin() + y * row, pixels.rgba.begin() + (y + 1) * row,
                         pixels.rgba.begin() + (pixels.height - 1 - y) * row);
    }
    return pixels;
}

rw::IconImage::Pixels DrawOver(rw::ScenePass& pass, const rw::Scene& scene, const rw::Vector2& drawable,
                               const rw::Color& background) {
    pass.atmosphere.skyTop = background;
    pass.atmosphere.skyHorizon = background;
    pass.Draw(scene, drawable);
    glFinish();
    return ReadBack(drawable);
}

// The ground shadow's ring in the big render's pixels, top row first.
std::vector<rw::Vector2> ShadowOnScreen(const IconScene& icon, const rw::Vector2& drawable) {
    std::vector<rw::Vector2> ring;
    for (const rw::Vector3& point : rw::IconFraming::GroundShadow(icon.bounds)) {
        const rw::Vector3 seen = icon.camera->WorldToScreenPoint(point, drawable);
        ring.emplace_back(seen.x, drawable.y - seen.y);
    }
    return ring;
}

bool RenderIcon(rw::ScenePass& pass, const rw::Vehicle& vehicle, const rw::Vector2& drawable, const Options& options,
                std::string& error) {
    IconScene icon;
    if (!Build(icon, vehicle, error)) {
        return false;
    }
    // Shadows only need to reach over the vehicle itself, which keeps them sharp.
    pass.atmosphere.shadowDistance =
        rw::Vector3::Distance(icon.camera->transform().position(), icon.bounds.high) + 2.0f;
    pass.atmosphere.fogStart = 900.0f;
    pass.atmosphere.fogEnd = 1000.0f;
    const rw::IconImage::Pixels overBlack = DrawOver(pass, icon.scene, drawable, rw::Color::Black());
    const rw::IconImage::Pixels overWhite = DrawOver(pass, icon.scene, drawable, rw::Color::White());
    const rw::IconImage::Pixels image =
        rw::IconImage::Compose(overBlack, overWhite, options.size, ShadowOnScreen(icon, drawable));
    const std::filesystem::path file = options.assets / "sprites" / ("VehicleIcon_" + vehicle.vehicleId + ".png");
    if (!rw::PngWriter::Write(file, image.rgba, image.width, image.height, error)) {
        return false;
    }
    std::printf("render_vehicle_icons: %s\n", file.string().c_str());
    return true;
}

bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--assets" && i + 1 < argc) {
            options.assets = argv[++i];
        } else if (argument == "--size" && i + 1 < argc) {
            options.size = std::atoi(argv[++i]);
            if (options.size < 16 || options.size > 1024) {
                std::fprintf(stderr, "render_vehicle_icons: --size takes 16 to 1024 pixels\n%s", Usage);
                return false;
            }
        } else if (!argument.empty() && argument[0] == '-') {
            std::fprintf(stderr, "render_vehicle_icons: unknown option %s\n%s", argument.c_str(), Usage);
            return false;
        } else {
            options.ids.insert(argument);
        }
    }
    if (options.assets.empty()) {
        options.assets = rw::GameWorld::FindAssetsFolder();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (!ParseArguments(argc, argv, options)) {
        return 2;
    }
    rw::AssetDatabase assets(options.assets);
    const std::shared_ptr<const rw::Vehicles> catalogue = assets.Load<rw::Vehicles>(CataloguePath);
    if (!catalogue) {
        std::fprintf(stderr, "render_vehicle_icons: no vehicle catalogue at %s\n",
                     (options.assets / CataloguePath).string().c_str());
        return 1;
    }

    rw::Window::Options windowOptions;
    windowOptions.title = "Vehicle icons";
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    windowOptions.width = options.size * Supersampling;
    windowOptions.height = options.size * Supersampling;
    std::string error;
    std::unique_ptr<rw::Window> window = rw::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "render_vehicle_icons: %s\n", error.c_str());
        return 1;
    }
    rw::GpuMeshCache meshes;
    rw::GpuTextureCache textures;
    rw::ScenePass pass(meshes, textures);
    if (!pass.Create(error)) {
        std::fprintf(stderr, "render_vehicle_icons: %s\n", error.c_str());
        return 1;
    }
    const rw::Vector2 drawable = window->drawableSize();

    int failed = 0;
    for (const rw::AssetRef<rw::Vehicle>& entry : catalogue->GetAllVehicles()) {
        if (!entry || (!options.ids.empty() && options.ids.count(entry->vehicleId) == 0)) {
            continue;
        }
        if (!RenderIcon(pass, *entry, drawable, options, error)) {
            std::fprintf(stderr, "render_vehicle_icons: %s\n", error.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
