#pragma once

#include <concepts>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetSource.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/DataAssetFile.h"

namespace rw {

// Loads assets by path relative to its root folder (the game's assets/, a test's folder). Each asset is loaded
// once per type and then shared; an asset that failed is not tried again. Loading may nest (a level loads its road
// pieces, which load their materials); an asset that comes back to itself is refused.
//
// A type T loads through its own `static std::shared_ptr<Asset> LoadAsset(AssetSource&)` when it has one (meshes,
// textures, sounds, prefabs), and otherwise, being a DataAsset, from its JSON file of reflected fields.
class AssetDatabase {
public:
    explicit AssetDatabase(std::filesystem::path root);
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const std::filesystem::path& root() const { return _root; }

    // Reads empty once the database is gone: what a reference that loads later keeps of it.
    using Lifetime = std::weak_ptr<AssetDatabase* const>;
    Lifetime lifetime() { return _self; }

    // The asset, or nullptr when it cannot be loaded. Why goes to `error` when given (the caller reports it with
    // its own context), otherwise to the log as one line naming the path.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path, std::string* error = nullptr) {
        static_assert(std::is_base_of_v<Asset, T>, "AssetDatabase::Load<T>: T must derive from Asset");
        return std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), path, &LoadAs<T>, error, true));
    }
    // A fresh copy of its own, read from the file and kept by nobody else: the editor changes and saves it.
    template <class T>
    std::shared_ptr<T> LoadUnshared(std::string_view path, std::string* error = nullptr) {
        static_assert(std::is_base_of_v<Asset, T>, "AssetDatabase::LoadUnshared<T>: T must derive from Asset");
        return std::const_pointer_cast<T>(
            std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), path, &LoadAs<T>, error, false)));
    }

    // Assets loading assets (a level, its pieces, their prefabs, their materials) may go this deep and no deeper.
    static constexpr size_t MaxNestedLoads = 32;

    // Serves the asset path `path` from `file`, a file anywhere on disk: a level being tried from the editor, a
    // test's own level. Its references still lead into the root. Replaces what the path held before; false (and
    // nothing mounted) for a path that leaves the root.
    bool Mount(std::string_view path, std::filesystem::path file);

    // The file an asset path is read from: the mounted one, else the one under the root.
    std::filesystem::path FileOf(std::string_view normalPath) const;

    // How many times a file was actually read: loading the same asset twice reads it once.
    size_t fileLoads() const { return _fileLoads; }
    // "materials/Cars_Red.json" for "./materials//Cars_Red.json"; nullopt for paths that leave the root.
    static std::optional<std::string> NormalizePath(std::string_view path);

private:
    using Loader = std::shared_ptr<Asset> (*)(AssetSource& source);
    using Key = std::pair<std::type_index, std::string>;
    // By hash: ordering keys compared type names letter by letter, a sixth of the main scene's load.
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept {
            return std::hash<std::type_index>()(key.first) ^ (std::hash<std::string>()(key.second) * 31u);
        }
    };

    struct Entry {
        std::shared_ptr<const Asset> asset;
        std::string failure;
    };

    template <class T>
    static std::shared_ptr<Asset> LoadAs(AssetSource& source) {
        if constexpr (requires {
                          { T::LoadAsset(source) } -> std::convertible_to<std::shared_ptr<Asset>>;
                      }) {
            return T::LoadAsset(source);
        } else {
            static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>,
                          "an asset type needs a static LoadAsset(AssetSource&) or must be a DataAsset");
            auto asset = std::make_shared<T>();
            if (!DataAssetFile::Read(source, std::type_index(typeid(T)), static_cast<void*>(asset.get()))) {
                return nullptr;
            }
            return asset;
        }
    }

    std::shared_ptr<const Asset> LoadErased(std::type_index type, std::string_view path, Loader loader,
                                            std::string* error, bool shared);
    std::shared_ptr<const Asset> Refuse(std::string_view path, std::string reason, std::string* error) const;

    std::filesystem::path _root;
    std::shared_ptr<AssetDatabase* const> _self;
    std::unordered_map<Key, Entry, KeyHash> _cache;
    std::map<std::string, std::filesystem::path, std::less<>> _mounts;
    std::vector<Key> _loading;
    size_t _fileLoads = 0;
};

}  // namespace rw
