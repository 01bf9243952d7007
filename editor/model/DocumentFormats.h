#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "editor/model/DocumentFormat.h"

namespace rw {

// The formats the editor knows, asked in order which one reads a file.
class DocumentFormats {
public:
    // The prefab and the data asset formats.
    DocumentFormats();

    // Asked before the others: a format added later wins over the built-in ones for the files it reads.
    void Add(std::unique_ptr<DocumentFormat> format);
    // nullptr when no format reads the file.
    const DocumentFormat* ForFile(const std::filesystem::path& file) const;
    const DocumentFormat& prefab() const { return *_prefab; }
    const DocumentFormat& dataAsset() const { return *_dataAsset; }

private:
    std::vector<std::unique_ptr<DocumentFormat>> _added;
    std::unique_ptr<DocumentFormat> _prefab;
    std::unique_ptr<DocumentFormat> _dataAsset;
};

}  // namespace rw
