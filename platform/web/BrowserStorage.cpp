#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include "platform/analytics/Analytics.h"
#include "platform/store/KeyValueStore.h"

namespace rw {

namespace {

// The page owns the copying (platform/web/page.js): it knows when IndexedDB has taken a copy.
EM_JS(void, PersistDataFolder, (), {
    if (Module.roadwrightPersist) {
        Module.roadwrightPersist();
    }
});

}  // namespace

void BrowserStorage::Persist() {
    PersistDataFolder();
}

void BrowserStorage::PersistEveryWrite() {
    KeyValueStore::Current().AddWriteObserver([](std::string_view, const KeyValueStore::Value&) { Persist(); });
    Analytics::AddObserver([](std::string_view) { Persist(); });
}

}  // namespace rw
