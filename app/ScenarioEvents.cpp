/*
 * Keeps the list of event names a scenario may wait for, and checks names against it. IsKnown
 * wants an exact match, capitals included, while Closest measures the edit distance to each entry
 * and offers the nearest as a suggestion.
 */
#include "app/ScenarioEvents.h"

#include <algorithm>

namespace rw {

namespace {

// How many single-letter edits turn one name into the other.
size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough: after round i, row[j] is the distance from the
    // first i letters of `a` to the first j of `b`. It starts as the row for no letters, where j
    // insertions are needed.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value one column to the left, which the loop is about to
        // overwrite.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // The cheapest of dropping a letter of `a`, adding one of `b`, and matching or
            // replacing. For "ab" and "ac" the row goes 0 1 2, then 1 0 1, then 2 1 1: distance 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

const std::vector<std::string_view>& ScenarioEvents::Names() {
    // Every event declared in the game and the engine; a test holds this list to the declarations.
    static const std::vector<std::string_view> names{
        "AdManager.OnRewardGranted",          "GameManager.OnGameStateChanged",
        "GamePanel.OnBlueButtonClicked",      "GamePanel.OnPauseClicked",
        "GamePanel.OnRedButtonClicked",       "GamePanel.OnYellowButtonClicked",
        "LevelManager.OnAllLevelsComplete",   "LevelManager.OnKeyCountReached",
        "LevelManager.OnLevelComplete",       "LevelManager.OnLevelFail",
        "LevelManager.OnLevelPreStart",       "LevelManager.OnLevelRestart",
        "LevelManager.OnLevelStart",          "Mechanisms.OnMechanismStateChanged",
        "MenuPanel.OnNoAdsButtonClicked",     "MenuPanel.OnSettingsButtonClicked",
        "MenuPanel.OnShopButtonClicked",      "PausePanel.OnContinueClicked",
        "PausePanel.OnRestartClicked",        "PositionTrigger.OnPassed",
        "RaceStartLight.OnYellowLight",       "ShopPopup.OnRenkSatinAlindi",
        "ShopPopup.OnShopCloseButtonClicked", "ShopPopup.OnVehicleSelected",
        "SpinnerPopup.OnRandomVehicleUsed",   "SpinnerPopup.OnSpinnerRewardGranted",
        "SplineFollower.OnEndReached",        "VehicleController.OnCoinCollected",
        "VehicleController.OnKeyCollected",
    };
    return names;
}

bool ScenarioEvents::IsKnown(std::string_view name) {
    const std::vector<std::string_view>& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// "LevelManager.OnLevelFial" is 2 edits from "LevelManager.OnLevelFail", as two swapped letters
// count as two replacements, so that name is offered.
std::optional<std::string_view> ScenarioEvents::Closest(std::string_view name) {
    std::optional<std::string_view> closest;
    size_t best = 0;
    for (std::string_view known : Names()) {
        const size_t distance = EditDistance(name, known);
        // The first name is taken whatever its distance; later ones must be strictly nearer, so a
        // tie keeps the earlier entry.
        if (!closest || distance < best) {
            closest = known;
            best = distance;
        }
    }
    // A slip of a few letters, not another event altogether.
    if (!closest || best > 3) {
        return std::nullopt;
    }
    return closest;
}

}  // namespace rw
