/*
 * Sets editor metadata and the saved flag on a field already registered with its type. Calls find
 * it by index and return the builder, so they chain.
 */
#include "platform/reflect/FieldBuilder.h"

#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/TypeInfo.h"

namespace rw {

FieldInfo& FieldBuilder::Field() {
    return _type->FieldAt(_index);
}

FieldBuilder& FieldBuilder::Heading(std::string text) {
    Field()._heading = std::move(text);
    return *this;
}

FieldBuilder& FieldBuilder::Hint(std::string text) {
    Field()._hint = std::move(text);
    return *this;
}

FieldBuilder& FieldBuilder::Hidden() {
    Field()._visible = false;
    return *this;
}

FieldBuilder& FieldBuilder::NotSaved() {
    Field()._saved = false;
    return *this;
}

}  // namespace rw
