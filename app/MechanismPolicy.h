#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "app/AutoplayPolicy.h"

namespace rw {

class Curve90Mechanism;
class LevelComponent;
class LiftMechanism;
class Mechanisms;
class Spline;
class VehicleController;

// What the autoplayer presses, as a player who sees the whole road would. It walks the road ahead of the car, piece
// by piece as the pieces join, and looks at the mechanisms on it in the order the car meets them for the first one
// that is not as the car will need it:
//   - one the car is at or on must be passable: a bridge or barrier it waits in front of, a lift it stands on (a lift
//     only once the car has stopped on its middle, never while it drives aboard);
//   - one ahead must be passable before the car gets there, except a lift, which must still stand at the floor
//     where the car drives onto it; a turntable curve must be turned to its joining heading in time, as the car never
//     waits for one.
// It presses that one's colour when the press would be taken, and when no mechanism of the same colour that the
// car meets first would take it too: a colour works every mechanism of that colour, and one the car already relies
// on must not be undone. Mechanisms the car has left behind do not count. When the first one cannot be helped yet,
// it looks further down the road, except past a lift that comes down whatever happens (neOlursaOlsunAsagiIn): any
// motion that ends while the car stands on it sends the car off, so until it stands at its passing floor only its
// own colour is pressed.
//
// It only reads the scene: the car's spline and its stop, each mechanism's colour, passability, whether the car is
// on it, and what a press would do to it.
class MechanismPolicy final : public AutoplayPolicy {
public:
    // Game seconds after a press before that colour is pressed again: long enough for the slowest motion (a bridge
    // or a barrier, 0.6 s) to end, so the policy never presses into a motion, which would be ignored.
    static constexpr double SettleSeconds = 0.65;

    Press Choose(const Scene& scene) override;

    // A mechanism on the road ahead, with what kind it is, cast once.
    struct RoadMechanism {
        const Mechanisms* mechanism = nullptr;
        const LiftMechanism* lift = nullptr;
        const Curve90Mechanism* curve = nullptr;
    };

private:
    // The road ahead, walked from the car's piece only as far as a decision has needed so far. It is walked again
    // from the car only when the car changes road or mechanism, or when components come or go (another level):
    // walking a long road to its end every time, or every frame, was most of the autoplayer's time.
    class Road {
    public:
        // Starts again from the car's piece, with the piece of the mechanism the car has taken (whose road it may
        // not have reached yet) after it.
        void Restart(const VehicleController& car, const Spline* carSpline);
        // The `index`th mechanism ahead, walking further down the road if need be; nullptr past the last.
        const RoadMechanism* At(size_t index);

        const Spline* carSpline = nullptr;
        const Mechanisms* taken = nullptr;
        uint64_t componentsVersion = 0;
        bool read = false;
        // The mechanism whose road the car drives, if any.
        const Mechanisms* underCar = nullptr;

    private:
        // False when the piece was walked already (a level that named one piece twice would loop for ever).
        bool Walk(const LevelComponent* piece);

        std::vector<RoadMechanism> _mechanisms;
        std::unordered_set<const LevelComponent*> _walked;
        // The last piece walked; nullptr once the road has ended.
        const LevelComponent* _last = nullptr;
    };

    bool Settling(Press press) const;
    Road& RoadFor(const Scene& scene, const VehicleController& car, const Spline* carSpline);

    // Game time of the last press of each colour, by Press value.
    std::array<double, 4> _lastPress{-1e9, -1e9, -1e9, -1e9};
    Road _road;
};

}  // namespace rw
