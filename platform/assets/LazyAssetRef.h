#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetRef.h"
#include "platform/reflect/JsonValue.h"
#include "platform/reflect/ValueTraits.h"

namespace rw {

// Where a reference read for later came from and how its load ended. Kept out of the template so the loading and
// the report are written once.
struct LazyAssetLoad {
    using Load = std::shared_ptr<const Asset> (*)(AssetDatabase& database, const std::string& path, std::string* why);

    AssetDatabase::Lifetime database;
    // "levels/Levels.json: /listLevel/7": the file and the place the reference was read at, for the report.
    std::string place;
    bool resolved = false;
    std::shared_ptr<const Asset> asset;

    // Loads the asset the first time; a failure (or a database that is gone) is reported once, in the words the
    // reading of the file would have used, and the reference stays empty.
    void Resolve(const std::string& path, Load load);
};

// A field's handle to a shared, read-only asset that is loaded when it is first asked for, not when the file
// holding it is read: a catalogue of fifty level templates costs only the level that is placed. It answers as an
// AssetRef does, keeps its path whether or not the asset loads, and writes the same JSON.
template <class T>
class LazyAssetRef {
public:
    LazyAssetRef() = default;
    // An asset made in code or loaded already.
    LazyAssetRef(std::shared_ptr<const T> asset) : LazyAssetRef(AssetRef<T>(std::move(asset))) {}
    LazyAssetRef(const AssetRef<T>& loaded) : _path(loaded.path()), _asset(loaded.shared()) {}
    // Loads `path` from `database` at the first question; `place` names where it was read, for the report.
    LazyAssetRef(std::string path, AssetDatabase& database, std::string place)
        : _path(std::move(path)),
          _load(std::make_shared<LazyAssetLoad>(LazyAssetLoad{database.lifetime(), std::move(place), false, nullptr})) {
    }

    const T* Get() const { return shared().get(); }
    const T* operator->() const { return Get(); }
    const T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const std::shared_ptr<const T>& shared() const {
        if (_load && !_asset) {
            _load->Resolve(_path, &LoadTyped);
            _asset = std::static_pointer_cast<const T>(_load->asset);
        }
        return _asset;
    }

    // Relative to the assets folder; empty when the reference is unset.
    const std::string& path() const { return _path; }
    // Asked for already (or never to be loaded): Get() reads no file.
    bool resolved() const { return !_load || _load->resolved; }

    // Copies of one reference are equal whether or not each has asked for its asset yet.
    friend bool operator==(const LazyAssetRef& a, const LazyAssetRef& b) {
        return a._path == b._path && a._load == b._load && (a._load != nullptr || a._asset == b._asset);
    }

private:
    static std::shared_ptr<const Asset> LoadTyped(AssetDatabase& database, const std::string& path, std::string* why) {
        return database.Load<T>(path, why);
    }

    std::string _path;
    // Shared by the copies, so the file is asked for once whichever copy asks first.
    std::shared_ptr<LazyAssetLoad> _load;
    mutable std::shared_ptr<const T> _asset;
};

template <class T>
struct ValueTraits<LazyAssetRef<T>> : PlainValueTraits<LazyAssetRef<T>> {
    static const ValueType& Type() { return ValueTraits<AssetRef<T>>::Type(); }
    static Json ToJson(const LazyAssetRef<T>& value, WriteContext&) { return AssetRefValues::Write(value.path()); }
    static void FromJson(const Json& json, LazyAssetRef<T>& value, ReadContext& context) {
        std::optional<std::string> path = AssetRefValues::ReadPath(json, context);
        if (!path) {
            return;
        }
        if (path->empty()) {
            value = LazyAssetRef<T>();
            return;
        }
        AssetDatabase* database = context.assets();
        if (database == nullptr) {
            AssetRefValues::ReportFailure(context, *path, "asset references cannot be read here");
            value = LazyAssetRef<T>(AssetRef<T>(*path, nullptr));
            return;
        }
        value = LazyAssetRef<T>(*path, *database, context.file() + ": " + context.Pointer());
    }
};

}  // namespace rw
