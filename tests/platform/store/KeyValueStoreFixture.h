#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "tests/support/LogCapture.h"

namespace rw::test::kvstore {

// A fresh temporary folder for each test, removed afterwards, and the log captured while the test runs.
class KeyValueStoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path StoreFile() const { return folder / "settings.db"; }
    std::unique_ptr<KeyValueStore> OpenStore() const { return KeyValueStore::Open(StoreFile()); }

    std::filesystem::path folder;
    LogCapture log;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// The same bytes on every run, so a failure can be repeated.
std::string RandomBytes(size_t size);
std::filesystem::path WithSuffix(std::filesystem::path file, std::string_view suffix);
// The store files moved aside in the folder, without the journals that travelled with them.
std::vector<std::filesystem::path> MovedAsideFiles(const std::filesystem::path& folder);

// Short enough to read in a failure message even when a value is a few pages of text.
std::string Describe(const KeyValueStore::Value& value);
std::string Describe(const std::map<std::string, KeyValueStore::Value>& entries);

// Writes through the typed setters the game uses; std::monostate deletes.
bool Store(KeyValueStore& store, std::string_view key, const KeyValueStore::Value& value);

}  // namespace rw::test::kvstore
