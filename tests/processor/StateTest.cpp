#include "ProcessorTestSupport.h"

#include "model/DefaultPatches.h"
#include "patchfile/PatchXml.h"
#include "patchfile/PatchXmlElementBound.h"

#include <gtest/gtest.h>

namespace tessivane
{
namespace
{
TEST (StateTest, AStateRestoresTheSamePatchAndAttributesInTheOtherEdition)
{
    test::ProcessorFixture from (Edition::standalone);
    auto& source = from.make();
    source.getBypassParameter().setValue (0.0f);
    juce::MemoryBlock block;
    source.getStateInformation (block);

    test::ProcessorFixture to (Edition::effect);
    auto& target = to.make();
    target.setStateInformation (block.getData(), (int)block.getSize());

    const auto a = writePatchXml (source.getDocument().currentState(), {});
    const auto b = writePatchXml (target.getDocument().currentState(), {});
    EXPECT_TRUE (a->isEquivalentTo (b.get(), false));
    EXPECT_EQ (target.getBypassParameter().getValue(), 0.0f);
    EXPECT_EQ (target.getCurrentPresetName(), "(Init)");
    EXPECT_EQ (target.getDocument().undoDepth(), 0);
}

TEST (StateTest, ABarePatchRestoresWithDefaults)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    processor.getBypassParameter().setValue (0.0f);
    DocumentState state;
    state.patch = makeInstrumentPatch();
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*writePatchXml (state, {}), block);
    processor.setStateInformation (block.getData(), (int)block.getSize());

    EXPECT_EQ (processor.getDocument().currentState().patch.modules.size(), 8u);
    EXPECT_EQ (processor.getBypassParameter().getValue(), 1.0f);
    EXPECT_EQ (processor.getUiFlags(), 17u);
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
    const char shortBlock[] = "VC2!abc";
    const char hostile[] = "VC2!\x40\x00\x00\x00<!DOCTYPE a [<!ENTITY e \"x\">]><Tessivane a=\"&e;\"/>";
    processor.setStateInformation (notAPatch.getData(), (int)notAPatch.getSize());
    processor.setStateInformation (shortBlock, (int)sizeof (shortBlock));
    processor.setStateInformation (hostile, (int)sizeof (hostile));
    processor.setStateInformation (nullptr, 0);
    // More elements than any patch holds: refused before it is parsed.
    auto siblings = juce::String ("<Tessivane schema=\"1\"><GRAPH/>") +
                    juce::String::repeatedString ("<b/>", maximumPatchXmlElements) + "</Tessivane>";
    processor.setStateInformation (siblings.toRawUTF8(), (int)siblings.getNumBytesAsUTF8());

    EXPECT_TRUE (writePatchXml (document.currentState(), {})->isEquivalentTo (before.get(), false));
    EXPECT_EQ (document.undoDepth(), undo);
}
} // namespace
} // namespace tessivane
