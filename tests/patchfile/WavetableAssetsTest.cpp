/*
 * Checks how imported wavetables travel through a patch document. The writer stores a table once
 * as a WAVETABLE asset, and modules refer to it by id through tableAsset; the reader resolves the
 * ids and lets modules share the table again. The first tests build tables in memory and inspect
 * the written XML and the round trip. The later ones compose asset texts by hand, valid and
 * broken, and compare the error message that reading returns.
 */
#include "PatchXmlTestSupport.h"

#include "model/DefaultPatches.h"
#include "patchfile/PatchXml.h"
#include "wavetables/Wavetable.h"

#include <gtest/gtest.h>

namespace tessivane::wavetable_assets_test
{
namespace
{
// Fills the table with one sine period per 2048 samples, scaled by level. At level 0.5, sample 512
// is a quarter period in and has the value 0.5. Different levels make tables whose samples can be
// told apart.
WavetablePtr tableOf (const juce::String& name, int frames, float level)
{
    std::vector<float> samples ((size_t)frames * Wavetable::frameLength);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = level * (float)std::sin (juce::MathConstants<double>::twoPi * (double)(i % 2048) / 2048.0);
    return makeWavetable (name, std::move (samples));
}

Module wavetableModule (int id, Kind kind, WavetablePtr table)
{
    auto module = makeCatalogueModule (id, kind, 100.0f * (float)id, 40.0f);
    module.importedWavetable = std::move (table);
    return module;
}

// Collects direct children in document order. The pointers belong to parent and are valid only
// while it lives.
std::vector<const juce::XmlElement*> childrenTagged (const juce::XmlElement& parent, const juce::String& tag)
{
    std::vector<const juce::XmlElement*> children;
    for (auto* child : parent.getChildWithTagNameIterator (tag))
        children.push_back (child);
    return children;
}

TEST (WavetableAssets, ASharedTableIsWrittenOnceAndSharedAgainAfterReading)
{
    const auto shared = tableOf ("Shared", 2, 0.5f);
    const auto other = tableOf ("Other", 1, 0.25f);
    DocumentState state;
    // Asset ids follow the order in which modules first use a table: modules 1 and 2 share asset
    // 1, module 3 gets asset 2, and module 4 has no import and adds none.
    state.patch.modules = {wavetableModule (1, kinds::wavetableOscillator, shared),
                           wavetableModule (2, kinds::wavetableFilter, shared),
                           wavetableModule (3, kinds::wavetableOscillator, other),
                           wavetableModule (4, kinds::wavetableOscillator, nullptr)};
    state.patch.modules[3].builtInWavetable = WavetableBank::glassVowels;

    const auto root = writePatchXml (state, {});
    const auto assets = childrenTagged (*root, "WAVETABLE");
    // The lines below index into the list, so a wrong count has to end the test here.
    ASSERT_EQ (assets.size(), 2u);
    EXPECT_EQ (assets[0]->getStringAttribute ("id"), "1");
    EXPECT_EQ (assets[0]->getStringAttribute ("name"), "Shared");
    EXPECT_EQ (assets[0]->getStringAttribute ("frames"), "2");
    EXPECT_EQ (assets[1]->getStringAttribute ("id"), "2");

    const auto modules = childrenTagged (*root->getChildByName ("GRAPH"), "MODULE");
    EXPECT_EQ (modules[0]->getStringAttribute ("tableAsset"), "1");
    EXPECT_EQ (modules[1]->getStringAttribute ("tableAsset"), "1");
    EXPECT_EQ (modules[2]->getStringAttribute ("tableAsset"), "2");
    EXPECT_FALSE (modules[3]->hasAttribute ("tableAsset"));
    EXPECT_EQ (modules[3]->getStringAttribute ("table"), "glass-vowels");
    // A module with an imported table still writes a built-in id next to its tableAsset.
    EXPECT_EQ (modules[0]->getStringAttribute ("table"), "basic");

    const auto read = test::roundTrip (state);
    const auto& readModules = read.patch.modules;
    ASSERT_NE (readModules[0].importedWavetable, nullptr);
    // Compares the pointers, not the samples: two equal copies would fail, because sharing must
    // survive reading.
    EXPECT_EQ (readModules[0].importedWavetable, readModules[1].importedWavetable);
    EXPECT_EQ (readModules[0].importedWavetable->samples, shared->samples);
    EXPECT_EQ (readModules[0].importedWavetable->name, "Shared");
    EXPECT_EQ (readModules[2].importedWavetable->samples, other->samples);
    EXPECT_EQ (readModules[3].importedWavetable, nullptr);
    EXPECT_EQ (readModules[3].builtInWavetable, WavetableBank::glassVowels);
}

TEST (WavetableAssets, AOneFrameAssetHasItsPaddedBase64Length)
{
    DocumentState state;
    state.patch.modules = {wavetableModule (1, kinds::wavetableOscillator, tableOf ("One", 1, 1.0f))};
    const auto root = writePatchXml (state, {});
    // One frame is 2048 floats of 4 bytes, 8192 bytes in all. Base64 turns each started group of 3
    // bytes into 4 characters: 2731 groups make 10924, with one "=" at the end.
    EXPECT_EQ (root->getChildByName ("WAVETABLE")->getAllSubText().length(), 10924);
}

// ---- Reading ------------------------------------------------------------------------------------

// A valid one-frame asset text: all samples zero.
juce::String zeroFrameText()
{
    // The second argument clears the block; without it the bytes would be undefined and might
    // decode to samples out of range.
    juce::MemoryBlock zeros ((size_t)Wavetable::frameLength * 4, true);
    return juce::Base64::toBase64 (zeros.getData(), zeros.getSize());
}

juce::String sampleFrameText (float value)
{
    // writeFloat stores 4 bytes in little-endian order whatever the machine, so the text is the
    // same everywhere.
    juce::MemoryOutputStream bytes;
    for (int i = 0; i < Wavetable::frameLength; ++i)
        bytes.writeFloat (value);
    return juce::Base64::toBase64 (bytes.getData(), bytes.getDataSize());
}

// The attributes are inserted as they are, so the caller supplies complete name="value" pairs.
juce::String asset (int id, const juce::String& attributes, const juce::String& text)
{
    return "<WAVETABLE id=\"" + juce::String (id) + "\" " + attributes + ">" + text + "</WAVETABLE>";
}

struct ReadCase
{
    const char* name;
    juce::String moduleAttributes;
    juce::String assets;
    // The error that reading must return; empty means the document is accepted.
    juce::String message;
};

void PrintTo (const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class WavetableChoices : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P (WavetableChoices, AreCheckedWhenAModuleRefersToThem)
{
    const auto& c = GetParam();
    const auto text =
        test::documentWithGraph (test::moduleElement (1, "wavetable-oscillator", c.moduleAttributes), {}, {}, c.assets);
    EXPECT_EQ (test::readDocumentText (text), c.message);
}

const juce::String oneFrame = "frames=\"1\"";

// Several cases sit on either side of a rule. A name may have 120 characters but not 121. The
// Base64 text must be unbroken and keep its padding: a one-frame text ends in a single "=", which
// dropping one character removes. The last case shows that an asset is checked only when a module
// refers to it, so a broken one that nobody uses does not stop the document from loading.
INSTANTIATE_TEST_SUITE_P (
    WavetableAssets, WavetableChoices,
    ::testing::Values (
        ReadCase{"valid asset", "tableAsset=\"1\"", asset (1, oneFrame, zeroFrameText()), {}},
        ReadCase{"built-in id", "table=\"bit-steps\"", {}, {}},
        ReadCase{"built-in id in another case", "table=\"Basic\"", {}, "Unknown built-in wavetable."},
        ReadCase{"empty built-in id", "table=\"\"", {}, "Unknown built-in wavetable."},
        ReadCase{"missing asset", "tableAsset=\"3\"",
                 asset (1, oneFrame, zeroFrameText()) + asset (2, oneFrame, zeroFrameText()),
                 "Missing wavetable in patch."},
        ReadCase{"no frames", "tableAsset=\"1\"", asset (1, "frames=\"0\"", zeroFrameText()),
                 "Invalid wavetable in patch."},
        ReadCase{"257 frames", "tableAsset=\"1\"", asset (1, "frames=\"257\"", zeroFrameText()),
                 "Invalid wavetable in patch."},
        ReadCase{"name of 121 characters", "tableAsset=\"1\"",
                 asset (1, oneFrame + " name=\"" + juce::String::repeatedString ("n", 121) + "\"", zeroFrameText()),
                 "Invalid wavetable in patch."},
        ReadCase{"name of 120 characters",
                 "tableAsset=\"1\"",
                 asset (1, oneFrame + " name=\"" + juce::String::repeatedString ("n", 120) + "\"", zeroFrameText()),
                 {}},
        ReadCase{"line break in the text", "tableAsset=\"1\"",
                 asset (1, oneFrame, zeroFrameText().substring (0, 64) + "\n" + zeroFrameText().substring (64)),
                 "Invalid wavetable in patch."},
        ReadCase{"missing padding", "tableAsset=\"1\"", asset (1, oneFrame, zeroFrameText().dropLastCharacters (1)),
                 "Invalid wavetable in patch."},
        ReadCase{"sample beyond 1", "tableAsset=\"1\"", asset (1, oneFrame, sampleFrameText (1.5f)),
                 "Invalid wavetable in patch."},
        ReadCase{"invalid asset nobody uses", {}, asset (1, "frames=\"257\"", "junk"), {}}));

// The organ module beside it shows that the fallback applies per module and is not simply what
// both get.
TEST (WavetableAssets, AMissingTableIdReadsTheFirstBuiltInTable)
{
    DocumentState state;
    ASSERT_EQ (test::readDocumentText (
                   test::documentWithGraph (test::moduleElement (1, "wavetable-filter", "table=\"organ\"") +
                                            test::moduleElement (2, "wavetable-filter")),
                   state),
               juce::String());
    EXPECT_EQ (state.patch.modules[0].builtInWavetable, WavetableBank::organ);
    EXPECT_EQ (state.patch.modules[1].builtInWavetable, WavetableBank::basic);
}
} // namespace
} // namespace tessivane::wavetable_assets_test
