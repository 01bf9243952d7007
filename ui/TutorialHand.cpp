/*
 * Decides on each update whether a hand should point at a colour button, and places it there.
 * ButtonToPress holds the whole decision: level number, game state, next mechanism on the road,
 * whether it is passable, and distance. It returns nullptr as soon as one of them fails. Update
 * turns that answer into the hand's visibility and position, and PointsAt asks the same question
 * for callers, so nothing is remembered between frames except whether the hand's object is active.
 */
#include "ui/TutorialHand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/Level.h"
#include "flow/LevelComponent.h"
#include "flow/LevelManager.h"
#include "mechanisms/Mechanisms.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/splines/Spline.h"
#include "platform/splines/SplineFollower.h"
#include "vehicle/VehicleController.h"

namespace rw {

RW_REFLECT(TutorialHand) {
    Field("hand", &TutorialHand::hand).Heading("Hand");
    Field("redButton", &TutorialHand::redButton).Heading("Buttons");
    Field("yellowButton", &TutorialHand::yellowButton);
    Field("blueButton", &TutorialHand::blueButton);
    Field("lastLevel", &TutorialHand::lastLevel).Heading("When").Hint("The last level that shows the hand.");
    Field("showDistance", &TutorialHand::showDistance)
        .Hint("World units between the car and the mechanism from which the hand shows.");
}

namespace {

// Reads the number at the start of the level's ID: "12b" gives 12. An ID that starts with anything
// else, or a number too large for int32_t, leaves -1, which ButtonToPress rejects as below 1.
int32_t CurrentLevelNumber() {
    const Level* level = LevelManager::currentLevel.Get();
    if (level == nullptr) {
        return -1;
    }
    int32_t number = -1;
    const std::string& id = level->levelID;
    std::from_chars(id.data(), id.data() + id.size(), number);
    return number;
}

// The first mechanism on the road from the car's piece on, as the pieces join, that the car has not passed.
const Mechanisms* NextMechanism(const VehicleController& car) {
    const SplineFollower* follower = car.follower();
    const Spline* spline = follower != nullptr ? follower->spline.Get() : nullptr;
    // A mechanism the car has already taken as its current one wins over the walk along the road.
    if (const Mechanisms* taken = car.currentMechanism()) {
        return taken;
    }
    std::vector<const LevelComponent*> walked;
    const LevelComponent* piece = spline != nullptr ? spline->GetComponentInParent<LevelComponent>() : nullptr;
    // The road may join back on itself, so the walk stops at a piece it has already visited;
    // otherwise a loop without mechanisms would never end.
    while (piece != nullptr && std::find(walked.begin(), walked.end(), piece) == walked.end()) {
        if (const auto* mechanism = piece->GetComponent<Mechanisms>()) {
            return mechanism;
        }
        walked.push_back(piece);
        const Spline* next = piece->GetNextSpline();
        piece = next != nullptr ? next->GetComponentInParent<LevelComponent>() : nullptr;
    }
    return nullptr;
}

}  // namespace

// Gives nullptr for a mechanism without a colour, which keeps the hand hidden.
const RectTransform* TutorialHand::ButtonFor(const Mechanisms& mechanism) const {
    switch (mechanism.mechanismColor) {
        case Mechanisms::MechanismColor::Red:
            return redButton.Get();
        case Mechanisms::MechanismColor::Yellow:
            return yellowButton.Get();
        case Mechanisms::MechanismColor::Blue:
            return blueButton.Get();
        case Mechanisms::MechanismColor::None:
            break;
    }
    return nullptr;
}

const RectTransform* TutorialHand::ButtonToPress() const {
    const int32_t level = CurrentLevelNumber();
    if (level < 1 || level > lastLevel) {
        return nullptr;
    }
    Scene* scene = gameObject().scene();
    const auto* game = scene != nullptr ? scene->FindObjectOfType<GameManager>() : nullptr;
    // A missing scene also leaves game null, so past this check scene can be used without another
    // test.
    if (game == nullptr || game->GameState() != GameManager::GameStates::Game) {
        return nullptr;
    }
    const auto* car = scene->FindObjectOfType<VehicleController>();
    const Mechanisms* mechanism = car != nullptr ? NextMechanism(*car) : nullptr;
    if (mechanism == nullptr || mechanism->IsPassable()) {
        return nullptr;
    }
    // This is the straight line between the two positions, not the length of road. With the
    // default showDistance, exactly 45 units still shows the hand.
    const float distance = Vector3::Distance(car->transform().position(), mechanism->transform().position());
    return distance <= showDistance ? ButtonFor(*mechanism) : nullptr;
}

const RectTransform* TutorialHand::PointsAt() const {
    // The decision is made afresh, so a hand that is still active but no longer needed already
    // gives nullptr before the next Update hides it.
    return hand && hand->gameObject().activeSelf() ? ButtonToPress() : nullptr;
}

void TutorialHand::Update() {
    RectTransform* shown = hand.Get();
    if (shown == nullptr) {
        return;
    }
    const RectTransform* button = ButtonToPress();
    // Calls SetActive only when the visibility changes, not on every frame.
    if (shown->gameObject().activeSelf() != (button != nullptr)) {
        shown->gameObject().SetActive(button != nullptr);
    }
    if (button == nullptr) {
        return;
    }
    // The hand and the buttons sit in the same full-panel rectangle, so the button's anchors place the hand too.
    shown->anchorMin = button->anchorMin;
    shown->anchorMax = button->anchorMax;
    // The sine is mapped to 0..1, so bob runs from 0 to 18 and the hand's offset from the button
    // between (70, -40) and (80.8, -54.4). Unscaled time keeps it moving whatever the time scale
    // is.
    const float bob = BobDistance * (0.5f + 0.5f * std::sin(static_cast<float>(Time::unscaledTime) * BobPerSecond));
    shown->anchoredPosition = button->anchoredPosition + Vector2(OffsetX + bob * 0.6f, OffsetY - bob * 0.8f);
}

}  // namespace rw
