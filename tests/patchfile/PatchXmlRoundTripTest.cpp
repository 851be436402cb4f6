/*
 * Builds one document with a module for each catalogue entry plus cables, groups, tuning and
 * snapshots, and checks that it survives being written as XML and read back. Parameter values and
 * flags are derived from the module id and parameter index, so that a value landing in the wrong
 * module or slot is likely to show. documentWithEveryKind adds the modules first, because its
 * cables and groups then look them up by kind or id. Two tests send that document through the
 * reader, comparing fields or text, and the other two inspect the written element tree directly.
 */
#include "PatchXmlTestSupport.h"

#include "catalogue/ModuleCatalogue.h"
#include "model/DefaultPatches.h"
#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"
#include "model/PatchValidation.h"
#include "model/SocketLookup.h"
#include "patchfile/PatchXml.h"

#include <gtest/gtest.h>

namespace tessivane::patch_xml_round_trip_test
{
namespace
{
// Kinds for which moduleOfEveryKindEntry forces mono instead of cycling the voice mode with the
// id. The list is kept by hand, so a new kind that must stay mono has to be added here too.
bool mayNotBePolyphonic (Kind kind)
{
    for (const auto excluded : {9, 61, 62, 75, 79, 93, 94, 95, 102})
        if (kind == excluded)
            return true;
    return false;
}

// A value inside the range that is neither end nor the default, whole for whole-number parameters.
float storedValueFor (const Parameter& parameter, int seed)
{
    // The proportion runs from 0.15 to 0.843. Seed 7 gives 259 % 100 = 59, so 0.15 + 0.7 * 0.59 =
    // 0.563, which is 5.63 in a range of 0 to 10, or 6 once rounded.
    const auto proportion = 0.15f + 0.7f * (float)((seed * 37) % 100) / 100.0f;
    auto value = parameter.minimum + proportion * (parameter.maximum - parameter.minimum);
    if (parameter.integer || !parameter.choices.isEmpty())
        value = std::round (value);
    // Rounding can step outside a range whose ends are not whole numbers, so the result is clamped
    // afterwards.
    return juce::jlimit (parameter.minimum, parameter.maximum, value);
}

// Fills only the slots that the kind's definition has parameters for; later slots keep what
// makeCatalogueModule gave them.
void giveDistinctValues (Module& module)
{
    const auto& parameters = definitionOf (module).parameters;
    for (size_t p = 0; p < parameters.size() && p < (size_t)maxParametersPerModule; ++p)
    {
        const auto seed = module.id * 7 + (int)p;
        module.parameters[p] = storedValueFor (parameters[p], seed);
        // Locks and controllers follow different divisors so that they occur apart and together:
        // seed 25 is locked without a controller, seed 8 has controller 8 and no lock, seed 20 has
        // both. The remainder by 128 keeps controllers within 0 to 127, and -1 means none.
        module.locks[p] = seed % 5 == 0;
        module.cc[p] = seed % 4 == 0 ? seed % 128 : -1;
    }
}

// Sets the fields that belong to particular kinds, so that the round trip has something to lose
// there. Kinds without a case keep their catalogue settings.
void giveKindSettings (Module& module)
{
    switch (module.kind)
    {
        case kinds::mixer:
        case kinds::stereoMixer:
        case kinds::advancedMixer:
        case kinds::stereoAdvancedMixer:
            module.extraInputs = 1;
            break;
        case kinds::cvMixer:
            module.extraInputs = 2;
            module.submixes = true;
            break;
        case kinds::sequentialSwitch:
            module.extraInputs = 5;
            break;
        case kinds::passiveMixer:
            module.extraInputs = 9;
            break;
        case kinds::gateButtons:
            module.buttons = 6;
            break;
        case kinds::samplePlayer:
            module.filteredPlayback = false;
            break;
        case kinds::visualizer:
            module.visualizerGraphOnly = true;
            break;
        case kinds::tenBandEq:
            module.eqSliders = true;
            break;
        case kinds::pads:
        case kinds::pads4:
        case kinds::pads8:
            module.padNotesLocked = true;
            break;
        case kinds::bouncePad:
            module.padSize = 300.5f;
            break;
        case kinds::cvShaper:
            module.shaperWidth = 500.0f;
            module.shaperHeight = 612.25f;
            break;
        case kinds::text:
            // The line break, tab, angle brackets, ampersand and quotes all need escaping in an
            // XML attribute, so a writer that skipped it would break the document or alter the
            // text.
            module.notes = "Line one\nline <two> & \"three\"\ttabbed";
            module.notesFontSize = 20;
            module.textWidth = 420.0f;
            module.textHeight = 300.5f;
            break;
        case kinds::advancedLfo:
            // The curve stays within -0.9 and 0.9, and its values are rarely short decimals, so it
            // also tests how precisely the points are stored.
            for (int i = 0; i < lfoPointCount; ++i)
                module.lfoPoints[(size_t)i] = std::sin ((float)i * 0.3f) * 0.9f;
            module.lfoStart = 3;
            module.lfoEnd = 100;
            module.lfoPreset = -1;
            break;
        case kinds::multimodeFilter:
            module.formants = {{{650.5f, 2100.0f, 9000.0f}, {300.0f, 4100.25f, 12000.0f}}};
            break;
        default:
            break;
    }
}

// Makes the catalogue module and varies it by id: id 6, for example, has a label, is bypassed and
// not minimized, and sits at x 720, y 51.5.
Module moduleOfEveryKindEntry (Kind kind, int id)
{
    auto module = makeCatalogueModule (id, kind, 120.0f * (float)id, 50.0f + 0.25f * (float)id);
    module.customLabel = id % 3 == 0 ? "Voice " + juce::String (id) : juce::String();
    // A fresh random key on every call, so two documents built by these helpers never have equal
    // text.
    module.snapshotKey = juce::Uuid();
    module.bypassed = id % 2 == 0;
    module.minimized = id % 5 == 0 && kind != kinds::visualizer; // a minimised Visualizer is an older form
    module.voiceMode = mayNotBePolyphonic (kind) ? VoiceMode::mono : (VoiceMode)(id % 3);
    giveKindSettings (module);
    giveDistinctValues (module);
    if (kind == kinds::pitchShifter) // the Pitch Shifter's mode flag is stored only while its mode has a controller
    {
        // This must follow giveDistinctValues, which writes every controller slot of the module
        // and would replace the 21 with its own number or -1.
        const auto& parameters = definitionOf (module).parameters;
        for (size_t p = 0; p < parameters.size(); ++p)
            if (parameters[p].id == "mode")
                module.cc[p] = 21;
        module.binaryModeCC = true;
    }
    return module;
}

// Returns a reference into the patch, valid while its module list is unchanged. The patch needs at
// least one module, because after recording a failure the first one stands in for the missing
// kind.
const Module& withKind (const Patch& patch, Kind kind)
{
    for (const auto& module : patch.modules)
        if (module.kind == kind)
            return module;
    ADD_FAILURE() << "no module of kind " << kind;
    return patch.modules.front();
}

// Sizes the group from the boxes of its members. An id that matches no module adds nothing to the
// area but stays in the member list.
ModuleGroup groupAround (const Patch& patch, std::vector<int> members, int id, const juce::String& title, int colour)
{
    ModuleGroup group;
    group.id = id;
    group.members = members;
    group.title = title;
    group.colour = colour;
    juce::Rectangle<float> area;
    for (const auto member : members)
        for (const auto& module : patch.modules)
            if (module.id == member)
                area = area.isEmpty() ? moduleBox (module) : area.getUnion (moduleBox (module));
    // groupMarginRectangle gives the frame around the area, and expanding by 10 moves each side
    // outwards, so width and height each grow by 20.
    const auto frame = groupMarginRectangle (group, area).expanded (10.0f);
    group.x = frame.getX();
    group.y = frame.getY();
    group.width = frame.getWidth();
    group.height = frame.getHeight();
    return group;
}

DocumentState documentWithEveryKind()
{
    DocumentState state;
    auto& patch = state.patch;
    int id = 1;
    // Ids count up from 1 in catalogue order, so a module's id is its index plus one.
    for (const auto kind : catalogueOrder())
        patch.modules.push_back (moduleOfEveryKindEntry (kind, id++));

    // One output feeds several modules here, and two of its cables end at different sockets of the
    // same module. The last cable starts from a module that itself receives one, which makes a
    // chain.
    const auto source = withKind (patch, kinds::oscillator).id;
    patch.cables.push_back ({{source, 0, true}, {withKind (patch, kinds::advancedMixer).id, 3, false}, false});
    patch.cables.push_back ({{source, 0, true}, {withKind (patch, kinds::stereoAdvancedMixer).id, 8, false}, false});
    patch.cables.push_back ({{source, 0, true}, {withKind (patch, kinds::dropsVcf).id, 5, false}, true});
    patch.cables.push_back ({{source, 0, true}, {withKind (patch, kinds::dropsVcf).id, 0, false}, false});
    patch.cables.push_back ({{source, 0, true}, {withKind (patch, kinds::multimodeFilter).id, 0, false}, false});
    patch.cables.push_back (
        {{withKind (patch, kinds::multimodeFilter).id, 1, true}, {withKind (patch, kinds::vca).id, 0, false}, false});

    // The ids 7 and 9 are deliberately not consecutive from 1, so a reader that renumbered groups
    // would fail the comparison. The second group covers a single member and an empty title.
    patch.groups.push_back (groupAround (patch, {1, 2, 3}, 7, "Front end", 2));
    patch.groups.push_back (groupAround (patch, {10}, 9, {}, 5));

    patch.tuning.enabled = true;
    patch.tuning.referenceNote = orvanta::tuning::ReferenceNote::c;
    patch.tuning.scaleName = "Fifths";
    patch.tuning.mappingName = "Default";
    // A small Scala scale: a comment line, the description, the note count 2, then the ratios 3/2
    // and 2/1. Its line breaks have to survive storage as well.
    patch.tuning.scl = "! fifths.scl\nFifths\n2\n3/2\n2/1\n";
    patch.bpm = 133.5f;
    patch.voices = 4;
    patch.hostLatencyCompensation = false;

    state.zoom = 1.5f;
    state.panX = -120.25f;
    state.panY = 300.0f;
    // Slots 3 and 10 leave gaps between them and only slot 3 is named, so both the slot numbers
    // and a missing name are exercised.
    state.snapshots[3] = std::make_shared<SnapshotParameters>();
    state.snapshotNames[3] = "Verse";
    state.snapshots[10] = std::make_shared<SnapshotParameters>();
    state.selectedSnapshot = 10;
    return state;
}

TEST (PatchXmlRoundTrip, EveryKindWithCablesGroupsAndTuningReadsBackEqual)
{
    const auto written = documentWithEveryKind();
    // One module per catalogue entry; this number has to change together with the catalogue.
    ASSERT_EQ (written.patch.modules.size(), 105u);
    bool needsDelay = false;
    // An empty message means the patch is valid. Checking this first keeps a mistake in the
    // fixture from looking like a reading or writing error.
    ASSERT_EQ (validatePatch (written.patch, needsDelay), juce::String());
    const auto read = test::roundTrip (written);

    ASSERT_EQ (read.patch.modules.size(), written.patch.modules.size());
    // Modules are paired by index, so their order must be kept too, and the size assertion above
    // keeps the indexing in range.
    for (size_t m = 0; m < written.patch.modules.size(); ++m)
        test::expectSameStoredModule (written.patch.modules[m], read.patch.modules[m]);

    EXPECT_EQ (read.patch.cables, written.patch.cables);
    ASSERT_EQ (read.patch.groups.size(), written.patch.groups.size());
    for (size_t g = 0; g < written.patch.groups.size(); ++g)
    {
        const auto& expected = written.patch.groups[g];
        const auto& actual = read.patch.groups[g];
        EXPECT_EQ (actual.id, expected.id);
        EXPECT_EQ (actual.members, expected.members);
        EXPECT_EQ (actual.x, expected.x);
        EXPECT_EQ (actual.y, expected.y);
        EXPECT_EQ (actual.width, expected.width);
        EXPECT_EQ (actual.height, expected.height);
        EXPECT_EQ (actual.title, expected.title);
        EXPECT_EQ (actual.colour, expected.colour);
    }

    const auto& tuning = read.patch.tuning;
    EXPECT_TRUE (tuning.enabled);
    // The fixture leaves this flag alone, so the reader must not switch it on along with the rest
    // of the tuning.
    EXPECT_FALSE (tuning.mtsEsp);
    EXPECT_EQ (tuning.referenceNote, orvanta::tuning::ReferenceNote::c);
    EXPECT_EQ (tuning.scaleName, written.patch.tuning.scaleName);
    EXPECT_EQ (tuning.mappingName, written.patch.tuning.mappingName);
    EXPECT_EQ (tuning.scl, written.patch.tuning.scl);
    EXPECT_EQ (tuning.kbm, written.patch.tuning.kbm);
    EXPECT_EQ (read.patch.bpm, 133.5f);
    EXPECT_EQ (read.patch.voices, 4);
    EXPECT_FALSE (read.patch.hostLatencyCompensation);

    EXPECT_EQ (read.zoom, 1.5f);
    EXPECT_EQ (read.panX, -120.25f);
    EXPECT_EQ (read.panY, 300.0f);
    EXPECT_EQ (read.selectedSnapshot, 10);
    EXPECT_NE (read.snapshots[3], nullptr);
    EXPECT_NE (read.snapshots[10], nullptr);
    EXPECT_EQ (read.snapshotNames[3], "Verse");
    EXPECT_EQ (read.wiringBaseline, nullptr);
}

// Comparing text also covers stored values that the field comparison does not list, such as
// macros. It cannot notice a value that the writer leaves out both times. The document is built
// only once because its snapshot keys are random.
TEST (PatchXmlRoundTrip, WritingWhatWasReadGivesTheSameText)
{
    const auto first = writePatchXml (documentWithEveryKind(), {})->toString();
    DocumentState read;
    ASSERT_EQ (test::readDocumentText (first, read), juce::String());
    EXPECT_EQ (writePatchXml (read, {})->toString(), first);
}

TEST (PatchXmlRoundTrip, RootAndGraphAttributesFollowTheStoredForm)
{
    DocumentState state;
    state.patch.modules.push_back (makeCatalogueModule (1, kinds::snapshotSwitch, 0.0f, 0.0f)); // a Snapshot Switch
    const auto root = writePatchXml (state, {});

    EXPECT_EQ (root->getTagName(), "Tessivane");
    EXPECT_EQ (root->getStringAttribute ("schema"), "1");
    EXPECT_EQ (root->getStringAttribute ("version"), "0.1.0");
    // 0.6f widens to about 0.6000000238, so a comparison with the double 0.6 would fail.
    EXPECT_EQ (root->getDoubleAttribute ("zoom"), (double)0.6f); // a new document's zoom, widened
    EXPECT_EQ (root->getStringAttribute ("panX"), "32.0");
    EXPECT_EQ (root->getStringAttribute ("snapshot"), "-1");
    EXPECT_EQ (root->getNumChildElements(), 1);

    const auto* graph = root->getChildByName ("GRAPH");
    ASSERT_NE (graph, nullptr);
    EXPECT_EQ (graph->getStringAttribute ("bpm"), "120.0");
    EXPECT_EQ (graph->getStringAttribute ("voices"), "1");
    // Left out while the state keeps its initial value.
    EXPECT_FALSE (graph->hasAttribute ("hostLatencyCompensation"));
    EXPECT_EQ (graph->getStringAttribute ("snapshotMorphMaxMs"), "60000");
    // The tuning element is written even though this state never touches its tuning, and it comes
    // before the modules.
    EXPECT_EQ (graph->getChildElement (0)->getTagName(), "ScalaTuning");
    EXPECT_EQ (graph->getChildElement (1)->getTagName(), "MODULE");

    // The morph limit depends on the Snapshot Switch being present: with the module gone, the
    // attribute must go as well.
    state.patch.modules.clear();
    EXPECT_FALSE (writePatchXml (state, {})->getChildByName ("GRAPH")->hasAttribute ("snapshotMorphMaxMs"));
}

TEST (PatchXmlRoundTrip, ChildrenOfGraphComeInTheirOrder)
{
    const auto root = writePatchXml (documentWithEveryKind(), {});
    const auto* graph = root->getChildByName ("GRAPH");
    ASSERT_NE (graph, nullptr);

    // Runs of equal tags collapse to one entry, so the 105 modules count as a single MODULE. A
    // module written after the groups would show up as a second MODULE in the joined text.
    juce::StringArray order;
    for (auto* child = graph->getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (order.isEmpty() || order[order.size() - 1] != child->getTagName())
            order.add (child->getTagName());
    EXPECT_EQ (order.joinIntoString (" "), "ScalaTuning MODULE GROUP CABLE MACRO");
}
} // namespace
} // namespace tessivane::patch_xml_round_trip_test
