#pragma once

#include <cstdint>
#include <functional>

namespace rw {

// What the game does when the system sends it to the background or is about to end it: the sound pauses (and
// comes back in the foreground) and everything unsaved is committed (the settings store, and whatever else
// registered a handler, such as the analytics file). A phone may give no time after those events, so a windowed
// run hears them through an SDL event watch, as they are sent, not when the queue is next pumped; on such a system
// the watch may run on another thread than the game's.
class AppLifecycle {
public:
    enum class Change : int32_t {
        WillEnterBackground = 0,
        DidEnterBackground = 1,
        DidEnterForeground = 2,
        Terminating = 3
    };
    using Handler = std::function<void()>;

    AppLifecycle() = delete;

    // Adds the SDL event watch (SDL's events must be running: after the window opened). Safe to call again.
    static void Install();
    static void Uninstall();

    // Also run on every background and terminating change, after the store is committed. Returns a token.
    static uint64_t AddCommitHandler(Handler handler);
    static void RemoveCommitHandler(uint64_t token);

    // What the watch does for each change; public so the game's answer can be checked without a phone.
    static void Handle(Change change);
};

}  // namespace rw
