/*
 * Resolves asset paths, runs the loader for the requested type and caches the outcome. A load
 * normalizes the path, looks in the cache, refuses loops and excessive nesting, and only then
 * calls the loader, which may come back here for other assets. The stack of loads in progress is
 * what reveals a loop. Failures are cached too, with their reason.
 */
#include "platform/assets/AssetDatabase.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace rw {

AssetDatabase::AssetDatabase(std::filesystem::path root)
    : _root(std::move(root)), _self(std::make_shared<AssetDatabase* const>(this)) {}

std::optional<std::string> AssetDatabase::NormalizePath(std::string_view path) {
    const std::filesystem::path given{std::string(path)};
    if (path.empty() || given.is_absolute() || given.has_root_name()) {
        return std::nullopt;
    }
    // Normalizing is purely textual: "a/../b.json" becomes "b.json", while "a/../../b.json"
    // becomes "../b.json" and is refused below, as is a folder path ending in a slash.
    std::string normal = given.lexically_normal().generic_string();
    if (normal.empty() || normal == "." || normal == ".." || normal.starts_with("../") || normal.ends_with("/")) {
        return std::nullopt;
    }
    return normal;
}

bool AssetDatabase::Mount(std::string_view path, std::filesystem::path file) {
    const std::optional<std::string> normal = NormalizePath(path);
    if (!normal) {
        return false;
    }
    _mounts[*normal] = std::move(file);
    // Whatever the path held is stale now.
    std::erase_if(_cache, [&normal](const auto& entry) { return entry.first.second == *normal; });
    return true;
}

std::filesystem::path AssetDatabase::FileOf(std::string_view normalPath) const {
    const auto mounted = _mounts.find(normalPath);
    return mounted != _mounts.end() ? mounted->second : _root / std::string(normalPath);
}

std::shared_ptr<const Asset> AssetDatabase::Refuse(std::string_view path, std::string reason,
                                                   std::string* error) const {
    if (error != nullptr) {
        *error = std::move(reason);
    } else {
        Log::Error(std::string(path) + ": " + reason);
    }
    return nullptr;
}

std::shared_ptr<const Asset> AssetDatabase::LoadErased(std::type_index type, std::string_view path, Loader loader,
                                                       std::string* error, bool shared) {
    std::optional<std::string> normal = NormalizePath(path);
    if (!normal) {
        return Refuse(path, "not a path inside the assets folder", error);
    }
    Key key{type, *normal};
    // An unshared load skips the cache but still passes the loop and depth checks. An entry
    // without an asset is a remembered failure.
    if (auto cached = _cache.find(key); shared && cached != _cache.end()) {
        if (!cached->second.asset) {
            return Refuse(*normal, cached->second.failure, error);
        }
        return cached->second.asset;
    }
    // The key includes the type, so the same path loading as another type is no loop. With A
    // loading B and B asking for A again, the message reads "A -> B -> A".
    if (auto loop = std::find(_loading.begin(), _loading.end(), key); loop != _loading.end()) {
        std::string chain;
        for (auto it = loop; it != _loading.end(); ++it) {
            chain += it->second + " -> ";
        }
        return Refuse(*normal, "it includes itself (" + chain + *normal + ")", error);
    }

    if (_loading.size() >= MaxNestedLoads) {
        return Refuse(*normal,
                      "assets load assets here " + std::to_string(_loading.size()) + " deep, the most there may be (" +
                          _loading.front().second + " -> ... -> " + _loading.back().second + " -> " + *normal + ")",
                      error);
    }
    // Pushed before the loader runs so that nested loads can see this one, and popped before
    // either outcome is handled.
    _loading.push_back(key);
    ++_fileLoads;
    AssetSource source(*this, *normal, FileOf(*normal));
    std::shared_ptr<Asset> loaded = loader(source);
    _loading.pop_back();

    if (!loaded) {
        std::string failure = source.failed() ? source.failure() : std::string("it could not be loaded");
        if (shared) {
            // Looked up afresh, since nested loads may have changed the cache in the meantime.
            _cache[key].failure = failure;
        }
        return Refuse(*normal, std::move(failure), error);
    }
    // Set after the loader returns, so these replace any name or path it gave the asset.
    loaded->path = *normal;
    loaded->name = std::filesystem::path(*normal).stem().string();
    if (shared) {
        _cache[key].asset = loaded;
    }
    return loaded;
}

}  // namespace rw
