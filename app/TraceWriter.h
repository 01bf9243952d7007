#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/EventWatch.h"
#include "platform/json/Json.h"

namespace rw {

class KeyValueStore;
class Scene;

// Writes the trace of a run: one JSON line per thing that happened, each with the frame it happened in (0 for
// the boot, before the first frame), and the `end` record that sums up where the run stopped.
//
// While it lives it records every class-wide event raised (`event`, with `arg` when the event carries one), every
// change of game state (`state`, taken from the GameManager.OnGameStateChanged raise), every log line (`log`),
// every write to the store it was given (`store`), everything the ad network does (`ad`, heard through
// AdActivity), every analytics event sent (`analytics`, heard from the analytics sink) and, checked after each
// frame, every change of the time scale (`timeScale`).
class TraceWriter {
public:
    using LineSink = std::function<void(const std::string& line)>;

    // Lines go to `sink` without their newline. The writer watches `store` until it is destroyed.
    TraceWriter(LineSink sink, KeyValueStore& store);
    // A writer to a file (replaced if it exists); nothing, with why in `error`, when it cannot be created.
    static std::unique_ptr<TraceWriter> OpenFile(const std::filesystem::path& file, KeyValueStore& store,
                                                 std::string& error);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // One `analytics` record per event name; the writer hears the analytics sink itself.
    void Analytics(std::string_view eventName);
    // After a frame: a `timeScale` record when the time scale differs from the one last recorded (1 at the start).
    void AfterFrame();
    // The last line. Call it once, after the last frame.
    void End(const Scene& scene);

    // The `end` record's body, also what tests compare: frame, timeScale, state, panels, store, car (only when
    // the scene has a car on a spline) and texts.
    static Json EndRecord(const Scene& scene, const KeyValueStore& store);

private:
    void Write(Json record);
    // One `ad` record: `kind` is banner, interstitial, rewarded or rewarded-interstitial; `what` is load, loaded,
    // failed, show, impression, close or failed-to-open.
    void Ad(std::string_view kind, std::string_view what);
    void OnEvent(std::string_view eventName, const std::optional<std::string>& arg);
    static Json StartRecord();

    LineSink _sink;
    KeyValueStore& _store;
    std::unique_ptr<std::ofstream> _file;
    uint64_t _logToken = 0;
    uint64_t _storeToken = 0;
    uint64_t _adToken = 0;
    uint64_t _analyticsToken = 0;
    float _timeScale = 1.0f;
    std::unique_ptr<ScopedEventWatch> _events;
};

}  // namespace rw
