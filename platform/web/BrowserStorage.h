#pragma once

namespace rw {

// The data folder of a browser build lives in memory (emscripten's file system), mirrored into the page's
// IndexedDB. The page loads the mirror before the game starts; every write the game makes to the settings store or
// the analytics lines asks for a copy back, so a reload or a closed tab keeps each of them once its copy is done.
class BrowserStorage {
public:
    BrowserStorage() = delete;

    // The folder the page mounts over IndexedDB.
    static constexpr const char* DataFolder = "/data";

    // Copies the data folder into IndexedDB; a request while a copy runs makes one more copy after it.
    static void Persist();
    // From now on every write to the current settings store and every analytics line is persisted.
    static void PersistEveryWrite();
};

}  // namespace rw
