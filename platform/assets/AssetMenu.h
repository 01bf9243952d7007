#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/reflect/TypeBuilder.h"

namespace rw {

// The editor's asset-creation menu: which data assets designers can make, under what label, with what file name
// by default, in what order.
class AssetMenu {
public:
    struct Entry {
        std::string label;
        std::string defaultFileName;
        int32_t order = 0;
        std::type_index type = std::type_index(typeid(void));
        // A fresh asset with every field at its default, for the editor to fill and save.
        std::shared_ptr<DataAsset> (*create)() = nullptr;

        // The registered name of the type, as its files write it.
        std::string TypeName() const;
    };

    static void Register(Entry entry);
    // By order, then label.
    static std::vector<Entry> Entries();
};

template <class T>
struct AssetMenuRegistration {
    AssetMenuRegistration(std::string label, std::string defaultFileName, int32_t order) {
        static_assert(std::is_base_of_v<DataAsset, T>, "RW_ASSET_MENU: T must be a DataAsset");
        AssetMenu::Register({std::move(label), std::move(defaultFileName), order, std::type_index(typeid(T)),
                             []() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); }});
    }
};

}  // namespace rw

// Next to a data asset's RW_REFLECT: RW_ASSET_MENU(Vehicles, "Vehicles", "Vehicles", 3);
#define RW_ASSET_MENU(T, LABEL, DEFAULT_FILE_NAME, ORDER)                                                           \
    namespace {                                                                                                     \
    const ::rw::AssetMenuRegistration<T> RW_REFLECT_CONCAT(rwAssetMenu, __LINE__){LABEL, DEFAULT_FILE_NAME, ORDER}; \
    }                                                                                                               \
    static_assert(true, "")
