#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rw {

// Reports the player's progress to analytics: one event when a level starts, one when it is completed and one
// when it is failed, each named after the saved level number ("LevelStart_001"). It sends nothing else.
//
// The main scene puts it before the save store, so on a completion it reports the level just completed, before
// the store moves the saved level on.
class FirebaseManager : public Component {
public:
    static inline Ref<FirebaseManager> Instance;

    void EventLevelStart();
    void EventLevelComplete();
    void EventLevelFail();
    // The saved level padded to three digits ("009", "042", "120"), read afresh on each call; "001" with nothing
    // saved.
    std::string GetLevelString() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Send(const char* prefix) const;
};

}  // namespace rw
