/*
 * Saves and restores plug-in state through the framework's binary block and checks what survives,
 * what is clamped and what is refused. Most cases build a block from a patch or from damaged
 * bytes, hand it to an instance, and compare the XML that instance writes before and after. The
 * restore of a good block replaces patch, settings and undo history, while a refused one must
 * leave them as they were and leave a message that can be taken once. Instances are therefore
 * first moved away from their defaults, so that a lost or an ignored restore shows.
 */
#include "ProcessorTestSupport.h"

#include "catalogue/Kinds.h"
#include "engine/MpeSettings.h"
#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "patchfile/PatchXml.h"
#include "patchfile/PatchXmlElementBound.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace tessivane::state_test
{
namespace
{
// A state block of the default patch with `attributes` on its root.
juce::MemoryBlock blockWith (const juce::StringPairArray& attributes)
{
    // Attributes are written as raw text after the patch, replacing one of the same name, so a
    // test can store values that the writer itself would not produce, such as "nan" or "-5".
    DocumentState state;
    state.patch = makeDefaultPatch();
    auto root = writePatchXml (state, {});
    for (const auto& key : attributes.getAllKeys())
        root->setAttribute (key, attributes[key]);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*root, block);
    return block;
}

// Goes through the real save, so a comparison also covers what lies outside the document, such as
// the preset name and the bypass. The result is null when the block cannot be decoded, and callers
// dereference it unchecked.
std::unique_ptr<juce::XmlElement> xmlOf (TessivaneAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int)block.getSize());
}

// Restores `block` into an instance with a patch and preset of its own: the block is refused with
// `reason`, told once, and nothing of the instance changes.
void expectRefusedKeepingEverything (const juce::MemoryBlock& block, const juce::String& reason)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    // Voices and preset name are changed before the reference is saved; a restore that fell back
    // to a fresh patch would then differ from it.
    processor.getDocument().setVoices (4);
    juce::String preset = "Mine";
    processor.swapCurrentPresetName (preset);
    const auto before = xmlOf (processor);

    processor.setStateInformation (block.getData(), (int)block.getSize());
    // With false as second argument the order of attributes has to match too, not just their
    // values.
    EXPECT_TRUE (xmlOf (processor)->isEquivalentTo (before.get(), false));
    EXPECT_EQ (processor.getCurrentPresetName(), "Mine");
    // The first call hands over the message and empties it, which is why the second one must find
    // nothing.
    EXPECT_EQ (processor.takeRestoreFailure(), "The project's Tessivane state could not be restored. " + reason);
    EXPECT_TRUE (processor.takeRestoreFailure().isEmpty());
}

TEST (StateTest, AStateRestoresTheSamePatchAndAttributesInTheOtherEdition)
{
    test::ProcessorFixture from (Edition::standalone);
    auto& source = from.make();
    // The switch is off by default, so a 1 in the target can have come from the block alone. It is
    // checked apart from the patch because writePatchXml with empty extras is given the document
    // state and nothing of the processor.
    source.getBypassParameter().setValue (1.0f);
    juce::MemoryBlock block;
    source.getStateInformation (block);

    test::ProcessorFixture to (Edition::effect);
    auto& target = to.make();
    target.setStateInformation (block.getData(), (int)block.getSize());

    const auto a = writePatchXml (source.getDocument().currentState(), {});
    const auto b = writePatchXml (target.getDocument().currentState(), {});
    EXPECT_TRUE (a->isEquivalentTo (b.get(), false));
    EXPECT_EQ (target.getBypassParameter().getValue(), 1.0f);
    EXPECT_EQ (target.getCurrentPresetName(), "(Init)");
    // Restoring is not an edit: nothing is left that would undo back to the patch before it.
    EXPECT_EQ (target.getDocument().undoDepth(), 0);
}

