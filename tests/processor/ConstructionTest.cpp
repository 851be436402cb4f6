/*
 * Checks what a newly made processor holds before a host or editor touches it: the starting patch
 * of each Edition, the buses, the answers given to the host, the settings and the files in the
 * user's data folder. Each test creates a ProcessorFixture and then calls make(), which constructs
 * the processor. Whatever construction has to find, such as a settings file, a scale or an init
 * preset, must therefore be written between those two steps. The patch is read through
 * getDocument().currentState().
 */
#include "ProcessorTestSupport.h"

#include "model/DefaultPatches.h"
#include "patchfile/PatchXml.h"
#include "tuning/FactoryScales.h"

#include <gtest/gtest.h>

namespace tessivane::construction_test
{
namespace
{
TEST (ConstructionTest, TheStandaloneStartsWithTheInstrumentPatch)
{
    test::ProcessorFixture fixture (Edition::standalone);
    auto& processor = fixture.make();
    const auto state = processor.getDocument().currentState();
    EXPECT_EQ (state.patch.modules.size(), 8u);
    EXPECT_EQ (state.patch.cables.size(), 9u);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FALSE (state.patch.macros[(size_t)slot].targets.empty()) << slot;
    EXPECT_TRUE (state.patch.macros[3].targets.empty());
    // Macros 0 to 2 have targets and macro 3 has none, so index 3 is the first empty one.
    EXPECT_EQ (state.patch.initialEmptyMacro, 3);
    EXPECT_FLOAT_EQ (state.zoom, 0.6f);
    EXPECT_EQ (processor.getCurrentPresetName(), "(Init)");
    // The first view's corner lies under the editor's toolbox: the first editor fits the patch instead.
    EXPECT_TRUE (processor.takeFitViewOnFirstOpen());
    // A graph exists straight after construction, with no prepareToPlay() before it.
    EXPECT_NE (processor.getEngine().latestGraph(), nullptr);
}

TEST (ConstructionTest, TheEffectStartsWithAudioInputWiredToAudioOutput)
{
    test::ProcessorFixture fixture (Edition::effect);
    auto& processor = fixture.make();
    const auto state = processor.getDocument().currentState();
    const auto expected = makeDefaultPatch();
    // Stops the test here on a wrong count, because the next lines index modules 0 and 1.
    ASSERT_EQ (state.patch.modules.size(), 2u);
    EXPECT_EQ (state.patch.modules[0].kind, expected.modules[0].kind);
    EXPECT_EQ (state.patch.modules[1].kind, expected.modules[1].kind);
    EXPECT_EQ (state.patch.cables.size(), expected.cables.size());
    EXPECT_FLOAT_EQ (state.zoom, 0.6f);
    EXPECT_TRUE (processor.takeFitViewOnFirstOpen());
}

TEST (ConstructionTest, BusesHaveTheirNamesPerEdition)
{
    test::ProcessorFixture effect (Edition::effect);
    auto& fx = effect.make();
    // An assertion rather than an expectation: getBus() gives null for an index past the count,
    // and the lines below dereference it.
    ASSERT_EQ (fx.getBusCount (true), 2);
    EXPECT_EQ (fx.getBus (true, 0)->getName(), "Input");
    EXPECT_TRUE (fx.getBus (true, 0)->isEnabled());
    EXPECT_EQ (fx.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_FALSE (fx.getBus (true, 1)->isEnabled());
    ASSERT_EQ (fx.getBusCount (false), 9);
    EXPECT_EQ (fx.getBus (false, 0)->getName(), "Output");
    for (int bus = 1; bus < 9; ++bus)
    {
        // Names count from one and indices from zero: bus 1 is "Output 2" and bus 8 is "Output 9".
        EXPECT_EQ (fx.getBus (false, bus)->getName(), "Output " + juce::String (bus + 1));
        EXPECT_FALSE (fx.getBus (false, bus)->isEnabled());
    }
    EXPECT_EQ (fx.getName(), "Tessivane FX");

    test::ProcessorFixture standalone (Edition::standalone);
    auto& app = standalone.make();
    ASSERT_EQ (app.getBusCount (true), 1);
    // Without a main input the sidechain sits at index 0 here, while the effect has it at index 1.
    EXPECT_EQ (app.getBus (true, 0)->getName(), "Sidechain");
    EXPECT_EQ (app.getName(), "Tessivane");
}

TEST (ConstructionTest, HostFacingProperties)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 60.0);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    // Index 1 lies past the single program reported above, so this covers the out-of-range case.
    EXPECT_EQ (processor.getProgramName (1), "");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_TRUE (processor.supportsMPE());
}

TEST (ConstructionTest, SettingsAreReadWhenMade)
{
    test::ProcessorFixture fixture (Edition::standalone);
    fixture.writeSettings ("WindowSize=\"abc\" StandaloneBPM=\"10\" TextSize=\"5\" RenderQuality=\"3\" "
                           "MIDIchannel=\"4\" HideKeyboard=\"0\"");
    auto& processor = fixture.make();
    // Text that is no number gives 0.65. Of the numbers, tempo 10 is raised to 20, text size 5
    // comes down to 2 and render quality 3 to 1, while channel 4 is kept as written.
    EXPECT_DOUBLE_EQ (processor.getWindowSize(), 0.65);
    EXPECT_DOUBLE_EQ (processor.getStandaloneTempo(), 20.0);
    EXPECT_EQ (processor.getTextSize(), 2);
    EXPECT_EQ (processor.getEngine().renderQualityValue(), 1);
    EXPECT_EQ (processor.getMidiChannel(), 4);
    EXPECT_TRUE (processor.isKeyboardVisibleByDefault());
    // Compares the whole word, 17 | 4 = 21, so one more flag set by default fails here too.
    EXPECT_EQ (processor.getUiFlags(), 17u | 4u);
}

TEST (ConstructionTest, FactoryScalesAreInstalledAndAUsersFileIsKept)
{
    test::ProcessorFixture fixture;
    const auto scala = fixture.user.data().getChildFile ("Orvanta/Scala");
    scala.createDirectory();
    // Must exist before make(), so that the installation meets a file already bearing this name.
    scala.getChildFile ("15edo.scl").replaceWithText ("mine");
    fixture.make();

    EXPECT_EQ (TessivaneAudioProcessor::getScalaFolder(), scala);
    EXPECT_EQ (scala.getChildFile ("15edo.scl").loadFileAsString(), "mine");
    // The count is fixed here, so adding or removing a factory scale means changing this number.
    ASSERT_EQ (factoryScaleFiles().size(), 12u);
    for (const auto& file : factoryScaleFiles())
        EXPECT_TRUE (scala.getChildFile (file.fileName).existsAsFile()) << file.fileName;
    for (const auto& file : factoryScaleFiles())
    {
        if (file.fileName == "17edo.scl")
        {
            // The loop above proves only that the files exist; this compares one installed file
            // with its built-in text.
            EXPECT_EQ (scala.getChildFile (file.fileName).loadFileAsString(), file.text);
        }
    }
}

TEST (ConstructionTest, TheFactoryInitPresetReplacesTheBuiltInPatch)
{
    test::ProcessorFixture fixture (Edition::standalone);
    const auto preset = fixture.user.data().getChildFile ("Orvanta/Presets/Tessivane/Factory/(Init).ovp");
    preset.getParentDirectory().createDirectory();
    DocumentState state;
    // The two-module patch differs from the standalone's built-in eight modules, so the module
    // count below tells which of them was loaded.
    state.patch = makeDefaultPatch();
    ASSERT_TRUE (writePatchXml (state, preset.getParentDirectory())->writeTo (preset));

    auto& processor = fixture.make();
    EXPECT_EQ (processor.getDocument().currentState().patch.modules.size(), 2u);
    // A preset loaded from disk is named by its full path, the built-in patch by "(Init)".
    EXPECT_EQ (processor.getCurrentPresetName(), preset.getFullPathName());
    EXPECT_TRUE (processor.takeFitViewOnFirstOpen());
}

TEST (ConstructionTest, AnUnreadableInitPresetLeavesTheBuiltInPatch)
{
    test::ProcessorFixture fixture (Edition::standalone);
    const auto preset = fixture.user.data().getChildFile ("Orvanta/Presets/Tessivane/Factory/(Init).ovp");
    preset.getParentDirectory().createDirectory();
    // The tag is never closed, so the file is present but cannot be parsed as XML. The processor
    // must end up as if there were no preset: eight modules and the built-in name.
    preset.replaceWithText ("<Tessivane");
    auto& processor = fixture.make();
    EXPECT_EQ (processor.getDocument().currentState().patch.modules.size(), 8u);
    EXPECT_EQ (processor.getCurrentPresetName(), "(Init)");
    EXPECT_TRUE (processor.takeFitViewOnFirstOpen());
}

} // namespace
} // namespace tessivane::construction_test
