/*
 * Works out a material's path in another colour by swapping the colour at the end of its file
 * name, then loads that material onto the mechanism's renderers. Apply takes the colour from the
 * mechanism and asks Recoloured about each renderer; an empty answer leaves that part alone.
 */
#include "editor/model/MechanismPaint.h"

#include <array>
#include <string_view>

#include "mechanisms/Mechanisms.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Material.h"
#include "platform/core/EnumNames.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace rw {

namespace {

constexpr std::array<std::string_view, 3> Colors{"Red", "Yellow", "Blue"};
constexpr std::string_view Folder = "materials/";
constexpr std::string_view Extension = ".json";

}  // namespace

// "materials/Lift_Blue.json" in "Red": the stem "materials/Lift_Blue" ends with "_Blue", which is
// cut off, and "_Red.json" is added. Paths outside the folder or with another extension give "".
std::string MechanismPaint::Recoloured(const std::string& materialPath, const std::string& color) {
    if (!materialPath.starts_with(Folder) || !materialPath.ends_with(Extension)) {
        return {};
    }
    const std::string stem = materialPath.substr(0, materialPath.size() - Extension.size());
    for (std::string_view painted : Colors) {
        const std::string suffix = "_" + std::string(painted);
        if (stem.ends_with(suffix)) {
            return stem.substr(0, stem.size() - suffix.size()) + "_" + color + std::string(Extension);
        }
    }
    return {};
}

int MechanismPaint::Apply(Mechanisms& mechanism, AssetDatabase& assets) {
    const std::optional<std::string> color = EnumNames::NameOf(mechanism.mechanismColor);
    if (mechanism.mechanismColor == Mechanisms::MechanismColor::None || !color) {
        return 0;
    }
    int painted = 0;
    for (MeshRenderer* renderer : mechanism.gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        const std::string path = Recoloured(renderer->material.path(), *color);
        // A part already in the right colour is not counted, so a second Apply without changes
        // returns 0.
        if (path.empty() || path == renderer->material.path()) {
            continue;
        }
        // If the recoloured material cannot be loaded, the part keeps its present one.
        if (std::shared_ptr<const Material> material = assets.Load<Material>(path)) {
            renderer->material = AssetRef<Material>(path, std::move(material));
            ++painted;
        }
    }
    return painted;
}

}  // namespace rw
