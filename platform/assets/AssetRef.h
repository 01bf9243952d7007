#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/reflect/JsonValue.h"
#include "platform/reflect/ValueTraits.h"

namespace rw {

// A field's handle to a shared, read-only asset. It keeps the path it was given even when the asset could not be
// loaded, so saving a file never drops a reference the designer made.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, std::shared_ptr<const T> asset)
        : _path(SharedPath(std::move(path))), _asset(std::move(asset)) {}
    // An asset made in code or loaded elsewhere; the path is the asset's own.
    AssetRef(std::shared_ptr<const T> asset)
        : _path(SharedPath(asset ? asset->path : std::string())), _asset(std::move(asset)) {}

    const T* Get() const { return _asset.get(); }
    const T* operator->() const { return _asset.get(); }
    const T& operator*() const { return *_asset; }
    explicit operator bool() const { return _asset != nullptr; }
    const std::shared_ptr<const T>& shared() const { return _asset; }

    // Relative to the assets folder; empty when the reference is unset.
    const std::string& path() const { return _path ? *_path : EmptyPath(); }

    friend bool operator==(const AssetRef& a, const AssetRef& b) {
        return a.path() == b.path() && a._asset == b._asset;
    }

private:
    // Shared between copies: a level copies thousands of renderers, each naming its mesh and material, and a path
    // too long to sit inside a string was a heap allocation per copy.
    static std::shared_ptr<const std::string> SharedPath(std::string path) {
        return path.empty() ? nullptr : std::make_shared<const std::string>(std::move(path));
    }
    static const std::string& EmptyPath() {
        static const std::string empty;
        return empty;
    }

    std::shared_ptr<const std::string> _path;
    std::shared_ptr<const T> _asset;
};

// Written {"asset": "materials/Cars_Red.json"}; null when unset.
struct AssetRefValues {
    // The path of a well-formed reference, "" for null; nullopt (reported) otherwise.
    static std::optional<std::string> ReadPath(const Json& json, ReadContext& context);
    static Json Write(const std::string& path);
    static void ReportFailure(ReadContext& context, const std::string& path, const std::string& why);
    // "cannot load 'materials/Gone.json': the file does not exist": what the report says after the place.
    static std::string FailureText(const std::string& path, const std::string& why);
};

template <class T>
struct ValueTraits<AssetRef<T>> : PlainValueTraits<AssetRef<T>> {
    static const ValueType& Type() {
        static const ValueType type(ValueType::Kind::AssetRef, typeid(T));
        return type;
    }
    static Json ToJson(const AssetRef<T>& value, WriteContext&) { return AssetRefValues::Write(value.path()); }
    static void FromJson(const Json& json, AssetRef<T>& value, ReadContext& context) {
        std::optional<std::string> path = AssetRefValues::ReadPath(json, context);
        if (!path) {
            return;
        }
        if (path->empty()) {
            value = AssetRef<T>();
            return;
        }
        std::shared_ptr<const T> asset;
        std::string why = "asset references cannot be read here";
        if (AssetDatabase* database = context.assets()) {
            asset = database->template Load<T>(*path, &why);
        }
        if (!asset) {
            AssetRefValues::ReportFailure(context, *path, why);
        }
        value = AssetRef<T>(*path, std::move(asset));
    }
};

}  // namespace rw
