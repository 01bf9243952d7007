#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rw {

// The game is played only while the device reports a network. The gate asks for reachability every five seconds of
// real time; when there is none it shows its overlay and stops game time, and the overlay's retry button searches
// for two seconds before it looks again. A search that finds the network hides the overlay, lets game time run and
// watches again. The gate never retries by itself, keeps no count and logs nothing; progress is never touched.
//
// While the overlay is up the gate holds the time scale at 0 every frame, so a level placed meanwhile (the first
// one, at launch) cannot set game time running behind it.
class InternetAvailabilityCheck : public Component {
public:
    static inline Ref<InternetAvailabilityCheck> instance;

    // The overlay holding both panels; hidden while the game runs.
    Ref<SceneObject> _canvas;
    // Says there is no connection; its button is the retry button.
    Ref<SceneObject> _noInternetConnectionPanel;
    // Shown while a retry searches.
    Ref<SceneObject> _searchInternetConnectionPanel;

    static constexpr float WatchSeconds = 5.0f;
    static constexpr float SearchSeconds = 2.0f;

    // The retry button's handler.
    void OnClickCheckButton();
    // Starts watching (a watch already running stops: one is enough).
    void CheckInternetReachability();
    // Starts a search.
    void SearchingInternetReachability();
    void StopGame();
    void StartGame();

    // The overlay is up (blocked or searching).
    bool IsBlocking() const { return _canvas && _canvas->activeSelf(); }

protected:
    // Binds the retry button at once: the overlay may be up before the first frame.
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    Routine Watch();
    Routine Search();
    void Block();
    void BindRetryButton();
    static void SetShown(const Ref<SceneObject>& object, bool shown);

    RoutineId _watch = 0;
};

}  // namespace rw
