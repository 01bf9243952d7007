/*
 * Two routines hand control back and forth: Watch runs while there is a network and ends by
 * blocking, and Search, started by the retry button, either puts the no-connection panel back or
 * unblocks and starts Watch again. Whether the game is blocked is read from the canvas being
 * active, not from a flag, so showing or hiding the canvas is what changes the state.
 */
#include "services/InternetAvailabilityCheck.h"

#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/device/Reachability.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Button.h"

namespace rw {

RW_REFLECT(InternetAvailabilityCheck) {
    Field("_canvas", &InternetAvailabilityCheck::_canvas).Heading("Overlay");
    Field("_noInternetConnectionPanel", &InternetAvailabilityCheck::_noInternetConnectionPanel);
    Field("_searchInternetConnectionPanel", &InternetAvailabilityCheck::_searchInternetConnectionPanel);
}

void InternetAvailabilityCheck::Awake() {
    // Without the claim the method leaves before it binds the button or starts a watch.
    if (!ClaimSingleInstance(*this, instance)) {
        return;
    }
    BindRetryButton();
    if (Reachability::IsReachable()) {
        CheckInternetReachability();
    } else {
        Block();
    }
}

void InternetAvailabilityCheck::BindRetryButton() {
    Button* retry =
        _noInternetConnectionPanel ? _noInternetConnectionPanel->GetComponentInChildren<Button>(true) : nullptr;
    if (retry == nullptr) {
        Log::Warning(
            "InternetAvailabilityCheck: _noInternetConnectionPanel has no button; the overlay cannot be left.");
        return;
    }
    retry->onClick.AddListener<&InternetAvailabilityCheck::OnClickCheckButton>(this);
}

void InternetAvailabilityCheck::Update() {
    if (IsBlocking()) {
        StopGame();
    }
}

// Stops time a second time in the frame, because another component's Update may have set the scale
// after this one's ran.
void InternetAvailabilityCheck::LateUpdate() {
    if (IsBlocking()) {
        StopGame();
    }
}

void InternetAvailabilityCheck::OnClickCheckButton() {
    SearchingInternetReachability();
}

void InternetAvailabilityCheck::CheckInternetReachability() {
    StopRoutine(_watch);
    _watch = StartRoutine(Watch());
}

void InternetAvailabilityCheck::SearchingInternetReachability() {
    StartRoutine(Search());
}

void InternetAvailabilityCheck::StopGame() {
    Time::timeScale = 0.0f;
}

void InternetAvailabilityCheck::StartGame() {
    Time::timeScale = 1.0f;
}

void InternetAvailabilityCheck::SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void InternetAvailabilityCheck::Block() {
    SetShown(_canvas, true);
    StopGame();
}

Routine InternetAvailabilityCheck::Watch() {
    while (Reachability::IsReachable()) {
        co_await WaitForSecondsRealtime{WatchSeconds};
    }
    Block();
}

Routine InternetAvailabilityCheck::Search() {
    SetShown(_searchInternetConnectionPanel, true);
    SetShown(_noInternetConnectionPanel, false);
    // The wait must count real time: the scale is 0 during a search, so a wait in game time would
    // not end.
    co_await WaitForSecondsRealtime{SearchSeconds};
    if (!Reachability::IsReachable()) {
        SetShown(_noInternetConnectionPanel, true);
        SetShown(_searchInternetConnectionPanel, false);
        co_return;
    }
    SetShown(_canvas, false);
    SetShown(_searchInternetConnectionPanel, false);
    // The overlay opens on the no-connection panel next time.
    SetShown(_noInternetConnectionPanel, true);
    // The canvas is hidden by now, so Update and LateUpdate no longer put the scale back to 0.
    StartGame();
    CheckInternetReachability();
}

}  // namespace rw
