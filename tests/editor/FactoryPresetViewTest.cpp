// Every factory preset opens in the editor at its default size with each of its modules clear of the
// band the floating toolbox covers at the top of the canvas.
#include "EditorFixture.h"

#include "canvasgeometry/HostPanels.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

#include <gtest/gtest.h>

namespace tessivane::test::factory_preset_view
{
namespace
{
// The window as the preset opened in it, in the build folder's "screenshots" (factory-<name>.png).
void saveWindowPicture (juce::Component& editor, const juce::String& name)
{
    // Found from the running test program, so the working folder does not matter.
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("screenshots");
    folder.createDirectory();
    // Keeps letters, digits and hyphens only, so "Soft Keys 2" becomes "factory-SoftKeys2.png".
    // Names that differ only in the dropped characters share one picture, and the later one stays.
    const auto file = folder.getChildFile (
        "factory-" + name.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") +
        ".png");
    // A JUCE file stream opens an existing file at its end, so without this a new picture would be
    // added behind the old one.
    file.deleteFile();
    if (juce::FileOutputStream out (file); out.openedOk())
        juce::PNGImageFormat().writeImageToStream (editor.createComponentSnapshot (editor.getLocalBounds()), out);
}

class FactoryPresetView : public ::testing::TestWithParam<Edition>
{
};

TEST_P (FactoryPresetView, EveryModuleShowsBelowTheToolboxBandAfterLoad)
{
    EditorFixture fixture (GetParam());
    auto& editor = fixture.openEditor();
    // Where the modules land depends on the window size, so the test insists on the default size
    // before it judges any position.
    ASSERT_EQ (editor.getWidth(), 1320);
    ASSERT_EQ (editor.getHeight(), 750);
    auto& canvas = fixture.window().getCanvas();
    const auto band = canvas.toolboxBandHeight();
    ASSERT_GT (band, 0);
    ASSERT_GT (canvas.getHeight(), band);

    // Takes only the last part of the edition's presets folder, so the presets are read from the
    // bank given at build time and not from a user's folder.
    const auto bank =
        juce::File (TESSIVANE_FACTORY_BANK).getChildFile (ProductFolders (GetParam()).getPresetsFolder().getFileName());
    const auto presets = bank.findChildFiles (juce::File::findFiles, true, "*.ovp");
    // An empty or wrong folder would let the loop below pass without checking anything.
    ASSERT_GT (presets.size(), 3);
    for (const auto& file : presets)
    {
        SCOPED_TRACE (file.getFileNameWithoutExtension().toStdString());
        DocumentState state;
        const auto loaded = TessivaneAudioProcessor::loadPatchFile (file, state);
        ASSERT_TRUE (loaded.wasOk()) << loaded.getErrorMessage();
        fixture.processor->installPreset (std::move (state), file.getFullPathName());
        // Called directly instead of waiting for the change message, so the canvas takes in the
        // new patch before its view and modules are read.
        canvas.changeListenerCallback (nullptr);
        saveWindowPicture (editor, file.getFileNameWithoutExtension());
        // Read again for every preset, because loading one can change zoom and offset.
        const auto view = canvas.view();
        for (const auto& module : canvas.shownPatch().modules)
        {
            const auto box = moduleDisplaySize (module);
            const auto scale = faceScale (module.kind);
            const juce::Rectangle<float> panel (module.x, module.y, box.width * scale, box.height * scale);
            // From patch to canvas coordinates: a module at y 100 with a box 80 high and a face
            // scale of 0.5 gives a panel 40 high. With zoom 0.8 and a vertical offset of 10, its
            // top is at 0.8 * 100 + 10 = 90 and its height is 32.
            const auto onScreen = panel * view.zoom + view.offset;
            EXPECT_GE (onScreen.getY(), (float)band - 0.5f)
                << definitionOf (module).name << " at " << onScreen.toString() << ", band " << band
                << " over a canvas of " << canvas.getWidth() << " x " << canvas.getHeight();
            // The whole panel has to fit, not just its top edge, again with half a pixel of slack
            // for rounding.
            EXPECT_TRUE (canvas.getLocalBounds().toFloat().expanded (0.5f).contains (onScreen))
                << definitionOf (module).name << " at " << onScreen.toString() << " off the canvas";
        }
    }
}

// The last argument names the cases, so a report says Effect or Standalone instead of a bare
// index.
INSTANTIATE_TEST_SUITE_P (Editions, FactoryPresetView, ::testing::Values (Edition::standalone, Edition::effect),
                          [] (const auto& info) { return info.param == Edition::effect ? "Effect" : "Standalone"; });
} // namespace
} // namespace tessivane::test::factory_preset_view
