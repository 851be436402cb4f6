/*
 * Checks how performance elements are read from and written to UI_ELEMENT entries. Malformed
 * attributes go through the whole document reader to see the final message, while ElementReader
 * calls the element reader alone to inspect the values it fills in or converts. The writer is
 * first checked by itself, attribute by attribute, and then every kind makes a full round trip
 * through text.
 */
#include "MacroPatchTestSupport.h"
#include "PatchXmlTestSupport.h"

#include "model/DefaultPatches.h"
#include "patchfile/PatchXml.h"
#include "patchfile/PerformanceElements.h"

#include <gtest/gtest.h>

namespace tessivane::performance_elements_test
{
namespace
{
using test::documentWithGraph;
using test::moduleElement;

// Kind of the single module that the meters in EveryKindRoundTrips connect to.
constexpr Kind lfoKind = 5;

const juce::String unsupported = "Unsupported performance element.";
const juce::String invalidConnection = "Invalid performance connection.";
const juce::String invalidAppearance = "Invalid element appearance.";

// Supplies everything but the type, so a case can leave the type out. The attribute text is
// inserted unescaped and must not repeat the attributes given here.
juce::String uiElement (const juce::String& attributes)
{
    return "<UI_ELEMENT id=\"1\" x=\"0\" y=\"0\" width=\"256\" height=\"160\" " + attributes + "/>";
}

// Reads one UI_ELEMENT on its own, before the patch rules judge the finished patch.
struct ElementReader
{
    // The attributes must form valid XML, because parseXML returns null otherwise. Each successful
    // read adds to the same patch, and repeated ids are not objected to at this stage.
    juce::String read (const juce::String& attributes)
    {
        const auto element = juce::parseXML (uiElement (attributes));
        return readPerformanceElement (*element, patch, context);
    }

    // Needs at least one successful read before it, since an empty list has no last element.
    const PerformanceElement& last() const { return patch.performanceElements.back(); }