TEST (StateTest, ABarePatchRestoresWithDefaults)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    // Turned on first, so that reading 0 afterwards proves that a missing attribute resets the
    // switch instead of leaving it alone.
    processor.getBypassParameter().setValue (1.0f);
    DocumentState state;
    state.patch = makeInstrumentPatch();
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*writePatchXml (state, {}), block);
    processor.setStateInformation (block.getData(), (int)block.getSize());

    EXPECT_EQ (processor.getDocument().currentState().patch.modules.size(), 8u);
    EXPECT_EQ (processor.getBypassParameter().getValue(), 0.0f) << "the patch plays";
    EXPECT_EQ (processor.getUiFlags(), 17u);
    EXPECT_EQ (processor.getCurrentPresetName(), "(Init)");
    // Read back from the word the engine holds, which shows that the defaults reach the engine
    // too.
    EXPECT_EQ (unpackMpeSettings (processor.getEngine().mpeSettingsWordValue()),
               (MpeSettings{false, 15, 0, 48, 2, 48, 2}));
}

// Each count is first held to 0..15 and the bend to 0..96. When both zones are in use they share
// 14 member channels, since each zone needs one of the 16 as its manager channel: 7 lower members
// leave 7 of the 12 upper ones asked for. Text without leading digits reads as 0, and "1e39" reads
// as 1 because the integer ends at the "e".
TEST (StateTest, MpeNumbersAreClampedNeverRefused)
{
    struct Case
    {
        const char* lower;
        const char* upper;
        const char* bend;
        int lowerMembers, upperMembers, noteBend;
    };
    const Case cases[] = {
        {"20", "0", "48", 15, 0, 48},
        {"7", "12", "48", 7, 7, 48},
        {"0", "15", "48", 0, 15, 48},
        {"15", "0", "200", 15, 0, 96},
        {"15", "0", "-3", 15, 0, 0},
        {"abc", "0", "48", 0, 0, 48},
        // Beyond the int range: they stop at its ends instead of wrapping round.
        {"4294967296", "0", "99999999999", 15, 0, 96},
        {"-4294967296", "2", "-99999999999", 0, 2, 0},
        {"nan", "inf", "1e39", 0, 0, 1},
    };
    // One instance serves all the cases, so each restore also has to replace the values left by
    // the one before.
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    for (const auto& c : cases)
    {
        juce::StringPairArray attributes;
        attributes.set ("MpeEnabled", "1");
        attributes.set ("MpeLowerMembers", c.lower);
        attributes.set ("MpeUpperMembers", c.upper);
        attributes.set ("MpeLowerNoteBend", c.bend);
        const auto block = blockWith (attributes);
        processor.setStateInformation (block.getData(), (int)block.getSize());
        const auto mpe = unpackMpeSettings (processor.getEngine().mpeSettingsWordValue());
        EXPECT_TRUE (mpe.enabled);
        EXPECT_EQ (mpe.lowerMembers, c.lowerMembers) << c.lower << "/" << c.upper;
        EXPECT_EQ (mpe.upperMembers, c.upperMembers) << c.lower << "/" << c.upper;
        EXPECT_EQ (mpe.lowerNoteBend, c.noteBend) << c.bend;
    }
}

