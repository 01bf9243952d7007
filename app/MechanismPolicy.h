#pragma once

#include <array>

#include "app/AutoplayPolicy.h"

namespace rw {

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

private:
    bool Settling(Press press) const;

    // Game time of the last press of each colour, by Press value.
    std::array<double, 4> _lastPress{-1e9, -1e9, -1e9, -1e9};
};

}  // namespace rw