    Patch patch;
    WavetableAssetTable assets;
    juce::File folder;
    DocumentAllowance allowance;
    // Must stay below the three members it is built from, because members are initialised in the
    // order they are declared.
    GraphReadContext context{assets, folder, allowance};
};

struct ElementCase
{
    const char* name;
    juce::String attributes;
    juce::String message;
};

// GoogleTest finds this through the namespace of the type and shows the case name in place of raw
// bytes.
void PrintTo (const ElementCase& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedElements : public ::testing::TestWithParam<ElementCase>
{
};

TEST_P (MalformedElements, FailWithTheirMessage)
{
    EXPECT_EQ (test::readDocumentText (documentWithGraph (uiElement (GetParam().attributes))), GetParam().message);
}

// The numeric cases demand strict digits where a lenient conversion would turn "12a" into 12 and
// an empty text into 0. The ten digit number 1234567890 would still fit in 32 bits, so it is
// refused for its length and not for overflow. Most style cases use the first number past the
// accepted range, such as 5 for knob styles 0 to 4; style 10 also catches a reader that looks only
// at the first digit. Layout 3 is absent because it is still read as an earlier form.
INSTANTIATE_TEST_SUITE_P (
    Performance, MalformedElements,
    ::testing::Values (ElementCase{"capitalised type", "type=\"Panel\"", unsupported},
                       ElementCase{"unknown type", "type=\"knob\"", unsupported},
                       ElementCase{"no type", "", unsupported},
                       ElementCase{"plus sign", "type=\"vu-meter\" sourceModule=\"+12\"", invalidConnection},
                       ElementCase{"letters after", "type=\"vu-meter\" sourceModule=\"12a\"", invalidConnection},
                       ElementCase{"empty", "type=\"vu-meter\" sourceModule=\"\"", invalidConnection},
                       ElementCase{"ten digits", "type=\"vu-meter\" sourceModule=\"1234567890\"", invalidConnection},
                       ElementCase{"port minus minus", "type=\"vu-meter\" sourcePort=\"--1\"", invalidConnection},
                       ElementCase{"right port blank", "type=\"vu-meter\" sourceRightPort=\"1 \"", invalidConnection},
                       ElementCase{"colour of seven digits", "type=\"panel\" uiColour=\"fff0000\"", invalidAppearance},
                       ElementCase{"colour in 0x form", "type=\"panel\" uiColour=\"0x00ff00\"", invalidAppearance},
                       ElementCase{"background colour", "type=\"panel\" uiBackgroundColour=\"ff00ff0g\"",
                                   invalidAppearance},
                       ElementCase{"knob style 5", "type=\"panel\" knobStyle=\"5\"", invalidAppearance},
                       ElementCase{"knob style 10", "type=\"panel\" knobStyle=\"10\"", invalidAppearance},
                       ElementCase{"layout 4", "type=\"panel\" controlLayout=\"4\"", invalidAppearance},
                       ElementCase{"fader style 2", "type=\"panel\" faderStyle=\"2\"", invalidAppearance},
                       ElementCase{"widget layout 3", "type=\"panel\" widgetLayout=\"3\"", invalidAppearance},
                       ElementCase{"control size 3", "type=\"panel\" controlSize=\"3\"", invalidAppearance},
                       ElementCase{"button style 4", "type=\"panel\" buttonStyle=\"4\"", invalidAppearance},
                       ElementCase{"box style blank", "type=\"panel\" boxStyle=\" 1\"", invalidAppearance}));

// The limit is 128 elements, and going over it gives the same message as an unknown type.
TEST (PerformanceElements, TheHundredTwentyNinthElementIsRefused)
{
    juce::String elements;
    for (int id = 1; id <= 129; ++id)
        elements << "<UI_ELEMENT id=\"" << id << "\" type=\"panel\" width=\"64\" height=\"64\"/>";
    EXPECT_EQ (test::readDocumentText (documentWithGraph (elements)), unsupported);

    // Cutting the text at its last opening tag leaves ids 1 to 128. The two documents differ only
    // in that one element, so the count alone explains the refusal above.
    DocumentState state;
    EXPECT_EQ (
        test::readDocumentText (documentWithGraph (elements.upToLastOccurrenceOf ("<UI_ELEMENT", false, false)), state),
        juce::String());
    EXPECT_EQ (state.patch.performanceElements.size(), 128u);
}

TEST (PerformanceElements, ReaderFillsWhatIsAbsent)
{
    ElementReader reader;
    ASSERT_EQ (reader.read ("type=\"label\""), juce::String());
    EXPECT_EQ (reader.last().kind, PerformanceElementKind::label);
    EXPECT_EQ (reader.last().text, "Label");
    EXPECT_EQ (reader.last().connection, PerformanceConnection{});
    EXPECT_EQ (reader.last().appearance, PerformanceAppearance{});

    // Here -1 is accepted as a port, unlike the malformed signs above. The text must come back
    // untrimmed and with its tab intact.
    ASSERT_EQ (reader.read ("type=\"vu-meter\" sourceModule=\"12\" sourcePort=\"-1\" sourceRightPort=\"3\" "
                            "text=\" kept\tas is \""),
               juce::String());
    EXPECT_EQ (reader.last().connection, (PerformanceConnection{12, -1, 3}));
    EXPECT_EQ (reader.last().text, " kept\tas is ");
    EXPECT_EQ (reader.last().width, 256.0f);

    ASSERT_EQ (reader.read ("type=\"stereo-bench-digital-meter\" sourceModule=\"-1\""), juce::String());
    EXPECT_EQ (reader.last().kind, PerformanceElementKind::stereoBenchDigitalMeter);
    EXPECT_EQ (reader.last().connection.sourceModule, -1);
}

struct AppearanceCase
{
    const char* name;
    juce::String attributes;
    PerformanceAppearance expected;
};

void PrintTo (const AppearanceCase& c, std::ostream* os)
{
    *os << c.name;
}

class EarlierAppearances : public ::testing::TestWithParam<AppearanceCase>
{
};

// An attribute given explicitly wins over the value derived from an earlier form.
TEST_P (EarlierAppearances, ReadAsTheirCurrentForm)
{
    ElementReader reader;
    ASSERT_EQ (reader.read ("type=\"panel\" " + GetParam().attributes), juce::String());
    EXPECT_EQ (reader.last().appearance, GetParam().expected);
}

// All other fields keep their defaults, so comparing with the result also proves that the
// conversion changed nothing else.
PerformanceAppearance appearanceWith (std::int32_t layout, std::int32_t fader, std::int32_t size)
{
    PerformanceAppearance appearance;
    appearance.controlLayout = layout;
    appearance.faderStyle = fader;
    appearance.controlSize = size;
    return appearance;
}

// Layout 3 becomes layout 1 with fader style 1, unless a fader style is given, as in the second
// case. Widget layout 1 turns into control size 2 and widget layout 0 into size 1, while an
// explicit size 0 beats widget layout 2.
INSTANTIATE_TEST_SUITE_P (
    Performance, EarlierAppearances,
    ::testing::Values (
        AppearanceCase{"layout 3", "controlLayout=\"3\"", appearanceWith (1, 1, 1)},
        AppearanceCase{"layout 3 with its fader", "controlLayout=\"3\" faderStyle=\"0\"", appearanceWith (1, 0, 1)},
        AppearanceCase{"layout 2", "controlLayout=\"2\"", appearanceWith (2, 0, 1)},
        AppearanceCase{"widget layout", "widgetLayout=\"1\"", appearanceWith (0, 0, 2)},
        AppearanceCase{"widget layout with its size", "widgetLayout=\"2\" controlSize=\"0\"", appearanceWith (0, 0, 0)},
        AppearanceCase{"widget layout 0", "widgetLayout=\"0\"", appearanceWith (0, 0, 1)}));

TEST (PerformanceElements, WriterLeavesOutDefaultsAndUnusedParts)
{
    Patch patch;
    PerformanceElement panel;
    panel.id = 1;
    panel.text = "not stored";
    // Must be padded to eight digits, 0a123456: without the leading zero it would have seven, a
    // length that the reader refuses.
    panel.appearance.uiColour = 0x0a123456; // alpha below 16
    panel.appearance.controlSize = 0;
    PerformanceElement meter;
    meter.id = 2;
    meter.kind = PerformanceElementKind::vuMeter;
    // Source module, port and right port. All three are written for a meter, even the 0 and the
    // -1.
    meter.connection = {0, 2, -1};
    PerformanceElement label;
    label.id = 3;
    label.kind = PerformanceElementKind::verticalBackgroundLabel;
    label.text = "Drums";
    label.appearance.showLabel = false;
    patch.performanceElements = {panel, meter, label};

    // The writer fills a bare element, so no document or parser is involved. Joining the
    // attributes in their stored order makes the expected text fix that order too.
    juce::XmlElement graph ("GRAPH");
    writePerformanceElements (graph, patch);
    juce::StringArray written;
    for (auto* child : graph.getChildIterator())
    {
        juce::StringArray attributes;
        for (int i = 0; i < child->getNumAttributes(); ++i)
            attributes.add (child->getAttributeName (i) + "=" + child->getAttributeValue (i));
        written.add (attributes.joinIntoString (" "));
    }
    EXPECT_EQ (written.joinIntoString ("\n"),
               "id=1 type=panel x=0.0 y=0.0 width=0.0 height=0.0 uiColour=0a123456 controlSize=0\n"
               "id=2 type=vu-meter x=0.0 y=0.0 width=0.0 height=0.0 sourceModule=0 sourcePort=2 sourceRightPort=-1\n"
               "id=3 type=vertical-background-label x=0.0 y=0.0 width=0.0 height=0.0 showLabel=0 text=Drums");

    // A number without a kind behind it yields an empty type name.
    PerformanceElement unknown;
    unknown.kind = (PerformanceElementKind)45;
    EXPECT_EQ (performanceElementTypeName (unknown.kind), juce::String());
}

TEST (PerformanceElements, EveryKindRoundTrips)
{
    DocumentState state;
    // Module 1 gives the meter connections below an existing source.
    state.patch.modules = {makeCatalogueModule (1, lfoKind, 0, 0)};
    for (int kind = 0; kind < performanceElementKindCount; ++kind)
    {
        PerformanceElement element;
        element.id = 100 + kind;
        element.kind = (PerformanceElementKind)kind;
        element.x = -500.5f + (float)kind;
        element.y = 12.25f * (float)kind;
        element.width = 256.0f + (float)kind;
        element.height = 160.0f;
        // The kind becomes the alpha byte: kind 10 gives 0x0aabcdef, so low kinds again need
        // leading zeros.
        element.appearance.uiColour = 0x01000000u * (std::uint32_t)kind + 0x00abcdefu;
        element.appearance.uiBackgroundColour = kind % 2 == 0 ? 0u : 0xff102030u;
        element.appearance.knobStyle = kind % 5;
        element.appearance.faderStyle = kind % 2;
        // Stays within 0 to 2, because the reader would turn layout 3 into layout 1 and the
        // comparison would fail.
        element.appearance.controlLayout = kind % 3;
        element.appearance.controlSize = (kind + 1) % 3;
        element.appearance.buttonStyle = kind % 4;
        // Moves on every four kinds while the button style moves on each one, so 16 consecutive
        // kinds cover all pairs of the two.
        element.appearance.boxStyle = (kind / 4) % 4;
        element.appearance.showLabel = kind % 3 != 0;
        element.appearance.showValue = kind % 4 != 0;
        // Connections are stored only for these kinds. The others must keep the default
        // connection, since anything else would be lost in writing and fail the comparison.
        const bool meters = kind == 1 || (kind >= 15 && kind <= 21) || kind >= 29;
        if (meters)
            element.connection = {1, 0, kind % 2 == 0 ? 0 : -1};
        // The same holds for text: kinds outside this list get "Label", which the reader fills in
        // when no text is stored.
        const bool texts = kind == 3 || (kind >= 22 && kind <= 24);
        element.text = texts ? "Text " + juce::String (kind) : "Label";
        state.patch.performanceElements.push_back (element);
    }
    test::expectSamePerformanceElements (state.patch, test::roundTrip (state).patch);
}
} // namespace
} // namespace tessivane::performance_elements_test
