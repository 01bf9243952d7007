#pragma once

#include <string>

#include "platform/json/Json.h"

namespace rw {

class AssetDatabase;
class SceneObject;
struct ValueType;

// Draws one reflected value as Dear ImGui widgets by its type (checkbox, number, text, enum drop-down, vector,
// reference picker, list, record) and edits it in place, as the file would hold it. Answers true when the designer
// changed it (numbers and texts once confirmed with Enter), so the caller hands the value to the model.
class ValueWidgets {
public:
    ValueWidgets(const SceneObject* root, const AssetDatabase& assets) : _root(root), _assets(&assets) {}

    bool Draw(const std::string& label, const ValueType& type, Json& value);

private:
    bool DrawList(const std::string& label, const ValueType& type, Json& value);
    bool DrawReference(const std::string& label, const ValueType& type, Json& value);
    bool DrawNumbers(const std::string& label, Json& value, int count);
    bool DrawPlainJson(const std::string& label, Json& value);

    const SceneObject* _root;
    const AssetDatabase* _assets;
};

}  // namespace rw
