// The guidance cards on their own: what the wiring card offers and when it shows, the preview and
// its repaints, and the mod-wheel hint's wait for the wheel.
#include "ui/canvas/CanvasGuidance.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/WiringAnalysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessivane::test::canvas_guidance
{
namespace
{
Module moduleOf (std::int32_t id, Kind kind, float x)
{
    Module module;
    module.id = id;
    module.kind = kind;
    module.x = x;
    return module;
}

int outputNamed (Kind kind, const juce::String& name)
{
    const auto& outputs = findModuleDefinition (kind, 0, false).outputs;
    for (size_t i = 0; i < outputs.size(); ++i)
        if (outputs[i].name == name)
            return (int)i;
    return -1;
}

// A canvas that hands the guidance facts the test sets and counts what it is asked to do.
struct FakeCanvas final : GuidanceCanvas
{
    GuidanceFacts guidanceFacts() const override
    {
        auto shown = facts;
        shown.patch = &patch;
        return shown;
    }
    void repaintWiringPreview() override { ++previewRepaints; }
    void wiringActionPressed() override { ++actions; }

    Patch patch;
    GuidanceFacts facts;
    int previewRepaints = 0;
    int actions = 0;
};

// The guidance over a parent the size of a canvas, so its cards have room to show.
struct GuidanceOnCanvas
{
    GuidanceOnCanvas()
    {
        parent.setSize (1200, 800);
        parent.addChildComponent (guidance.wiringCard());
        parent.addChildComponent (guidance.modWheelCard());
        guidance.wiringCard().layoutContent();
        guidance.modWheelCard().layoutContent();
    }

    // The document changed to `patch`.
    void edit (Patch patch)
    {
        canvas.patch = std::move (patch);
        ++canvas.facts.documentVersion;
        guidance.update();
    }

    FakeCanvas canvas;
    CanvasGuidance guidance{canvas, makeStarterPatch (true), 0};
    juce::Component parent;
};

Patch oscillatorAndOutput()
{
    Patch patch;
    patch.modules = {moduleOf (1, kinds::oscillator, 0.0f), moduleOf (2, kinds::audioOutput, 500.0f)};
    return patch;
}
} // namespace

TEST (CanvasGuidance, TheWiringCardOffersTheStarterPatchOnAnEmptyRackAndCablesForModules)
{
    GuidanceOnCanvas on;
    on.edit ({});
    ASSERT_TRUE (on.guidance.offersStarterPatch());
    EXPECT_TRUE (on.guidance.wiringCard().isVisible());
    EXPECT_EQ (on.guidance.wiringCard().title, "Starter patch");
    const auto& starter = on.guidance.starterPatch();
    EXPECT_EQ (on.guidance.wiringCard().summary, juce::String ((int)starter.modules.size()) + " modules, " +
                                                     juce::String ((int)starter.cables.size()) + " cables");

    const auto patch = oscillatorAndOutput();
    on.edit (patch);
    EXPECT_FALSE (on.guidance.offersStarterPatch());
    ASSERT_FALSE (on.guidance.suggestedCables().empty());
    EXPECT_EQ (on.guidance.suggestedCables(), analyseWiring (patch));
    EXPECT_EQ (on.guidance.offerVersion(), on.canvas.facts.documentVersion);
    EXPECT_TRUE (on.guidance.wiringCard().isVisible());
    EXPECT_EQ (on.guidance.wiringCard().title, "Wiring suggestion");

    // A single module is given no suggestion.
    Patch single;
    single.modules = {moduleOf (1, kinds::oscillator, 0.0f)};
    on.edit (single);
    EXPECT_FALSE (on.guidance.hasOffer());
    EXPECT_FALSE (on.guidance.wiringCard().isVisible());
}

TEST (CanvasGuidance, NoCardShowsWhileOffOrComparingOrLockedOrDuringADropPreview)
{
    struct Case
    {
        std::string name;
        bool enabled, comparing, locked, dropPreview;
        bool shown;
    };
    for (const auto& c : std::vector<Case>{{"plain", true, false, false, false, true},
                                           {"suggestions off", false, false, false, false, false},
                                           {"compared with the wiring as loaded", true, true, false, false, false},
                                           {"cables locked", true, false, true, false, false},
                                           {"module dragged in", true, false, false, true, false}})
    {
        SCOPED_TRACE (c.name);
        GuidanceOnCanvas on;
        on.guidance.setEnabled (c.enabled);
        on.canvas.facts.comparing = c.comparing;
        on.canvas.facts.cablesLocked = c.locked;
        on.canvas.facts.dropPreview = c.dropPreview;
        on.edit (oscillatorAndOutput());
        EXPECT_EQ (on.guidance.wiringCard().isVisible(), c.shown);

        // The mod wheel moves: the hint shows under the same conditions.
        ++on.canvas.facts.modWheelMoves;
        on.guidance.tickModWheel();
        EXPECT_EQ (on.guidance.modWheelCard().isVisible(), c.shown);
        EXPECT_FALSE (on.guidance.wiringCard().isVisible());
    }
}

TEST (CanvasGuidance, TheOfferIsPreviewedUntilAnotherOfferReplacesItAndStaysDismissedWhileItStands)
{
    GuidanceOnCanvas on;
    on.edit (oscillatorAndOutput());
    on.guidance.wiringCard().actionButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (on.canvas.actions, 1) << "the action is the canvas's: it previews or applies";

    on.guidance.showPreview();
    EXPECT_TRUE (on.guidance.previewShown());
    EXPECT_EQ (on.canvas.previewRepaints, 1);
    EXPECT_EQ (on.guidance.wiringCard().actionButton.getButtonText(), "Apply Wiring");

    // The same facts again: nothing is worked out anew and the preview stands.
    on.guidance.update();
    EXPECT_TRUE (on.guidance.previewShown());
    EXPECT_EQ (on.canvas.previewRepaints, 1);

    // The rack emptied: the starter patch replaces the offer, which ends the preview.
    on.edit ({});
    EXPECT_FALSE (on.guidance.previewShown());
    EXPECT_EQ (on.canvas.previewRepaints, 2);
    EXPECT_EQ (on.guidance.wiringCard().actionButton.getButtonText(), "Preview Patch");
    on.guidance.endPreview();
    EXPECT_EQ (on.canvas.previewRepaints, 2) << "no preview, nothing to repaint";

    // Dismissed, the card stays away while the offer stands, and comes back for a new one.
    on.guidance.wiringCard().dismissButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (on.guidance.dismissed());
    on.guidance.update();
    EXPECT_FALSE (on.guidance.wiringCard().isVisible());
    on.edit (oscillatorAndOutput());
    EXPECT_FALSE (on.guidance.dismissed());
    EXPECT_TRUE (on.guidance.wiringCard().isVisible());
}

TEST (CanvasGuidance, TheModWheelHintWaitsForTheWheelUntilItsOutputIsPatched)
{
    GuidanceOnCanvas on;
    Patch patch;
    patch.modules = {moduleOf (1, kinds::midiIn, 0.0f), moduleOf (2, kinds::multimodeFilter, 500.0f)};
    on.edit (patch);
    EXPECT_EQ (on.guidance.modWheelHint(), CanvasGuidance::ModWheelHint::armed);
    EXPECT_TRUE (on.guidance.modWheelCard().title.startsWith ("To use the mod wheel, patch the MOD output"));

    on.guidance.tickModWheel();
    EXPECT_FALSE (on.guidance.modWheelCard().isVisible()) << "the wheel has not moved";

    // The help panel's preview holds the hint back; the next movement shows it.
    on.canvas.facts.helpPreview = true;
    ++on.canvas.facts.modWheelMoves;
    on.guidance.tickModWheel();
    EXPECT_EQ (on.guidance.modWheelHint(), CanvasGuidance::ModWheelHint::armed);
    on.canvas.facts.helpPreview = false;
    ++on.canvas.facts.modWheelMoves;
    on.guidance.tickModWheel();
    EXPECT_EQ (on.guidance.modWheelHint(), CanvasGuidance::ModWheelHint::shown);
    EXPECT_TRUE (on.guidance.modWheelCard().isVisible());

    on.guidance.modWheelCard().dismissButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (on.guidance.modWheelHint(), CanvasGuidance::ModWheelHint::dismissed);
    EXPECT_FALSE (on.guidance.modWheelCard().isVisible());

    // With MOD patched the hint is not needed; without MIDI In it asks for one.
    auto patched = patch;
    patched.cables = {{{1, outputNamed (kinds::midiIn, "MOD"), true}, {2, 0, false}, false}};
    on.edit (patched);
    EXPECT_EQ (on.guidance.modWheelHint(), CanvasGuidance::ModWheelHint::notNeeded);
    Patch withoutMidiIn;
    withoutMidiIn.modules = {moduleOf (2, kinds::multimodeFilter, 500.0f)};
    on.edit (withoutMidiIn);
    EXPECT_EQ (on.guidance.modWheelHint(), CanvasGuidance::ModWheelHint::armed);
    EXPECT_TRUE (on.guidance.modWheelCard().title.startsWith ("To use the mod wheel, add MIDI In"));
}
} // namespace tessivane::test::canvas_guidance
