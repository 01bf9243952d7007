#pragma once

#include "platform/reflect/ReadContext.h"

namespace rw {

// Reading a file that may refer to other assets: references load through the database.
class AssetReadContext : public ReadContext {
public:
    AssetReadContext(std::string file, AssetDatabase& database) : ReadContext(std::move(file)), _database(&database) {}

    AssetDatabase* assets() override { return _database; }

private:
    AssetDatabase* _database;
};

}  // namespace rw