// The state's "Bypass" is 1 while the patch is heard, the switch turned round: a stored value outside
// 0..1 is clamped, one that is not a number is the default (heard, the switch off), and what is saved
// again is always a finite number.
TEST (StateTest, BypassValuesOutsideTheirRangeAreClampedAndNeverSavedAsNonFinite)
{
    struct Case
    {
        const char* stored;
        float value;
    };
    // The expected value is 1 minus the clamped stored one: "0.25" gives 0.75, and "-5" is clamped
    // to 0 and gives 1. "-inf" tells the two rules apart: clamped it would give 1, but as a
    // non-finite value it takes the default, 0.
    const Case cases[] = {{"nan", 0.0f}, {"inf", 0.0f}, {"-inf", 0.0f}, {"1e39", 0.0f}, {"-5", 1.0f},
                          {"5", 0.0f},   {"0", 1.0f},   {"1", 0.0f},    {"0.25", 0.75f}};
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        // No case expects 0.5, so a restore that left the parameter untouched would fail in each
        // of them.
        processor.getBypassParameter().setValue (0.5f);
        juce::StringPairArray attributes;
        attributes.set ("Bypass", c.stored);
        const auto block = blockWith (attributes);
        processor.setStateInformation (block.getData(), (int)block.getSize());
        EXPECT_EQ (processor.getBypassParameter().getValue(), c.value);

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        const auto text = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int)saved.getSize())->toString();
        // The equals sign and quotes tie the search to a whole attribute value, so a name or word
        // that merely contains "inf" does not match.
        for (const auto* value : {"=\"nan\"", "=\"inf\"", "=\"-inf\""})
            EXPECT_FALSE (text.containsIgnoreCase (value)) << text.substring (0, 300);
    }
    // A host's automation goes the same way.
    processor.getBypassParameter().setValue (2.0f);
    EXPECT_EQ (processor.getBypassParameter().getValue(), 1.0f);
    // NaN fails every ordering comparison, so a clamp made of comparisons alone could pass it on.
    // It has to end at the default.
    processor.getBypassParameter().setValue (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (processor.getBypassParameter().getValue(), 0.0f);
}

TEST (StateTest, AFailedRestoreKeepsEverythingAndIsReportedOnceForTheEditor)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    auto& document = processor.getDocument();
    // Two edits come first so that the undo depth noted below describes a document with changes of
    // its own.
    document.setVoices (4);
    document.setVoices (5);
    juce::String preset = "Mine";
    processor.swapCurrentPresetName (preset);
    const auto before = xmlOf (processor);
    const int undo = document.undoDepth();

    juce::MemoryBlock unreadable;
    // The block decodes to XML with the right root name, so this refusal comes from the patch
    // check and not from the binary form.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("Tessivane"), unreadable); // no schema
    processor.setStateInformation (unreadable.getData(), (int)unreadable.getSize());

    EXPECT_TRUE (xmlOf (processor)->isEquivalentTo (before.get(), false));
    EXPECT_EQ (document.undoDepth(), undo);
    // A restore that was applied and then undone would also bring the old patch back, but it would
    // leave a redo step behind.
    EXPECT_EQ (document.redoDepth(), 0);
    const auto message = processor.takeRestoreFailure();
    EXPECT_TRUE (message.isNotEmpty());
    EXPECT_TRUE (processor.takeRestoreFailure().isEmpty());

    // A good state afterwards clears what was not yet shown.
    processor.setStateInformation (unreadable.getData(), (int)unreadable.getSize());
    const auto good = blockWith ({});
    processor.setStateInformation (good.getData(), (int)good.getSize());
    EXPECT_TRUE (processor.takeRestoreFailure().isEmpty());
    // Unlike the refused blocks, a good one does reset the undo history.
    EXPECT_EQ (document.undoDepth(), 0);
}

