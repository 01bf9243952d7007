#pragma once

#include <string>

namespace rw {

// Base of everything the asset database loads. An asset is read-only at run time and shared by all its users
// (std::shared_ptr<const T>); code that needs to change one makes its own copy.
class Asset {
public:
    virtual ~Asset() = default;

    // The file name without folder and extension ("Cars_Red"); set by the database, or by code that makes one.
    std::string name;
    // The path it was loaded from, relative to the assets folder ("materials/Cars_Red.json"); empty when made in
    // code.
    std::string path;

    // The kind in words: "Material", "Mesh", a data asset's type name.
    virtual std::string KindName() const = 0;
    // The name and the kind in parentheses: "Cars_Red (Material)". The paint code cuts it at the first space.
    std::string ToString() const;

protected:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;
};

}  // namespace rw
