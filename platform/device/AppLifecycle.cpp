/*
 * Turns SDL's background, foreground and terminating events into calls of Handle, which pauses or
 * resumes the sound and commits unsaved data. Install hooks Watch into SDL's event delivery, and
 * Handle gives the same answer when called directly. A commit flushes the key-value store first
 * and then runs the registered handlers in the order they were added. The handler list, its lock
 * and the token counter live in one function-local object, built on first use.
 */
#include "platform/device/AppLifecycle.h"

#include <SDL.h>

#include <mutex>
#include <utility>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/store/KeyValueStore.h"

namespace rw {

namespace {

struct Handlers {
    std::mutex lock;
    std::vector<std::pair<uint64_t, AppLifecycle::Handler>> entries;
    uint64_t nextToken = 1;
    bool installed = false;
};

Handlers& State() {
    static Handlers handlers;
    return handlers;
}

int Watch(void*, SDL_Event* event) {
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
            AppLifecycle::Handle(AppLifecycle::Change::WillEnterBackground);
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            AppLifecycle::Handle(AppLifecycle::Change::DidEnterBackground);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            AppLifecycle::Handle(AppLifecycle::Change::DidEnterForeground);
            break;
        case SDL_APP_TERMINATING:
            AppLifecycle::Handle(AppLifecycle::Change::Terminating);
            break;
        default:
            break;
    }
    // The return value of a watch is ignored; the event goes on to the queue either way.
    return 0;
}

void Commit() {
    KeyValueStore::Current().Flush();
    // The handlers are copied under the lock and run after its release, so one of them may add or
    // remove handlers without locking the same mutex twice. A handler removed during the run is
    // still called from this copy.
    std::vector<AppLifecycle::Handler> handlers;
    {
        std::lock_guard guard(State().lock);
        for (const auto& [token, handler] : State().entries) {
            handlers.push_back(handler);
        }
    }
    for (const AppLifecycle::Handler& handler : handlers) {
        handler();
    }
}

}  // namespace

void AppLifecycle::Install() {
    Handlers& state = State();
    // SDL would call the watch once per registration, so the flag keeps a repeated Install from
    // handling each event twice.
    if (state.installed) {
        return;
    }
    SDL_AddEventWatch(&Watch, nullptr);
    state.installed = true;
}

void AppLifecycle::Uninstall() {
    Handlers& state = State();
    if (!state.installed) {
        return;
    }
    SDL_DelEventWatch(&Watch, nullptr);
    state.installed = false;
}

uint64_t AppLifecycle::AddCommitHandler(Handler handler) {
    Handlers& state = State();
    std::lock_guard guard(state.lock);
    // Tokens count up from 1 and are not reused, so removing with 0 or an old token erases
    // nothing.
    const uint64_t token = state.nextToken++;
    state.entries.emplace_back(token, std::move(handler));
    return token;
}

void AppLifecycle::RemoveCommitHandler(uint64_t token) {
    Handlers& state = State();
    std::lock_guard guard(state.lock);
    std::erase_if(state.entries, [token](const auto& entry) { return entry.first == token; });
}

void AppLifecycle::Handle(Change change) {
    switch (change) {
        case Change::WillEnterBackground:
        case Change::DidEnterBackground:
            AudioOutput::SetPaused(true);
            Commit();
            return;
        case Change::DidEnterForeground:
            AudioOutput::SetPaused(false);
            return;
        case Change::Terminating:
            Commit();
            return;
    }
}

}  // namespace rw
