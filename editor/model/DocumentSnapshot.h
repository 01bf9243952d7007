#pragma once

#include "editor/model/DocumentContent.h"
#include "platform/json/Json.h"

namespace rw {

class AssetDatabase;

// A document's content as it stood at one moment, kept apart from the live content: what undo and redo go back
// to. A template is kept as a copy of its tree with its placements; a data asset as its fields.
class DocumentSnapshot {
public:
    static DocumentSnapshot Take(const DocumentContent& content);
    // A fresh copy of what was taken, to become the document's content; the snapshot stays usable.
    DocumentContent Restore(AssetDatabase& assets) const;

private:
    DocumentContent _content;
    Json _assetFields;
};

}  // namespace rw
