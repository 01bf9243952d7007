/*
 * Turns a label's text into styled runs. BaseStyle collects the label's own fields, and Runs
 * either wraps the whole text in one run of that style or hands both to RichText::Parse.
 */
#include "platform/ui/Label.h"

#include "platform/core/EnumNames.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Label) {
    Base<Graphic>();
    Field("text", &Label::text);
    Field("fontSize", &Label::fontSize);
    Field("bold", &Label::bold);
    Field("alignment", &Label::alignment);
    Field("richText", &Label::richText);
}

namespace {
const EnumRegistration<Label::Alignment> g_alignmentNames{
    {Label::Alignment::TopLeft, "TopLeft"},         {Label::Alignment::Top, "Top"},
    {Label::Alignment::TopRight, "TopRight"},       {Label::Alignment::Left, "Left"},
    {Label::Alignment::Center, "Center"},           {Label::Alignment::Right, "Right"},
    {Label::Alignment::BottomLeft, "BottomLeft"},   {Label::Alignment::Bottom, "Bottom"},
    {Label::Alignment::BottomRight, "BottomRight"},
};
}  // namespace

TextStyle Label::BaseStyle() const {
    TextStyle style;
    style.fontSize = fontSize;
    style.bold = bold;
    // This is the label's own colour; the fade from canvas groups is not in it and comes from
    // EffectiveAlpha.
    style.color = color;
    return style;
}

std::vector<TextRun> Label::Runs() const {
    // Empty text gives no runs at all, so callers cannot count on a first element.
    if (text.empty()) {
        return {};
    }
    if (!richText) {
        return {TextRun{text, BaseStyle()}};
    }
    return RichText::Parse(text, BaseStyle());
}

}  // namespace rw
