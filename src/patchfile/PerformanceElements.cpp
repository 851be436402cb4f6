/*
 * Turns performance view elements and their appearance into XML attributes and back. The writer
 * leaves out colours, styles and flags that have their usual value, and the reader fills in the
 * same value for an absent attribute, so a default changed on one side must change on the other. A
 * non-empty string from the element reader is a refusal; a record already appended by then stays
 * in the patch, partly filled.
 */
#include "patchfile/PerformanceElements.h"

#include "model/PatchLimits.h"
#include "patchfile/StrictNumbers.h"
#include "patchfile/XmlValues.h"

#include <array>
#include <optional>

namespace tessivane
{
namespace
{
// The position of a name is the numeric value of its kind, and both directions cast between the
// two. The order must follow the enum: a name inserted in the middle would shift the names of the
// kinds after it.
constexpr std::array<const char*, performanceElementKindCount> typeNames{
    "panel",
    "vu-meter",
    "wooden-side",
    "label",
    "vintage-panel",
    "brushed-panel",
    "modern-panel",
    "bakelite-panel",
    "oak-side",
    "maple-side",
    "rosewood-side",
    "ebony-side",
    "aluminium-side",
    "black-metal-side",
    "rubber-side",
    "mono-vu-meter",
    "mono-ppm-meter",
    "stereo-ppm-meter",
    "mono-digital-meter",
    "stereo-digital-meter",
    "mono-bar-meter",
    "stereo-bar-meter",
    "background-label",
    "vertical-label",
    "vertical-background-label",
    "plain-graphite-panel",
    "plain-ivory-panel",
    "plain-metal-panel",
    "plain-black-panel",
    "round-led",
    "rectangular-led",
    "led-bar",
    "pilot-lamp",
    "mono-studio-vu-meter",
    "stereo-studio-vu-meter",
    "mono-round-vu-meter",
    "stereo-round-vu-meter",
    "mono-lcd-meter",
    "stereo-lcd-meter",
    "mono-dot-meter",
    "stereo-dot-meter",
    "mono-bench-meter",
    "stereo-bench-meter",
    "mono-bench-digital-meter",
    "stereo-bench-digital-meter",
};

// Only text kinds store their text, so an element of another kind reads back with this one.
const juce::String defaultElementText = "Label";

// A text kind missing here would be written without its text and come back with the default one.
bool isTextKind (PerformanceElementKind kind)
{
    using enum PerformanceElementKind;
    return kind == label || kind == backgroundLabel || kind == verticalLabel || kind == verticalBackgroundLabel;
}

// Names compare exactly: "Panel" is not a kind.
std::optional<PerformanceElementKind> kindNamed (const juce::String& name)
{
    for (size_t i = 0; i < typeNames.size(); ++i)
        if (name == typeNames[i])
            return (PerformanceElementKind)i;
    return std::nullopt;
}

// Pads to the eight digits that readColour demands: 0x00ff8000 gives "ff8000" and then "00ff8000".
juce::String colourText (std::uint32_t colour)
{
    return juce::String::toHexString ((juce::int64)colour).paddedLeft ('0', 8);
}

bool readColour (const juce::XmlElement& element, juce::StringRef name, std::uint32_t& colour)
{
    // Zero is what an absent attribute means, since the writer leaves zero out, so a colour
    // already in the record must not survive.
    colour = 0;
    if (!element.hasAttribute (name))
        return true;
    const auto& text = element.getStringAttribute (name);
    if (text.length() != 8 || !text.containsOnly ("0123456789abcdefABCDEF"))
        return false;
    colour = (std::uint32_t)text.getHexValue64();
    return true;
}

// A style stored as one character of `allowed`; the character itself, or nothing when the text has
// another form.
std::optional<juce::juce_wchar> readStyleCharacter (const juce::XmlElement& element, juce::StringRef name,
                                                    juce::StringRef allowed, juce::juce_wchar whenAbsent)
{
    if (!element.hasAttribute (name))
        return whenAbsent;
    const auto& text = element.getStringAttribute (name);
    // An attribute that is present but empty has length 0 and is refused; only a missing one takes
    // the default.
    if (text.length() != 1 || !text.containsOnly (allowed))
        return std::nullopt;
    return text[0];
}

// The character becomes a number by its distance from '0', so `allowed` must hold digits only.
// With "01234", "3" gives 3, while "5" and "03" are refused and leave `style` unchanged.
bool readStyle (const juce::XmlElement& element, juce::StringRef name, juce::StringRef allowed,
                juce::juce_wchar whenAbsent, std::int32_t& style)
{
    const auto character = readStyleCharacter (element, name, allowed, whenAbsent);
    if (!character.has_value())
        return false;
    style = (std::int32_t) (*character - '0');
    return true;
}

// `usual` must be the value the reader assumes for an absent attribute, or an omitted style would
// change on reloading.
void writeStyle (juce::XmlElement& element, const juce::Identifier& name, std::int32_t style, std::int32_t usual)
{
    if (style != usual)
        element.setAttribute (name, style);
}

// A missing attribute keeps the value already in the record, unlike a colour, which is reset
// first.
bool readConnectionPart (const juce::XmlElement& element, juce::StringRef name, std::int32_t& value)
{
    if (!element.hasAttribute (name))
        return true;
    const auto& text = element.getStringAttribute (name);
    if (!isSignedDigits (text))
        return false;
    value = leadingInteger (text);
    return true;
}

void writeElement (juce::XmlElement& graph, const PerformanceElement& element)
{
    auto* child = graph.createNewChildElement ("UI_ELEMENT");
    child->setAttribute ("id", element.id);
    child->setAttribute ("type", performanceElementTypeName (element.kind));
    writeFloat (*child, "x", element.x);
    writeFloat (*child, "y", element.y);
    writeFloat (*child, "width", element.width);
    writeFloat (*child, "height", element.height);
    writePerformanceAppearance (*child, element.appearance);
    if (isTextKind (element.kind))
        child->setAttribute ("text", element.text);

    const auto& source = element.connection;
    // The three attributes go out together as soon as one differs from 0, -1, -1: module 5 with
    // port 0 also stores a right port of -1.
    if (source.sourceModule != 0 || source.sourcePort != -1 || source.sourceRightPort != -1)
    {
        child->setAttribute ("sourceModule", source.sourceModule);
        child->setAttribute ("sourcePort", source.sourcePort);
        child->setAttribute ("sourceRightPort", source.sourceRightPort);
    }
}
} // namespace

juce::String performanceElementTypeName (PerformanceElementKind kind)
{
    const auto index = (int)kind;
    return index >= 0 && index < performanceElementKindCount ? juce::String (typeNames[(size_t)index]) : juce::String();
}

void writePerformanceAppearance (juce::XmlElement& element, const PerformanceAppearance& appearance)
{
    if (appearance.uiColour != 0)
        element.setAttribute ("uiColour", colourText (appearance.uiColour));
    if (appearance.uiBackgroundColour != 0)
        element.setAttribute ("uiBackgroundColour", colourText (appearance.uiBackgroundColour));
    writeStyle (element, "knobStyle", appearance.knobStyle, 0);
    writeStyle (element, "controlLayout", appearance.controlLayout, 0);
    writeStyle (element, "faderStyle", appearance.faderStyle, 0);
    // The usual size is 1, not 0, so size 0 has to be written.
    writeStyle (element, "controlSize", appearance.controlSize, 1);
    writeStyle (element, "buttonStyle", appearance.buttonStyle, 0);
    writeStyle (element, "boxStyle", appearance.boxStyle, 0);
    if (!appearance.showLabel)
        element.setAttribute ("showLabel", "0");
    if (!appearance.showValue)
        element.setAttribute ("showValue", "0");
}

bool readPerformanceAppearance (const juce::XmlElement& element, PerformanceAppearance& appearance)
{
    if (!readColour (element, "uiColour", appearance.uiColour) ||
        !readColour (element, "uiBackgroundColour", appearance.uiBackgroundColour) ||
        !readStyle (element, "knobStyle", "01234", '0', appearance.knobStyle))
        return false;

    // Layout 3 was a layout of its own in earlier versions: layout 1 drawn with the second fader style.
    const auto layout = readStyleCharacter (element, "controlLayout", "0123", '0');
    if (!layout.has_value())
        return false;
    // Layout 3 alone reads as layout 1 with fader style 1, but a stored faderStyle still wins:
    // layout 3 with faderStyle 0 gives 1 and 0. The layout must therefore be read before the fader
    // style.
    const bool olderFaderLayout = *layout == '3';
    appearance.controlLayout = olderFaderLayout ? 1 : (std::int32_t) (*layout - '0');
    if (!readStyle (element, "faderStyle", "01", olderFaderLayout ? '1' : '0', appearance.faderStyle))
        return false;

    // "widgetLayout" is never written any more; it only tells older files' control size.
    const auto widgetLayout = readStyleCharacter (element, "widgetLayout", "012", '0');
    if (!widgetLayout.has_value())
        return false;
    // A widgetLayout of 1 or 2 makes an absent controlSize mean 2; a stored controlSize wins over
    // it. The writer can leave out size 1 because it puts no widgetLayout beside it.
    if (!readStyle (element, "controlSize", "012", *widgetLayout != '0' ? '2' : '1', appearance.controlSize) ||
        !readStyle (element, "buttonStyle", "0123", '0', appearance.buttonStyle) ||
        !readStyle (element, "boxStyle", "0123", '0', appearance.boxStyle))
        return false;

    appearance.showLabel = readBoolean (element, "showLabel", true);
    appearance.showValue = readBoolean (element, "showValue", true);
    return true;
}

void writePerformanceElements (juce::XmlElement& graph, const Patch& patch)
{
    for (const auto& element : patch.performanceElements)
        writeElement (graph, element);
}

juce::String readPerformanceElement (const juce::XmlElement& element, Patch& patch, GraphReadContext&)
{
    const auto kind = kindNamed (element.getStringAttribute ("type"));
    // The limit is checked before anything is appended, so a refusal here leaves the patch
    // unchanged. A missing type reads as empty text, which matches no kind.
    if (!kind.has_value() || patch.performanceElements.size() >= (size_t)maxPerformanceElements)
        return "Unsupported performance element.";

    // The record is filled in place; the reference holds because nothing else is appended before
    // the return.
    auto& read = patch.performanceElements.emplace_back();
    read.id = readInteger (element, "id", 0);
    read.kind = *kind;
    read.x = readFloat (element, "x", 0.0f);
    read.y = readFloat (element, "y", 0.0f);
    read.width = readFloat (element, "width", 0.0f);
    read.height = readFloat (element, "height", 0.0f);
    read.text = element.getStringAttribute ("text", defaultElementText);

    auto& source = read.connection;
    if (!readConnectionPart (element, "sourceModule", source.sourceModule) ||
        !readConnectionPart (element, "sourcePort", source.sourcePort) ||
        !readConnectionPart (element, "sourceRightPort", source.sourceRightPort))
        return "Invalid performance connection.";

    if (!readPerformanceAppearance (element, read.appearance))
        return "Invalid element appearance.";
    return {};
}
} // namespace tessivane
