/*
 * Reads one asset file into bytes or parsed JSON for a loader. ReadJson builds on ReadBytes, and
 * both give nullopt after recording a reason through Fail, which the caller can then read from the
 * source.
 */
#include "platform/assets/AssetSource.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace rw {

std::string AssetSource::Extension() const {
    std::string extension = _file.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::optional<std::vector<uint8_t>> AssetSource::ReadBytes() {
    std::error_code error;
    if (std::filesystem::is_directory(_file, error)) {
        Fail("it is a folder, not a file");
        return std::nullopt;
    }
    const uintmax_t size = std::filesystem::file_size(_file, error);
    // An error while asking for the size is not reported here; the open below then decides whether
    // the file can be read. A file of exactly MaxFileBytes is accepted.
    if (!error && size > MaxFileBytes) {
        Fail("the file has " + std::to_string(size) + " bytes, more than the " + std::to_string(MaxFileBytes) +
             " an asset file may have");
        return std::nullopt;
    }
    std::ifstream stream(_file, std::ios::binary);
    if (!stream) {
        Fail("the file does not exist or cannot be read");
        return std::nullopt;
    }
    // In one read of the file's size: taking it a character at a time was an eighth of the game's start.
    std::vector<uint8_t> bytes;
    stream.seekg(0, std::ios::end);
    const std::streamoff length = stream.tellg();
    stream.seekg(0, std::ios::beg);
    if (length > 0) {
        bytes.resize(static_cast<size_t>(length));
        stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length));
        // Trims the buffer to what was really read, in case the file shrank after its length was
        // taken; otherwise zero bytes would trail the data.
        bytes.resize(static_cast<size_t>(stream.gcount()));
    } else if (length < 0) {
        // A negative length means the position could not be told. These iterators read the
        // stream's buffer directly, so the fail state left by tellg does not stop them.
        bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    // Tests bad rather than fail, because a short read sets only the end and fail bits and its
    // bytes are still returned.
    if (stream.bad()) {
        Fail("reading the file failed");
        return std::nullopt;
    }
    return bytes;
}

std::optional<Json> AssetSource::ReadJson() {
    std::optional<std::vector<uint8_t>> bytes = ReadBytes();
    if (!bytes) {
        return std::nullopt;
    }
    std::string error;
    std::optional<Json> json =
        ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    if (!json) {
        Fail("not valid JSON (" + error + ")");
    }
    return json;
}

void AssetSource::Fail(std::string reason) {
    // The first reason wins, so a later, more general failure cannot hide the cause.
    if (_failure.empty()) {
        _failure = std::move(reason);
    }
}

}  // namespace rw
