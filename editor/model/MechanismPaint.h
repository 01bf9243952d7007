#pragma once

#include <string>

namespace rw {

class AssetDatabase;
class Mechanisms;

// Paints a mechanism in its colour: the parts that wear a colour's material ("materials/Mechanism_Red.json",
// "materials/Lift_Blue.json") take the same material in the mechanism's colour, so a designer who changes
// `mechanismColor` in the inspector sees the piece repainted, as the level tools paint the pieces they place. A
// mechanism of no colour keeps its paint.
class MechanismPaint {
public:
    // How many parts were repainted.
    static int Apply(Mechanisms& mechanism, AssetDatabase& assets);
    // The same material path in `color` ("Red", "Yellow", "Blue"), or "" when the path names no colour.
    static std::string Recoloured(const std::string& materialPath, const std::string& color);
};

}  // namespace rw
