#pragma once

#include <cstddef>
#include <string>

namespace rw {

class FieldInfo;
class TypeInfo;

// Returned by TypeBuilder::Field and ::Property to add the editor's metadata:
//     Field("rotateButton", &Curve90Mechanism::rotateButton).Heading("Derived Class").Hint("Click to rotate 90
//     degree.");
class FieldBuilder {
public:
    FieldBuilder(TypeInfo& type, size_t index) : _type(&type), _index(index) {}

    // Drawn above the field in the inspector, starting a group ("Managers", "Base Class").
    FieldBuilder& Heading(std::string text);
    // Shown when the pointer rests on the field.
    FieldBuilder& Hint(std::string text);
    // Not shown in the inspector (still saved).
    FieldBuilder& Hidden();
    // Run-time state: not saved, not copied on instantiation; still shown and dumped in traces.
    FieldBuilder& NotSaved();

private:
    FieldInfo& Field();

    TypeInfo* _type;
    size_t _index;
};

}  // namespace rw
