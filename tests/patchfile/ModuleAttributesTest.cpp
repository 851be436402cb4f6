/*
 * Checks how the attributes and children of one MODULE element become the fields of a Module, and
 * how some of those fields are written back. The reading tests go through readModule, which wraps
 * a single element in a document, runs the real reader on it and hands back the resulting module.
 * The writing tests work the other way: they fill a DocumentState with catalogue modules and look
 * at the XML that writePatchXml returns. Two parameterized suites hold tables of input counts and
 * panel sizes. No state is shared between tests, so they can run in any order.
 */
#include "PatchXmlTestSupport.h"

#include "model/DefaultPatches.h"
#include "model/SocketLookup.h"
#include "patchfile/PatchXml.h"

#include <gtest/gtest.h>

namespace tessivane::module_attributes_test
{
namespace
{
using test::documentWithGraph;
using test::moduleElement;

// Both attributes and children are raw XML text, placed inside an element with id 1. A read error
// is reported as a test failure that names the type and attributes, so callers need not check for
// one themselves.
Module readModule (const juce::String& type, const juce::String& attributes, const juce::String& children = {})
{
    DocumentState state;
    const auto message =
        test::readDocumentText (documentWithGraph (moduleElement (1, type, attributes, children)), state);
    // EXPECT rather than ASSERT, because the fatal macros can only be used in functions that
    // return void.
    EXPECT_EQ (message, juce::String()) << type << " " << attributes;
    // After a failed read the module list can be empty; a default Module keeps the caller from
    // indexing past its end.
    return state.patch.modules.empty() ? Module{} : state.patch.modules[0];
}

// inputCount is the total number of inputs expected, not the stored extraInputs. An empty
// attributes string stands for an element with no inputs attribute.
struct InputCountCase
{
    const char* type;
    const char* attributes;
    int inputCount;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing case would be shown as raw bytes.
void PrintTo (const InputCountCase& c, std::ostream* os)
{
    *os << c.type << " " << c.attributes;
}

class StoredInputCounts : public ::testing::TestWithParam<InputCountCase>
{
};

TEST_P (StoredInputCounts, SelectTheDefinitionSize)
{
    const auto& c = GetParam();
    const auto module = readModule (c.type, c.attributes);
    // extraInputs counts only what lies above the minimum for the type. A mixer with 8 inputs
    // stores 6, and a sequential switch with 16 stores 12.
    const int minimum = juce::String (c.type) == "sequential-switch" ? 4 : 2;
    EXPECT_EQ (module.extraInputs + minimum, c.inputCount);
}

// The rows without an attribute pin the default for each type. The same total can be stored
// differently: 4 inputs are 2 extra ones for a quad-mixer but none for a sequential-switch.
INSTANTIATE_TEST_SUITE_P (
    ModuleAttributes, StoredInputCounts,
    ::testing::Values (InputCountCase{"quad-mixer", "", 4}, InputCountCase{"stereo-quad-mixer", "", 4},
                       InputCountCase{"cv-mixer", "", 4}, InputCountCase{"mixer", "", 2},
                       InputCountCase{"stereo-mixer", "", 2}, InputCountCase{"sequential-switch", "", 4},
                       InputCountCase{"passive-mixer", "", 2}, InputCountCase{"mixer", "inputs=\"8\"", 8},
                       InputCountCase{"passive-mixer", "inputs=\"16\"", 16},
                       InputCountCase{"sequential-switch", "inputs=\"16\"", 16}));

TEST (ModuleAttributes, SubmixesAreReadForTheCvMixerOnly)
{
    const auto cvMixer = readModule ("cv-mixer", "submixes=\"1\"");
    EXPECT_TRUE (cvMixer.submixes);
    // The definition depends on the module's settings as well as its kind. Comparing with a plain
    // cv-mixer checks the two added outputs without fixing the total.
    EXPECT_EQ (definitionOf (cvMixer).outputs.size(), definitionOf (readModule ("cv-mixer", "")).outputs.size() + 2);
    EXPECT_FALSE (readModule ("mixer", "submixes=\"1\"").submixes);
}

// Only the default and a value in range are checked here; counts of 0 and 9 are read errors,
// covered by the malformed documents.
TEST (ModuleAttributes, GateButtonsDefaultToFour)
{
    EXPECT_EQ (readModule ("gate-buttons", "").buttons, 4);
    EXPECT_EQ (readModule ("gate-buttons", "buttons=\"7\"").buttons, 7);
}

TEST (ModuleAttributes, SamplePlayerWithoutTheSettingPlaysUnfiltered)
{
    EXPECT_FALSE (readModule ("sample-player", "").filteredPlayback);
    EXPECT_TRUE (readModule ("sample-player", "filteredPlayback=\"1\"").filteredPlayback);
}

struct PanelCase
{
    const char* type;
    const char* attributes;
    // A pointer to member lets one test body check whichever size field a row names.
    float Module::*field;
    float expected;
};

void PrintTo (const PanelCase& c, std::ostream* os)
{
    *os << c.type << " " << c.attributes;
}

class PanelSizes : public ::testing::TestWithParam<PanelCase>
{
};

TEST_P (PanelSizes, AreDefaultedAndClamped)
{
    const auto& c = GetParam();
    // Exact comparison of floats is fine here, since the expected sizes are whole numbers that a
    // float holds exactly.
    EXPECT_EQ (readModule (c.type, c.attributes).*(c.field), c.expected);
}

// Finite sizes outside the range are pulled to the nearest limit instead of failing the read: 150
// becomes 196 and 1000 becomes 772. The value 1e300 fits a double but not a float and must still
// end at 772, whereas a literal inf is refused with an error.
INSTANTIATE_TEST_SUITE_P (
    ModuleAttributes, PanelSizes,
    ::testing::Values (PanelCase{"bounce-pad", "padSize=\"150\"", &Module::padSize, 196.0f},
                       PanelCase{"bounce-pad", "padSize=\"1000\"", &Module::padSize, 772.0f},
                       PanelCase{"bounce-pad", "padSize=\"1e300\"", &Module::padSize, 772.0f},
                       PanelCase{"bounce-pad", "", &Module::padSize, 244.0f},
                       PanelCase{"cv-shaper", "", &Module::shaperWidth, 352.0f},
                       PanelCase{"cv-shaper", "", &Module::shaperHeight, 474.0f},
                       PanelCase{"cv-shaper", "shaperWidth=\"2000\"", &Module::shaperWidth, 1024.0f},
                       PanelCase{"cv-shaper", "shaperHeight=\"100\"", &Module::shaperHeight, 400.0f},
                       PanelCase{"text", "", &Module::textWidth, 384.0f},
                       PanelCase{"text", "", &Module::textHeight, 224.0f},
                       PanelCase{"text", "textWidth=\"10\"", &Module::textWidth, 192.0f},
                       PanelCase{"text", "textHeight=\"5000\"", &Module::textHeight, 1200.0f}));

TEST (ModuleAttributes, TextFontSizeIsClamped)
{
    EXPECT_EQ (readModule ("text", "notesFontSize=\"5\"").notesFontSize, 10);
    EXPECT_EQ (readModule ("text", "notesFontSize=\"60\"").notesFontSize, 48);
    EXPECT_EQ (readModule ("text", "").notesFontSize, 18);
}

TEST (ModuleAttributes, DefaultSizesAndFontAreNotWritten)
{
    DocumentState state;
    state.patch.modules.push_back (makeCatalogueModule (1, kinds::bouncePad, 0.0f, 0.0f));
    state.patch.modules.push_back (makeCatalogueModule (2, kinds::text, 400.0f, 0.0f));
    const auto root = writePatchXml (state, {});
    const auto* graph = root->getChildByName ("GRAPH");
    // getChildElement counts from zero, so the first module at index 1 means that the writer puts
    // one other element ahead of the modules.
    EXPECT_FALSE (graph->getChildElement (1)->hasAttribute ("padSize"));
    EXPECT_FALSE (graph->getChildElement (2)->hasAttribute ("notesFontSize"));
    EXPECT_FALSE (graph->getChildElement (2)->hasAttribute ("notes"));
    // The text width is written even for a fresh module, unlike the pad size, the font size and
    // the notes.
    EXPECT_TRUE (graph->getChildElement (2)->hasAttribute ("textWidth"));
}

TEST (ModuleAttributes, AdvancedLfoWaveform)
{
    const auto withoutChild = readModule ("advanced-lfo", "");
    EXPECT_EQ (withoutChild.lfoPoints, defaultLfoPoints());
    EXPECT_EQ (withoutChild.lfoPreset, 0);
    EXPECT_EQ (withoutChild.lfoEnd, 127);

    juce::String points;
    // Multiples of 1/256 are exact in binary, so point 100 can be compared exactly as 0.390625.
    // Each point has its own value, so an index shifted by one would show.
    for (int i = 0; i < 128; ++i)
        points << " p" << i << "=\"" << juce::String ((float)i / 256.0f) << "\"";
    const auto drawn = readModule ("advanced-lfo", "", "<lfo start=\"2\" end=\"90\"" + points + "/>");
    // A waveform given without a preset attribute reads as -1, while a module with no lfo child at
    // all keeps preset 0.
    EXPECT_EQ (drawn.lfoPreset, -1);
    EXPECT_EQ (drawn.lfoStart, 2);
    EXPECT_EQ (drawn.lfoEnd, 90);
    EXPECT_EQ (drawn.lfoPoints[100], 100.0f / 256.0f);
}

TEST (ModuleAttributes, MultimodeFilterFormants)
{
    const auto defaults = readModule ("filter", "");
    EXPECT_EQ (defaults.formants[0], (std::array<float, 3>{800.0f, 3000.0f, 10000.0f}));
    EXPECT_EQ (defaults.formants[1], (std::array<float, 3>{800.0f, 3000.0f, 10000.0f}));
    // The first digit in the name picks the row and the second the column: formant02 lands in
    // formants[0][2] and formant10 in formants[1][0].
    const auto set = readModule ("filter", "formant02=\"12000\" formant10=\"400\"");
    EXPECT_EQ (set.formants[0][2], 12000.0f);
    EXPECT_EQ (set.formants[1][0], 400.0f);
}

TEST (ModuleAttributes, FlagsOfOtherKindsAreIgnored)
{
    EXPECT_FALSE (readModule ("vca", "padNotesLocked=\"1\" eqSliders=\"1\" visualizerGraphOnly=\"1\"").padNotesLocked);
    EXPECT_TRUE (readModule ("pads-8", "padNotesLocked=\"1\"").padNotesLocked);
    // The word yes counts as true, just like 1.
    EXPECT_TRUE (readModule ("graphic-eq", "eqSliders=\"yes\"").eqSliders);
    EXPECT_TRUE (readModule ("visualizer", "visualizerGraphOnly=\"1\"").visualizerGraphOnly);
}

// The flag takes effect only when cc_mode also maps a controller to the mode; on its own it is
// dropped without an error.
TEST (ModuleAttributes, PitchShifterModeFlagNeedsAController)
{
    EXPECT_FALSE (readModule ("pitch-shifter", "binaryModeCC=\"1\"").binaryModeCC);
    EXPECT_TRUE (readModule ("pitch-shifter", "binaryModeCC=\"1\" cc_mode=\"3\"").binaryModeCC);
}

TEST (ModuleAttributes, FormatMarkersAreWrittenForTheirKinds)
{
    DocumentState state;
    for (const auto kind :
         {kinds::vuraradiz, kinds::trioGenerator203, kinds::geigerCounter, kinds::chorus, kinds::pitchShifter})
        state.patch.modules.push_back (makeCatalogueModule ((int)state.patch.modules.size() + 1, kind, 0.0f, 0.0f));
    const auto root = writePatchXml (state, {});
    const auto* graph = root->getChildByName ("GRAPH");
    EXPECT_EQ (graph->getChildElement (1)->getStringAttribute ("pulsePalette"), "2");
    EXPECT_EQ (graph->getChildElement (2)->getStringAttribute ("octaveTuning"), "1");
    EXPECT_EQ (graph->getChildElement (2)->getStringAttribute ("subHzTuning"), "1");
    EXPECT_EQ (graph->getChildElement (3)->getStringAttribute ("twoStyles"), "1");
    EXPECT_EQ (graph->getChildElement (4)->getStringAttribute ("threeModes"), "1");
    EXPECT_EQ (graph->getChildElement (5)->getStringAttribute ("threeModes"), "1");
    EXPECT_FALSE (graph->getChildElement (5)->hasAttribute ("binaryModeCC"));
}
} // namespace
} // namespace tessivane::module_attributes_test
