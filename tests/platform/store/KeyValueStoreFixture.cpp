/*
 * Gives each store test a temporary folder of its own, removed afterwards, with helpers to plant
 * files, read them back, list those moved aside and put values into words. The byte helpers go
 * past the store, so tests can compare exactly what is on disk.
 */
#include "tests/platform/store/KeyValueStoreFixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace rw::test::kvstore {

namespace fs = std::filesystem;
using Value = KeyValueStore::Value;
using Entries = std::map<std::string, Value>;

void KeyValueStoreFixture::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "roadwright-store-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
}

void KeyValueStoreFixture::TearDown() {
    std::error_code error;
    // With an error code given, a failed removal is reported there and does not throw out of the
    // teardown.
    fs::remove_all(folder, error);
}

namespace {

bool IsJournal(const std::string& name) {
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(size_t size) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

fs::path WithSuffix(fs::path file, std::string_view suffix) {
    file += suffix;
    return file;
}

std::vector<fs::path> MovedAsideFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A store moved with its log leaves two files with this prefix; only the database is
        // listed. The order of the list is whatever the directory gives.
        if (name.starts_with("settings.db.corrupt-") && !IsJournal(name)) {
            files.push_back(entry.path());
        }
    }
    return files;
}

std::string Describe(const Value& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return "int " + std::to_string(*number);
    }
    if (const float* number = std::get_if<float>(&value)) {
        std::ostringstream text;
        // Nine significant digits tell any two floats apart; 0.1f prints as 0.100000001.
        text.precision(9);
        text << "float " << *number;
        return text.str();
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        // The full size is given, but at most 24 bytes of text, to keep failure messages short.
        return "string of " + std::to_string(text->size()) + " bytes \"" + text->substr(0, 24) + "\"";
    }
    return "nothing";
}

std::string Describe(const Entries& entries) {
    std::string text;
    for (const auto& [key, value] : entries) {
        text += "  " + key + ": " + Describe(value) + "\n";
    }
    return text.empty() ? "  (empty)\n" : text;
}

bool Store(KeyValueStore& store, std::string_view key, const Value& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return store.SetInt(key, *number);
    }
    if (const float* number = std::get_if<float>(&value)) {
        return store.SetFloat(key, *number);
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return store.SetString(key, *text);
    }
    // A value of none of the three types stands for absence, so storing it removes the key.
    return store.DeleteKey(key);
}

}  // namespace rw::test::kvstore
