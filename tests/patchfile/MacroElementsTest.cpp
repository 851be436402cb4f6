/*
 * Checks how the macros of a patch are written to the patch file and read back. Writing tests fill
 * a DocumentState by hand, inspect the attributes and children of the MACRO elements, then send
 * the state through a round trip that must lose nothing. Reading tests build document text from
 * small string helpers and check the resulting patch or the message from the reader, where an
 * empty string means success. Malformed documents form a table run through one parameterised test,
 * and the last tests call readMacroValueList on single elements. The modules built as text and
 * those built in memory share the ids 1 to 4.
 */
#include "MacroPatchTestSupport.h"
#include "PatchXmlTestSupport.h"

#include "model/DefaultPatches.h"
#include "patchfile/MacroElements.h"
#include "patchfile/MacroValueListElements.h"
#include "patchfile/PatchXml.h"

#include <gtest/gtest.h>

#include <optional>

namespace tessivane::macro_elements_test
{
namespace
{
using test::documentWithGraph;
using test::macroElement;
using test::moduleElement;
using test::targetElement;

// The messages are compared word for word, so a new wording in the reader has to be repeated here.
// Several kinds of bad input share one message, which is why the cases in the table below carry
// names of their own.
const juce::String invalidSlot = "Invalid macro slot.";
const juce::String invalidValue = "Invalid macro value.";
const juce::String invalidSelection = "Invalid selection of macro target values.";
const juce::String invalidOrder = "Invalid macro order.";

// Modules 1 LFO, 2 Advanced Mixer, 3 CV Mixer, 4 Pitch Shifter.
const juce::String targetModules = moduleElement (1, "lfo") + moduleElement (2, "quad-mixer") +
                                   moduleElement (3, "cv-mixer") + moduleElement (4, "pitch-shifter");

// Builds the modules of targetModules in memory, with the same ids and in id order, so modules[1]
// is module 2 and modules[2] is module 3. A target's parameter number in the file depends on the
// kind of module it points to, so the modules have to be in the state before it is written.
DocumentState stateWithTargetModules()
{
    DocumentState state;
    state.patch.modules = {
        makeCatalogueModule (1, kinds::lfo, 0, 0), makeCatalogueModule (2, kinds::advancedMixer, 400, 0),
        makeCatalogueModule (3, kinds::cvMixer, 800, 0), makeCatalogueModule (4, kinds::pitchShifter, 1200, 0)};
    // Four inputs each, the size the reader assumes for these mixers.
    state.patch.modules[1].extraInputs = 2;
    state.patch.modules[2].extraInputs = 2;
    return state;
}

// The default range of 0 to 1 lets a plain target use the short form on the MACRO element. Tests
// that need a TARGET child pass a smaller range, such as 0 to 0.5.
MacroTarget target (int module, int parameter, float first = 0.0f, float second = 1.0f, bool inverted = false)
{
    MacroTarget t;
    t.module = module;
    t.parameter = parameter;
    t.range = {first, second};
    t.inverted = inverted;
    return t;
}

// Finds the element by its position among the MACRO children, not by its index attribute. A miss
// records a test failure and returns a static placeholder, so the caller still gets a valid
// reference and the test can go on. Otherwise the reference points into root, which has to outlive
// it.
const juce::XmlElement& macroSlotElement (const juce::XmlElement& root, int slot)
{
    const auto* graph = root.getChildByName ("GRAPH");
    int seen = 0;
    // The tag is tested first, so seen counts MACRO elements alone and the other children of GRAPH
    // do not shift the slot.
    for (auto* child = graph->getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (child->hasTagName ("MACRO") && seen++ == slot)
            return *child;
    static const juce::XmlElement none ("NONE");
    ADD_FAILURE() << "no MACRO " << slot;
    return none;
}

// Keeps the order in which the element holds its attributes. One comparison therefore checks what
// is written, what is left out and in which order.
juce::String attributeNames (const juce::XmlElement& element)
{
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));
    return names.joinIntoString (" ");
}

TEST (MacroElements, UnusedMacrosStillWriteEverySlot)
{
    const auto root = writePatchXml (DocumentState{}, {});
    const auto* graph = root->getChildByName ("GRAPH");
    int macroCount = 0;
    for (auto* child : graph->getChildWithTagNameIterator ("MACRO"))
        macroCount += child != nullptr ? 1 : 0;
    EXPECT_EQ (macroCount, macroSlotCount);
    for (int slot = 0; slot < macroSlotCount; ++slot)
    {
        const auto& element = macroSlotElement (*root, slot);
        // An unused slot leaves out name, controller and target attributes instead of writing them
        // empty.
        EXPECT_EQ (attributeNames (element), "index value");
        EXPECT_EQ (element.getIntAttribute ("index"), slot);
        EXPECT_EQ (element.getNumChildElements(), 0);
    }
    // The identity order is the default and is left out, whereas initialEmptyMacro is written even
    // when it is 0.
    EXPECT_FALSE (graph->hasAttribute ("macroOrder"));
    EXPECT_EQ (graph->getStringAttribute ("initialEmptyMacro"), "0");
}

// A target running from 0 up to 1 is stored as module and parameter on the MACRO element; the
// other spans here need a TARGET child. Inversion swaps the ends: the range 0 to 1 inverted starts
// at 1 and needs the child, while 1 to 0 inverted starts at 0 and ends at 1, so it fits the short
// form with the inverted flag added.
TEST (MacroElements, FullRangeTargetIsWrittenOnTheMacroItself)
{
    auto state = stateWithTargetModules();
    auto& macros = state.patch.macros;
    macros[0].targets = {target (4, 0)};
    macros[0].value = 0.25f;
    macros[0].name = "Pitch";
    state.patch.macroMidiCC[0] = 20;
    macros[1].targets = {target (4, 0, 0.0f, 1.0f, true)}; // written from 1 down to 0
    macros[2].targets = {target (4, 0, 1.0f, 0.0f, true)}; // written from 0 up to 1, inverted
    macros[3].targets = {target (4, 0, 0.0f, 0.5f)};

    const auto root = writePatchXml (state, {});
    const auto& shortForm = macroSlotElement (*root, 0);
    EXPECT_EQ (attributeNames (shortForm), "index value name midiCC module parameter");
    EXPECT_EQ (shortForm.getNumChildElements(), 0);

    const auto& downward = macroSlotElement (*root, 1);
    ASSERT_EQ (downward.getNumChildElements(), 1);
    const auto* child = downward.getFirstChildElement();
    EXPECT_EQ (child->getTagName(), "TARGET");
    EXPECT_EQ (attributeNames (*child), "module parameter inverted start end");
    EXPECT_EQ (child->getStringAttribute ("start"), "1.0");
    EXPECT_EQ (child->getStringAttribute ("end"), "0.0");

    EXPECT_EQ (attributeNames (macroSlotElement (*root, 2)), "index value module parameter inverted");
    EXPECT_EQ (macroSlotElement (*root, 3).getChildByName ("TARGET")->getStringAttribute ("end"), "0.5");

    // Slots 0 to 3 hold targets, so 4 is the first free one.
    state.patch.initialEmptyMacro = 4;
    test::expectSameMacros (state.patch, test::roundTrip (state).patch);
}

// Memory and file number the mixer parameters differently. For the Advanced Mixer 4, 5 and 8 in
// memory become 8, 2 and 7 in the file; for the CV Mixer 2 and 5 become 4 and 3, while 1 stays.
// The round trip shows that the reader undoes this, so a change to one direction needs the
// matching change in the other.
TEST (MacroElements, EarlierParameterOrderOfMixersStaysInTheFile)
{
    auto state = stateWithTargetModules();
    state.patch.macros[0].targets = {target (2, 4, 0.0f, 0.5f), target (2, 5, 0.0f, 0.5f), target (2, 8, 0.0f, 0.5f),
                                     target (3, 2, 0.0f, 0.5f), target (3, 5, 0.0f, 0.5f), target (3, 1, 0.0f, 0.5f)};

    const auto root = writePatchXml (state, {});
    juce::StringArray written;
    for (auto* child : macroSlotElement (*root, 0).getChildIterator())
        written.add (child->getStringAttribute ("module") + ":" + child->getStringAttribute ("parameter"));
    EXPECT_EQ (written.joinIntoString (" "), "2:8 2:2 2:7 3:4 3:3 3:1");

    test::expectSameMacros (state.patch, test::roundTrip (state).patch);
}

// The file marks the bipolar case and leaves the unipolar one unmarked, the reverse of the flag in
// memory. An LFO amount target without the attribute therefore reads back with unipolarAmount set.
TEST (MacroElements, LfoAmountStoresItsBipolarSpan)
{
    auto state = stateWithTargetModules();
    auto unipolar = target (1, 1, 0.0f, 0.5f);
    unipolar.unipolarAmount = true;
    state.patch.macros[0].targets = {unipolar};
    state.patch.macros[1].targets = {target (1, 1, 0.0f, 0.5f)};

    const auto root = writePatchXml (state, {});
    EXPECT_FALSE (macroSlotElement (*root, 0).getChildByName ("TARGET")->hasAttribute ("bipolarAmount"));
    EXPECT_EQ (macroSlotElement (*root, 1).getChildByName ("TARGET")->getStringAttribute ("bipolarAmount"), "1");
    test::expectSameMacros (state.patch, test::roundTrip (state).patch);
}

TEST (MacroElements, ValueListsRoundTripInEveryMode)
{
    auto state = stateWithTargetModules();
    auto& macros = state.patch.macros;

    auto discrete = target (4, 4); // pitch mode, choices 0..2
    discrete.values.mode = MacroValueList::switchedOn;
    // Ranges are half-open: 0 to 1 holds choice 0 and 2 to 3 holds choice 2. Choice 1 is left out,
    // and that gap keeps the two ranges from joining into one.
    discrete.values.selectedRanges.addRange ({0, 1});
    discrete.values.selectedRanges.addRange ({2, 3});
    macros[0].targets = {discrete};

    auto bypassed = discrete;
    bypassed.values.mode = MacroValueList::switchedOff;
    macros[1].targets = {bypassed};

    auto continuous = target (4, 1); // fine tune
    continuous.values.mode = MacroValueList::switchedOn;
    continuous.values.numbers = {{-50.0f, true}, {0.0f, false}, {12.5f, true}};
    macros[2].targets = {continuous};

    // Switched on with nothing selected. Unselected entries alone would read back as switched off,
    // so emptyValueList has to carry the mode. The next macro does the same with no entries at
    // all.
    auto enabledButEmpty = continuous;
    enabledButEmpty.values.numbers = {{-50.0f, false}};
    macros[3].targets = {enabledButEmpty};
    auto enabledNothing = continuous;
    enabledNothing.values.numbers.clear();
    macros[4].targets = {enabledNothing};

    // Unselected entries on their own mean switched off, so here the mode and the entries agree.
    auto unselected = continuous;
    unselected.values.mode = MacroValueList::switchedOff;
    unselected.values.numbers = {{1.0f, false}, {2.0f, false}};
    macros[5].targets = {unselected};

    // The LFO's rate pairs with its division (choices 0..20) when synced.
    auto rate = target (1, 0, 0.0f, 0.75f);
    rate.alternateRateValues.mode = MacroValueList::switchedOn;
    rate.alternateRateValues.selectedRanges.addRange ({4, 9});
    macros[6].targets = {rate};

    const auto root = writePatchXml (state, {});
    // A list that selects something puts even this full-range target into a TARGET child, while
    // the list of macro 3, which selects nothing, stays with the short form.
    EXPECT_EQ (macroSlotElement (*root, 0).getChildByName ("TARGET")->getStringAttribute ("values"), "0:1,2:3");
    EXPECT_EQ (attributeNames (macroSlotElement (*root, 3)),
               "index value module parameter valuesEnabled emptyValueList");
    EXPECT_NE (macroSlotElement (*root, 6).getChildByName ("TARGET")->getChildByName ("ALTERNATE_RATE_VALUES"),
               nullptr);

    state.patch.initialEmptyMacro = 7;
    test::expectSameMacros (state.patch, test::roundTrip (state).patch);
}

TEST (MacroElements, SlotSettingsRoundTrip)
{
    auto state = stateWithTargetModules();
    auto& patch = state.patch;
    patch.macros[9].name = "Brightness";
    patch.macros[9].value = 1.0f;
    // Controller 0 is a real assignment and must not be taken for none, so midiCC has to appear
    // among the attributes checked below.
    patch.macroMidiCC[9] = 0;
    patch.performancePlacement[9] = juce::Point<float> (120.5f, -40.0f);
    patch.macroAppearance[9].knobStyle = 3;
    patch.macroAppearance[9].showValue = false;
    // Only the first and last places change, yet the attribute lists all 64 slots.
    std::swap (patch.macroOrder[0], patch.macroOrder[63]);
    // There are unused slots here, so a reader that worked the value out for itself would not
    // arrive at -1. The round trip thus shows that the stored value wins.
    patch.initialEmptyMacro = -1;

    const auto root = writePatchXml (state, {});
    EXPECT_EQ (root->getChildByName ("GRAPH")->getStringAttribute ("macroOrder"),
               "63,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,"
               "36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,0");
    EXPECT_EQ (attributeNames (macroSlotElement (*root, 9)),
               "index value name midiCC knobStyle showValue performanceX performanceY");
    test::expectSameMacros (patch, test::roundTrip (state).patch);
}

// Reads a document that is expected to give no message. EXPECT is used because a fatal ASSERT
// cannot return from a function that has a result; after a failed read the caller's checks run on
// whatever the state then holds.
Patch readPatch (const juce::String& graphContent, const juce::String& graphAttributes = {})
{
    DocumentState state;
    EXPECT_EQ (test::readDocumentText (documentWithGraph (graphContent, graphAttributes), state), juce::String());
    return state.patch;
}

TEST (MacroElements, NamesAreSanitisedAndShortFormNeedsAModule)
{
    // The name holds a real tab and a real line break: the tab becomes a blank and the trailing
    // break goes. Module 0 stands for no target, so macro 1 reads without a message and stays
    // empty.
    const auto patch = readPatch (targetModules + macroElement (0, "name=\"Lead\tSynth\r\n\" midiCC=\"7\"") +
                                  macroElement (1, "module=\"0\" parameter=\"3\""));
    EXPECT_EQ (patch.macros[0].name, "Lead Synth");
    EXPECT_EQ (patch.macroMidiCC[0], 7);
    EXPECT_TRUE (patch.macros[1].targets.empty());
}

TEST (MacroElements, InitialEmptyMacroDefaultsToTheFirstUnusedSlot)
{
    // Slots 0 and 1 have targets, so without the attribute the search ends at 2.
    EXPECT_EQ (readPatch (targetModules + macroElement (0, "module=\"4\" parameter=\"0\"") +
                          macroElement (1, "module=\"4\" parameter=\"1\""))
                   .initialEmptyMacro,
               2);
    // A stored attribute is taken as it is, although slots before 5 have no targets.
    EXPECT_EQ (
        readPatch (targetModules + macroElement (0, "midiCC=\"1\""), "initialEmptyMacro=\"5\"").initialEmptyMacro, 5);

    // A name alone is enough to make a slot count as used. With all 64 named none is left, which
    // gives -1.
    juce::String allNamed;
    for (int slot = 0; slot < macroSlotCount; ++slot)
        allNamed << macroElement (slot, "name=\"m\"");
    EXPECT_EQ (readPatch (allNamed).initialEmptyMacro, -1);
}

TEST (MacroElements, MacroOrderIsReadInItsOneSpelling)
{
    juce::StringArray swapped;
    for (int place = 0; place < macroSlotCount; ++place)
        swapped.add (juce::String (place == 0 ? 1 : place == 1 ? 0 : place));
    // The index into macroOrder is the place and the entry is the slot. Place 63 is checked as
    // well, to show that the list was read to its end.
    const auto patch = readPatch ({}, "macroOrder=\"" + swapped.joinIntoString (",") + "\"");
    EXPECT_EQ (patch.macroOrder[0], 1);
    EXPECT_EQ (patch.macroOrder[1], 0);
    EXPECT_EQ (patch.macroOrder[63], 63);
}

TEST (MacroElements, TwelveThousandTwoHundredEightyEightTargetsAreTheMost)
{
    // The same target is repeated count times, which keeps the document simple but breaks another
    // rule. The message about repeats therefore proves that 12288 targets passed the count, and
    // one more target is stopped by the count itself.
    const auto targets = [] (int count)
    {
        return macroElement (
            0, {}, juce::String::repeatedString ("<TARGET module=\"4\" parameter=\"0\" end=\"0.5\"/>", count));
    };
    // The reader takes 12288; the patch rules then refuse the repeats.
    EXPECT_EQ (test::readDocumentText (documentWithGraph (targetModules + targets (maximumTargetsPerMacro))),
               "A macro has a repeated target.");
    EXPECT_EQ (test::readDocumentText (documentWithGraph (targetModules + targets (maximumTargetsPerMacro + 1))),
               "Too many macro targets.");
}

// The identity order of `count` slots, with the token of slot 1 replaced when asked.
juce::String macroOrderWith (int count, std::optional<juce::String> secondToken = std::nullopt)
{
    juce::StringArray tokens;
    for (int i = 0; i < count; ++i)
        tokens.add (juce::String (i));
    // The second token normally reads 1, so a replacement such as 01 or +1 has the right number in
    // the right place and can fail through its spelling alone.
    if (secondToken.has_value())
        tokens.set (1, *secondToken);
    return "macroOrder=\"" + tokens.joinIntoString (",") + "\"";
}

// One document that must be refused: what goes inside GRAPH, the attributes on GRAPH and the exact
// message expected.
struct MacroCase
{
    const char* name;
    juce::String graphContent;
    juce::String graphAttributes;
    juce::String message;
};

// GoogleTest finds this overload through the namespace of MacroCase, so it has to stay beside the
// type. Failures then show the case name.
void PrintTo (const MacroCase& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedMacros : public ::testing::TestWithParam<MacroCase>
{
};

TEST_P (MalformedMacros, FailWithTheirMessage)
{
    EXPECT_EQ (test::readDocumentText (documentWithGraph (GetParam().graphContent, GetParam().graphAttributes)),
               GetParam().message);
}

// Module 4 and its choice parameter 4 both exist, so the list text is the one thing wrong with the
// document.
MacroCase valuesCase (const char* name, const juce::String& values)
{
    return {name,
            targetModules + macroElement (0, {}, targetElement (4, 4, "values=\"" + values + "\"")),
            {},
            invalidSelection};
}

// Uses the continuous fine tune parameter, whose values are child elements and not index ranges.
MacroCase childrenCase (const char* name, const juce::String& children)
{
    return {name, targetModules + macroElement (0, {}, targetElement (4, 1, {}, children)), {}, invalidSelection};
}

// The numbers run from 0 to count - 1 and are distinct, so a refusal comes from the count and not
// from repeats.
juce::String valueChildren (int count)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text << "<VALUE number=\"" << i << "\"/>";
    return text;
}

// Leaves a gap of one after each range, because touching ranges are refused: a count of 3 gives
// 0:1,2:3,4:5.
juce::String apartRanges (int count)
{
    juce::StringArray ranges;
    for (int i = 0; i < count; ++i)
        ranges.add (juce::String (2 * i) + ":" + juce::String (2 * i + 1));
    return ranges.joinIntoString (",");
}

// Several cases sit just past a limit. A bound of ten digits fails even though 1234567890 fits an
// int, and nine digits are accepted further down. 1e39 is a valid double but exceeds the largest
// float, about 3.4e38. A full order needs 118 digits and 63 commas, 181 characters, so 192 zeros
// are longer than any valid one. Replacing token 1 by 0 makes slot 0 appear twice and slot 1 not
// at all.
INSTANTIATE_TEST_SUITE_P (
    Macros, MalformedMacros,
    ::testing::Values (
        MacroCase{"no index", "<MACRO value=\"0.5\"/>", {}, invalidSlot},
        MacroCase{"index 64", macroElement (64), {}, invalidSlot},
        MacroCase{"index -1", macroElement (-1), {}, invalidSlot},
        MacroCase{"index twice", macroElement (3) + macroElement (3), {}, invalidSlot},
        MacroCase{"value above 1", macroElement (0, "value=\"1.0001\""), {}, invalidValue},
        MacroCase{"value below 0", macroElement (0, "value=\"-0.5\""), {}, invalidValue},
        MacroCase{"value not a number", macroElement (0, "value=\"nan\""), {}, invalidValue},
        valuesCase ("range backwards", "3:1"), valuesCase ("range overlapping", "0:3,2:5"),
        valuesCase ("range touching", "0:3,3:5"), valuesCase ("range before the first", "2:3,0:1"),
        valuesCase ("letters", "a:3"), valuesCase ("ten digits", "0:1234567890"), valuesCase ("empty", ""),
        valuesCase ("empty token", "0:1,"), valuesCase ("no colon", "3"), valuesCase ("two colons", "0:1:2"),
        valuesCase ("two minus signs", "--3:2"), valuesCase ("plus sign", "+0:2"),
        valuesCase ("129 ranges", apartRanges (129)), childrenCase ("129 values", valueChildren (129)),
        childrenCase ("text after the number", "<VALUE number=\"1.5x\"/>"),
        childrenCase ("no number", "<UNSELECTED_VALUE/>"), childrenCase ("beyond float", "<VALUE number=\"1e39\"/>"),
        childrenCase ("infinite", "<VALUE number=\"-inf\"/>"),
        childrenCase ("alternate list", "<ALTERNATE_RATE_VALUES values=\"2:1\"/>"),
        MacroCase{"short form list",
                  targetModules + macroElement (0, "module=\"4\" parameter=\"4\" values=\"1:0\""),
                  {},
                  invalidSelection},
        MacroCase{
            "position without y", macroElement (0, "performanceX=\"10\""), {}, "Incomplete performance position."},
        MacroCase{
            "position without x", macroElement (0, "performanceY=\"10\""), {}, "Incomplete performance position."},
        MacroCase{
            "colour of seven digits", macroElement (0, "uiColour=\"fff0000\""), {}, "Invalid control appearance."},
        MacroCase{"colour in 0x form", macroElement (0, "uiColour=\"0xff0000\""), {}, "Invalid control appearance."},
        MacroCase{"63 slots in the order", {}, macroOrderWith (63), invalidOrder},
        MacroCase{"leading zero in the order", {}, macroOrderWith (64, "01"), invalidOrder},
        MacroCase{"plus sign in the order", {}, macroOrderWith (64, "+1"), invalidOrder},
        MacroCase{"blank in the order", {}, macroOrderWith (64, " 1"), invalidOrder},
        MacroCase{"empty token in the order", {}, macroOrderWith (64, ""), invalidOrder},
        MacroCase{"order too long", {}, "macroOrder=\"" + juce::String::repeatedString ("0", 192) + "\"", invalidOrder},
        MacroCase{"order repeats a slot", {}, macroOrderWith (64, "0"), invalidOrder},
        MacroCase{"order out of range", {}, macroOrderWith (64, "-1"), invalidOrder}));

// The text has to be well-formed XML, since the parsed element is used directly. The tag name T is
// arbitrary: the list is read from the attributes and children.
MacroValueList readList (const juce::String& elementText)
{
    const auto element = juce::parseXML (elementText);
    MacroValueList list;
    EXPECT_TRUE (readMacroValueList (*element, list)) << elementText;
    return list;
}

// Without flags the selection decides: one selected value or range switches the list on, and
// unselected entries alone leave it off. valuesEnabled overrides that in both directions, and a
// word starting with y counts as true.
TEST (MacroValueLists, ModeFollowsTheFlagsAndTheSelection)
{
    EXPECT_EQ (readList ("<T/>").mode, MacroValueList::noList);
    EXPECT_EQ (readList ("<T><UNSELECTED_VALUE number=\"1\"/><UNSELECTED_VALUE number=\"2\"/></T>").mode,
               MacroValueList::switchedOff);
    EXPECT_EQ (readList ("<T><UNSELECTED_VALUE number=\"1\"/><VALUE number=\"2\"/></T>").mode,
               MacroValueList::switchedOn);
    EXPECT_EQ (readList ("<T values=\"0:3\"/>").mode, MacroValueList::switchedOn);
    EXPECT_EQ (readList ("<T values=\"0:3\" valuesEnabled=\"0\"/>").mode, MacroValueList::switchedOff);
    EXPECT_EQ (readList ("<T valuesEnabled=\"false\"/>").mode, MacroValueList::switchedOff);
    EXPECT_EQ (readList ("<T valuesEnabled=\"yes\"/>").mode, MacroValueList::switchedOn);

    // emptyValueList outranks valuesEnabled: the list is on although the other flag says 0.
    const auto empty = readList ("<T valuesEnabled=\"0\" emptyValueList=\"1\"/>");
    EXPECT_EQ (empty.mode, MacroValueList::switchedOn);
    EXPECT_TRUE (empty.isEmpty());
}

TEST (MacroValueLists, RangesAndEntriesAreReadAsWritten)
{
    // Lower bounds may be negative. The range -3:2 holds the five values -3 to 1, since the end is
    // not included.
    const auto ranges = readList ("<T values=\"-3:2,5:7,10:999999999\"/>");
    ASSERT_EQ (ranges.selectedRanges.getNumRanges(), 3);
    EXPECT_EQ (ranges.selectedRanges.getRange (0), juce::Range<int> (-3, 2));
    EXPECT_EQ (ranges.selectedRanges.getRange (1), juce::Range<int> (5, 7));
    EXPECT_EQ (ranges.selectedRanges.getRange (2), juce::Range<int> (10, 999999999));
    // Counted in 64 bits, so a stored list cannot overflow the count.
    EXPECT_EQ (ranges.selectedCount(), 5 + 2 + 999999989);

    // 128 is the largest count accepted for ranges and for values; the table above refuses 129 of
    // each.
    EXPECT_EQ (readList ("<T values=\"" + apartRanges (128) + "\"/>").selectedRanges.getNumRanges(), 128);
    EXPECT_EQ (readList ("<T>" + valueChildren (128) + "</T>").numbers.size(), 128u);

    // A blank before the number is accepted, tag names match in either case, and children with
    // another tag are skipped before their number is looked at. The second number is the lowest
    // float, so that limit itself is still valid.
    const auto entries = readList ("<T><VALUE number=\" 2.5\"/><unselected_value number=\"-3.4028234663852886e38\"/>"
                                   "<OTHER number=\"x\"/></T>");
    EXPECT_EQ (entries.numbers,
               (std::vector<MacroValueList::Entry>{{2.5f, true}, {-std::numeric_limits<float>::max(), false}}));
}
} // namespace
} // namespace tessivane::macro_elements_test