// Only the framework's binary form is a state: plain patch text, a block whose stored length reads as
// negative, and a bare header are refused, reported once and change nothing.
TEST (StateTest, BlocksThatAreNotTheBinaryFormAreRefused)
{
    // The preset name marks this block: seeing "Restored" later proves that its content was read.
    juce::StringPairArray restored;
    restored.set ("Preset", "Restored");
    const auto good = blockWith (restored);
    const auto text = writePatchXml (DocumentState{}, {})->toString();

    std::vector<std::pair<const char*, juce::MemoryBlock>> blocks;
    blocks.emplace_back ("plain text", juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    for (const auto length : {0x80000000u, 0xFFFFFFFFu, 0u})
    {
        auto block = good;
        // The binary form is a 32-bit magic number, a 32-bit length and then the text, so index 1
        // is the length. As a signed number 0x80000000 is the lowest int and 0xFFFFFFFF is -1.
        // Each round changes a copy, because good is needed again below.
        static_cast<juce::uint32*> (block.getData())[1] = length;
        blocks.emplace_back ("a length that is not above 0", block);
    }
    // Eight bytes are just the magic number and the length, which here promises text that does not
    // follow.
    blocks.emplace_back ("the header alone", juce::MemoryBlock (good.getData(), 8));

    for (const auto& [what, block] : blocks)
    {
        SCOPED_TRACE (what);
        expectRefusedKeepingEverything (block, "The saved data is not a readable patch.");
    }

    // A stored length beyond the block, but below 0x80000000, reads what is there.
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    auto longer = good;
    // This is the largest positive int. The framework cuts the length to the bytes that follow the
    // header, so the whole text is still read.
    static_cast<juce::uint32*> (longer.getData())[1] = 0x7FFFFFFFu;
    processor.setStateInformation (longer.getData(), (int)longer.getSize());
    EXPECT_EQ (processor.getCurrentPresetName(), "Restored");
}

// What a host hands on for text that is not our state, and a state of another program: each is refused
// with the message the editor shows, and nothing of the instance is replaced.
TEST (StateTest, TextAndStatesThatAreNotOursAreRefusedAloudAndReplaceNothing)
{
    // The LV2 edition stores the block as the framework's text form and decodes what it gets back.
    const auto decodedByTheLv2Edition = [] (const char* text)
    {
        // The framework's text form is a byte count, a full stop and the encoded data. Without a
        // full stop decoding fails and the block stays empty; "Hello" before the stop counts as 0
        // bytes. Both therefore arrive as blocks without content.
        juce::MemoryBlock block;
        block.fromBase64Encoding (text);
        return block;
    };
    const std::pair<const char*, juce::MemoryBlock> blocks[] = {
        {"plain text, through the LV2 edition", decodedByTheLv2Edition ("just some words")},
        {"plain text with a full stop, through the LV2 edition", decodedByTheLv2Edition ("Hello. This is text.")},
        {"no bytes", juce::MemoryBlock()},
    };
    for (const auto& [what, block] : blocks)
    {
        SCOPED_TRACE (what);
        expectRefusedKeepingEverything (block, "The saved data is not a readable patch.");
    }
    juce::MemoryBlock otherProgram;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OtherSynthState"), otherProgram);
    // This block decodes well and fails on its root name, hence the different reason.
    expectRefusedKeepingEverything (otherProgram, "This is not a supported Tessivane patch.");
}

// A patch made the way a user makes one: modules added and wired, parameters moved, snapshots
// captured, macros on controllers, and the instance's own settings changed.
void makeRandomPatch (TessivaneAudioProcessor& processor, std::uint32_t seed)
{
    // The engine's sequence is fixed by the standard, but the distributions and the order in which
    // function arguments are evaluated are not. A seed repeats its patch with the same toolchain,
    // and may give another one elsewhere.
    static constexpr Kind choices[] = {kinds::oscillator,    kinds::multimodeFilter, kinds::vca,    kinds::adsrEnvelope,
                                       kinds::lfo,           kinds::noise,           kinds::mixer,  kinds::tapeEcho,
                                       kinds::stepSequencer, kinds::waveshaper,      kinds::phaser, kinds::random};
    std::mt19937 random (seed);
    // Both ends are included, so an index needs size - 1 as its upper end.
    const auto uniform = [&random] (int low, int high)
    { return std::uniform_int_distribution<int> (low, high) (random); };
    auto& document = processor.getDocument();
    const int count = uniform (1, 6);
    for (int m = 0; m < count; ++m)
    {
        const auto kind = choices[(size_t)uniform (0, (int)std::size (choices) - 1)];
        const int id = document.add (kind, {(float)uniform (0, 2000), (float)uniform (0, 2000)}, std::nullopt, false, 0,
                                     uniform (0, 1) == 1);
        // An id of 0 means that no module was added. The lookup below is dereferenced unchecked,
        // so this round has to stop here.
        if (id == 0)
            continue;
        const auto& parameters = definitionOf (*findModule (document.currentState().patch, id)).parameters;
        // The test for an empty list keeps uniform from being called with 0 and -1, a range the
        // distribution does not allow. The same parameter may be drawn twice, and then the later
        // value stands.
        for (int step = 0; step < 4 && !parameters.empty(); ++step)
        {
            const int index = uniform (0, (int)parameters.size() - 1);
            const auto& parameter = parameters[(size_t)index];
            const float share = std::uniform_real_distribution<float> (0.0f, 1.0f) (random);
            // Maps the share onto the parameter's own range: with 20 to 100, a share of 0.25 gives
            // 40.
            document.setParameter (id, index, parameter.minimum + share * (parameter.maximum - parameter.minimum));
        }
        if (uniform (0, 3) == 0)
            document.setBypassed (id, true);
        // Captured while modules are still being added, so a snapshot can lack the ones that come
        // later. A slot may also be drawn again by a later round.
        if (uniform (0, 2) == 0)
            document.captureSnapshot (uniform (0, 63), "Take " + juce::String (m));
    }
    document.setVoices (uniform (1, 16));
    document.setMacroMidiCC (uniform (0, 63), uniform (2, 5));
    processor.getBypassParameter().setValue ((float)uniform (0, 1));
    // The member counts are drawn independently and can exceed what two zones can share, for
    // example 10 and 12. The saved forms must still compare equal after the restore.
    processor.getEngine().storeMpeSettingsWord (packMpeSettings (
        {uniform (0, 1) == 1, uniform (0, 15), uniform (0, 15), uniform (0, 96), uniform (0, 96), 48, 2}));
}

TEST (StateTest, RandomPatchesComeBackEqual)
{
    // Both instances are new for each seed, so a failure depends on that seed alone and can be
    // repeated from the number in its message.
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
    {
        test::ProcessorFixture from (Edition::standalone);
        auto& source = from.make();
        makeRandomPatch (source, seed);
        juce::MemoryBlock block;
        source.getStateInformation (block);

        test::ProcessorFixture to (Edition::standalone);
        auto& target = to.make();
        target.setStateInformation (block.getData(), (int)block.getSize());
        EXPECT_TRUE (xmlOf (target)->isEquivalentTo (xmlOf (source).get(), false)) << "seed " << seed;
        // A refused block would leave the target with its first patch; this check tells that apart
        // from a value lost on the way.
        EXPECT_TRUE (target.takeRestoreFailure().isEmpty()) << "seed " << seed;
    }
}

TEST (StateTest, UnusableBlocksChangeNothing)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    auto& document = processor.getDocument();
    document.setVoices (4);
    const auto before = writePatchXml (document.currentState(), {});
    const int undo = document.undoDepth();

    juce::MemoryBlock notAPatch;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("Other"), notAPatch);
    // With the terminating zero this is 8 bytes: the magic number and a length, but no text.
    const char shortBlock[] = "VC2!abc";
    // The stored length is 0x40, or 64, more than the 51 bytes that follow it. That alone does not
    // stop the block, since the length is cut to what is there, so the text with its own entity
    // declaration has to be refused.
    const char hostile[] = "VC2!\x40\x00\x00\x00<!DOCTYPE a [<!ENTITY e \"x\">]><Tessivane a=\"&e;\"/>";
    processor.setStateInformation (notAPatch.getData(), (int)notAPatch.getSize());
    processor.setStateInformation (shortBlock, (int)sizeof (shortBlock));
    processor.setStateInformation (hostile, (int)sizeof (hostile));
    processor.setStateInformation (nullptr, 0);
    // More elements than any patch holds: refused before it is parsed.
    auto siblings = juce::String ("<Tessivane schema=\"1\"><GRAPH/>") +
                    juce::String::repeatedString ("<b/>", maximumPatchXmlElements) + "</Tessivane>";
    processor.setStateInformation (siblings.toRawUTF8(), (int)siblings.getNumBytesAsUTF8());

    // This compares the document alone, without the settings kept by the processor.
    EXPECT_TRUE (writePatchXml (document.currentState(), {})->isEquivalentTo (before.get(), false));
    EXPECT_EQ (document.undoDepth(), undo);
}
} // namespace
} // namespace tessivane::state_test
