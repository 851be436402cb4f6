/*
 * Paints module controls, badges and faces into transparent images and compares single pixels or
 * pixel counts with the expected colours. Most tests use one fixture, which owns a patch, the
 * paint state pointing at it and the control painter. A test adds or makes a module, changes its
 * parameters or the paint state, paints again and probes the new image. Probe points come from the
 * geometry functions where these exist and from literal offsets elsewhere, so a change of layout
 * can move a probe off its target. The dial test at the end needs no fixture.
 */
#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "catalogue/SyncParameters.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/ModulePanelPainter.h"
#include "ui/canvasrender/PanelControls.h"
#include "ui/faces/instruments/InstrumentControlPainting.h"
#include "ui/velmor/VelmorLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>

// The controls and faces painted into images at zoom 1 (module coordinates are pixels), probed at
// the points their geometry gives.
namespace tessivane::control_painting_test
{
namespace
{
using Colour = juce::Colour;
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

// Compares all four channels, alpha included, each within the tolerance. Translucent colours lose
// some precision when they are stored premultiplied, so exact equality would be too strict for
// them.
bool close (Colour a, Colour b, int tolerance = 4)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

// Only alpha counts: a black pixel that was painted makes the image non-blank.
bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

// Rounds down, so -0.5 becomes pixel -1 and not 0. JUCE returns transparent black for a pixel
// outside the image, so a probe that has left the image looks just like an unpainted one.
Colour at (const juce::Image& image, Point p)
{
    return image.getPixelAt ((int)std::floor (p.x), (int)std::floor (p.y));
}

// GoogleTest builds a new fixture for each test, so modules, flash state and interaction callbacks
// do not carry over. The paint state holds pointers to the patch and the look-and-feel beside it,
// and these must stay where they are while it is used.
struct ControlPainting : ::testing::Test
{
    ControlPainting()
    {
        state.patch = &patch;
        state.lookAndFeel = &lookAndFeel;
    }

    // Returns a reference into the patch's module list, which a later add can invalidate by
    // reallocating. Tests that hold one across further adds therefore reserve room first. Ids
    // count up from 1, while the instance token is 77 for every module.
    Module& add (Kind kind)
    {
        patch.modules.push_back (makeCatalogueModule ((std::int32_t)patch.modules.size() + 1, kind, 0.0f, 0.0f));
        patch.modules.back().instanceToken = 77;
        return patch.modules.back();
    }

    // Runs the given callable on a fresh transparent image, so nothing from an earlier call shows
    // through. Returning the image copies no pixels, because juce::Image is a shared handle.
    template <typename Paint>
    juce::Image paint (Paint&& paintInto, int width = 1100, int height = 900)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        paintInto (g);
        return image;
    }

    juce::Image controls (const Module& module)
    {
        return paint ([&] (juce::Graphics& g) { painter.paintControls (g, module, state, nullptr, nullptr, true); });
    }

    juce::Image badges (const Module& module)
    {
        return paint ([&] (juce::Graphics& g) { painter.paintControlBadges (g, module, state); });
    }

    velmor::VelmorLookAndFeel lookAndFeel;
    Patch patch;
    CanvasPaintState state;
    PanelControlPainter painter;
};

const Colour cornflower = juce::Colours::cornflowerblue;

// The mono/stereo pair is drawn where a press finds it, clear of the mixer's controls.
TEST_F (ControlPainting, MixerModeButtonsAreDrawnWhereThePressFindsThem)
{
    patch.modules.reserve (4);
    for (const Kind kind : {kinds::mixer, kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer})
    {
        const auto& mixer = add (kind);
        const auto image = paint ([&] (juce::Graphics& g) { painter.paintFaceExtras (g, mixer, state, nullptr); });
        for (const bool stereo : {false, true})
        {
            const auto button = mixerModeButtonBounds (mixer, stereo);
            ASSERT_FALSE (button.isEmpty()) << kind;
            int drawn = 0;
            // The two-pixel inset leaves out the border and rounded corners. Three quarters of the
            // rest must be painted: a 34 x 14 button has 30 x 10 = 300 inner pixels and needs more
            // than 225.
            for (int y = (int)button.getY() + 2; y < (int)button.getBottom() - 2; ++y)
                for (int x = (int)button.getX() + 2; x < (int)button.getRight() - 2; ++x)
                    drawn += image.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
            EXPECT_GT (drawn, (int)((button.getWidth() - 4.0f) * (button.getHeight() - 4.0f)) * 3 / 4) << kind;
            // Overlap would let one press fall on both a mode button and a control.
            for (int control = 0; control < (int)definitionOf (mixer).parameters.size(); ++control)
                EXPECT_FALSE (button.intersects (controlArea (mixer, control))) << kind << " control " << control;
        }
    }
}

// Each "Band n" caption of the parametric equaliser reads beside that band's on/off switch, in the
// band's colour, and leaves the switch's own rectangle to the switch.
TEST_F (ControlPainting, ParametricEqBandCaptionsReadBesideTheirSwitches)
{
    const auto& eq = add (kinds::fourBandParametricEq);
    const auto image = paint ([&] (juce::Graphics& g) { painter.paintFaceExtras (g, eq, state, nullptr); });
    const Colour bandColours[] = {Colour (0xff90d1bd), Colour (0xffb0bde7), Colour (0xffe6bd91), Colour (0xffdc9cb8)};
    for (int band = 0; band < 4; ++band)
    {
        SCOPED_TRACE (band);
        // The switch of band n is control 12 + n, counted from 0.
        const auto toggle = controlDialGeometry (eq.kind, 12 + band, 32, 4);
        // Only the face extras are painted here, not the controls. A pixel inside the switch's
        // rectangle would thus be a caption running into it.
        int onSwitch = 0, caption = 0;
        for (int y = (int)toggle.getY(); y < (int)toggle.getBottom(); ++y)
        {
            for (int x = (int)toggle.getX(); x < (int)toggle.getRight(); ++x)
                onSwitch += image.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
            // The caption is looked for in the 80 pixels left of the switch, over the switch's own
            // height.
            for (int x = (int)toggle.getX() - 80; x < (int)toggle.getX(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                // Hue runs from 0 to 1, so 0.05 is 18 degrees. The alpha limit drops the soft
                // edges of the glyphs.
                caption +=
                    pixel.getAlpha() > 200 && std::abs (pixel.getHue() - bandColours[band].getHue()) < 0.05f ? 1 : 0;
            }
        }
        EXPECT_EQ (onSwitch, 0);
        EXPECT_GT (caption, 40);
    }
}

TEST_F (ControlPainting, ControllerBadgeOutlinesTheFaceAndNamesTheController)
{
    patch.modules.reserve (4);
    auto& module = add (kinds::oscillator);
    // Control 1 is given controller 7; -1 further down stands for no controller.
    module.cc[1] = 7;
    // The face is the control's area above its value box.
    const auto face = controlFaceBounds (module.kind, 1, juce::roundToInt (module.parameters[1]), module.buttons,
                                         moduleInputCount (module))
                          .withBottom (controlLabelBounds (module.kind, 1).getY());
    const auto image = badges (module);
    // The outline runs 1 outside the face.
    EXPECT_TRUE (
        close (at (image, {face.getX() - 1.0f, face.getCentreY()}).withAlpha ((juce::uint8)255), cornflower, 40));
    // The badge: 48 x 14, centred on the face, overlapping its bottom by 12.
    const Rect badge{face.getCentreX() - 24.0f, face.getBottom() - 12.0f, 48.0f, 14.0f};
    EXPECT_TRUE (close (at (image, {badge.getX() + 2.0f, badge.getCentreY()}), Colour (0xcc000000), 6));
    // The badge's middle is 5 above the face's bottom, so this point is 1 above that bottom and 4
    // left of the badge.
    EXPECT_EQ (at (image, {badge.getX() - 4.0f, badge.getCentreY() + 4.0f}).getAlpha(), 0);

    // While learning, the badge shows without a controller.
    module.cc[1] = -1;
    EXPECT_TRUE (isBlank (badges (module)));
    // The callback gets a module id and a parameter index. It stays set on the painter for the
    // rest of the test, so the blank check has to come first.
    painter.interaction.isLearning = [] (std::int32_t, int parameter) { return parameter == 1; };
    EXPECT_TRUE (close (at (badges (module), {badge.getX() + 2.0f, badge.getCentreY()}), Colour (0xcc000000), 6));
}

TEST_F (ControlPainting, HiddenControlsAndTheGraphicEqualiserDrawNothing)
{
    patch.modules.reserve (4);
    auto& math = add (kinds::signalMath);
    ASSERT_FALSE (isControlShown (patch.cables, math, 2)); // nothing patched into input 1
    // The assignment alone would earn a badge; only the hidden state of control 2 holds it back.
    math.cc[2] = 7;
    EXPECT_TRUE (isBlank (badges (math)));
    // The counter-check: a shown control of the same module does get its badge, so the blank image
    // above is not due to the kind.
    math.cc[0] = 3;
    EXPECT_FALSE (isBlank (badges (math)));

    auto& eq = add (kinds::tenBandEq);
    EXPECT_TRUE (isBlank (controls (eq)));
}

TEST_F (ControlPainting, SyncedRateKnobShowsTheDivisionAndTheToggleSitsOnItsDial)
{
    patch.modules.reserve (4);
    auto& lfo = add (kinds::lfo);
    // A negative index means that the kind has no sync parameter.
    const auto sync = syncParameterIndex (lfo.kind);
    ASSERT_GE (sync, 0);
    EXPECT_EQ (shownControlParameter (lfo, 0), 0);
    lfo.parameters[(size_t)sync] = 1.0f;
    // With sync on, knob 0 shows the parameter that follows the sync switch instead of its own.
    EXPECT_EQ (shownControlParameter (lfo, 0), sync + 1);

    const auto dial = knobFaceBounds (controlGridCell (lfo.kind, 0));
    const Point toggle{dial.getRight() - 8.0f, dial.getY() - 6.0f};
    const auto colour = Colour (definitionOf (lfo).colour);
    // The box starts 1 inside the 16 x 16 toggle; its left middle shows the fill of an on toggle.
    const auto probe = toggle + Point (3.5f, 8.5f);
    // The probe is 4.5 left of the dial's right edge and 2.5 below its top. Nothing opaque lies
    // under the toggle in that corner, so the fill keeps its alpha of 0xe0.
    EXPECT_TRUE (close (at (controls (lfo), probe), colour.withAlpha ((juce::uint8)0xe0), 6));
    lfo.parameters[(size_t)sync] = 0.0f;
    EXPECT_TRUE (close (at (controls (lfo), probe), Colour (0xff151a20), 6));
}

TEST_F (ControlPainting, StepGridDimsTheCellsBeyondTheStepCount)
{
    patch.modules.reserve (4);
    auto& sequencer = add (kinds::stepSequencer);
    // Parameter 1 is the step count: steps 0 to 4 are in use and step 5 is the first one dimmed.
    sequencer.parameters[1] = 5.0f;
    const auto image = paint ([&] (juce::Graphics& g) { painter.paintSequencerFaces (g, sequencer, state, nullptr); });
    // Eight cells to a row, 51.5 apart across and 48 down. Step 12 is column 4 of row 1, which
    // puts the probe at x = 12 + 206 + 5 = 223 and y = 100 + 48 + 39 = 187, low in the cell's left
    // corner.
    const auto cellProbe = [] (int step)
    { return Point (12.0f + 51.5f * (float)(step % 8) + 5.0f, 100.0f + 48.0f * (float)(step / 8) + 39.0f); };
    EXPECT_NEAR (at (image, cellProbe (2)).getAlpha(), 18, 2);
    EXPECT_NEAR (at (image, cellProbe (4)).getAlpha(), 18, 2);
    // The first cell beyond the count, one in the middle and the last of the grid.
    for (const auto step : {5, 12, 31})
        EXPECT_NEAR (at (image, cellProbe (step)).getAlpha(), 6, 2) << step;
}

// The hint of a step selected for note entry sits below the grid, clear of every cell and of the knobs.
TEST_F (ControlPainting, StepGridNoteEntryHintSitsBelowTheCells)
{
    patch.modules.reserve (4);
    auto& sequencer = add (kinds::stepSequencer);
    const auto selectedStep = 1;
    const auto face = [&]
    { return paint ([&] (juce::Graphics& g) { painter.paintSequencerFaces (g, sequencer, state, nullptr); }); };
    // Taken before note entry is set, since comparing the two images is what isolates the pixels
    // that note entry adds.
    const auto plain = face();
    // Step controls begin at index 5, so step 1 is control 6. The entry names the module by both
    // id and instance token.
    painter.interaction.noteEntry = {sequencer.id, sequencer.instanceToken, 5 + selectedStep, false, true};
    const auto entry = face();

    const auto cell = [] (int step)
    { return Rect (12.0f + 51.5f * (float)(step % 8), 100.0f + 48.0f * (float)(step / 8), 47.5f, 43.0f); };
    // Collects what the hint must avoid: the 32 cells, and each control's area joined with its
    // caption. Controls with an empty area are left out.
    std::vector<Rect> occupied;
    for (int step = 0; step < 32; ++step)
        occupied.push_back (cell (step));
    for (int control = 0; control < (int)definitionOf (sequencer).parameters.size(); ++control)
        if (const auto area = controlArea (sequencer, control); !area.isEmpty())
            occupied.push_back (area.getUnion (moduleControlCaptionBounds (sequencer, control)));

    int hint = 0;
    for (int y = 0; y < entry.getHeight(); ++y)
        for (int x = 0; x < entry.getWidth(); ++x)
        {
            const Point p{(float)x + 0.5f, (float)y + 0.5f};
            // The selected cell changes its look too, so it is skipped with a margin of one pixel
            // for its outline.
            if (entry.getPixelAt (x, y) == plain.getPixelAt (x, y) || cell (selectedStep).expanded (1.0f).contains (p))
                continue;
            ++hint;
            // ASSERT ends the test at the first clash; EXPECT could report one failure for every
            // pixel of the hint.
            for (const auto& area : occupied)
                ASSERT_FALSE (area.contains (p)) << "hint pixel at " << x << ", " << y << " inside " << area.toString();
        }
    // Without this count the test would pass when no hint is painted at all.
    EXPECT_GT (hint, 100);
}

TEST_F (ControlPainting, ResetButtonLightsForItsFlashButNotWhileBypassed)
{
    patch.modules.reserve (4);
    auto& sequencer = add (kinds::stepSequencer);
    const auto reset = resetButtonBounds (sequencer.kind);
    const Point probe{reset.getX() + 4.0f, reset.getCentreY()};
    const auto c = Colour (definitionOf (sequencer).colour);
    // At rest the button is the dark base with 5 % of the module's colour; the flash moves that
    // three quarters of the way to the full colour.
    const auto b = Colour (0xff15191f).interpolatedWith (c, 0.05f);
    const auto face = [&]
    { return paint ([&] (juce::Graphics& g) { painter.paintSequencerFaces (g, sequencer, state, nullptr); }); };

    EXPECT_TRUE (close (at (face(), probe), b));
    state.resetFlashModule = sequencer.id;
    EXPECT_TRUE (close (at (face(), probe), b.interpolatedWith (c, 0.75f)));
    sequencer.bypassed = true;
    // The flash is still set on this module. Expecting the plain grey mix shows that bypass
    // overrides it.
    const auto dim = Colour (0xff15191f).interpolatedWith (Colour (0xff6e7884), 0.05f);
    EXPECT_TRUE (close (at (face(), probe), dim));
}

TEST_F (ControlPainting, ScopeLeverMovesRightOnlyAboveOneHalf)
{
    patch.modules.reserve (4);
    auto& scope = add (kinds::scope2);
    const auto d = controlDialGeometry (scope.kind, 3, 4, 0);
    const auto s = Rect (36.0f, 16.0f).withCentre (d.getCentre());
    // One probe near each end of the 36 x 16 slot: the end with the lever is bright and the other
    // shows the slot's colour.
    const Point leftLever{s.getX() + 5.0f, s.getY() + 8.0f};
    const Point rightLever{s.getRight() - 5.0f, s.getY() + 8.0f};
    const Colour slot (0xff1c2521);
    const auto lever = [&] (float value)
    {
        scope.parameters[3] = value;
        return paint ([&] (juce::Graphics& g)
                      { paintInstrumentControl (g, scope, 3, false, false, false, value, 0.0f); });
    };
    // Exactly 0.5 still counts as left, so the comparison has to be strictly greater; 0.51 is
    // enough to switch.
    auto image = lever (0.5f);
    EXPECT_GT (at (image, leftLever).getBrightness(), 0.5f);
    EXPECT_TRUE (close (at (image, rightLever), slot));
    image = lever (0.51f);
    EXPECT_TRUE (close (at (image, leftLever), slot));
    EXPECT_GT (at (image, rightLever).getBrightness(), 0.5f);
}

TEST_F (ControlPainting, BypassedKeySwitchesDrawAtHalfOpacity)
{
    patch.modules.reserve (4);
    auto& instrument = add (kinds::sineRandom1024);
    // Control 7 must be a switch for this kind, or the probe would test some other control's
    // drawing.
    ASSERT_TRUE (isSwitchControl (instrument.kind, 7));
    instrument.parameters[7] = 1.0f;
    const auto d = controlDialGeometry (instrument.kind, 7, 4, 0);
    const Point probe{d.getX() + 3.0f, d.getCentreY()};
    const auto key = [&]
    {
        return paint ([&] (juce::Graphics& g)
                      { paintInstrumentControl (g, instrument, 7, false, false, false, 1.0f, 0.0f); });
    };
    EXPECT_EQ (at (key(), probe).getAlpha(), 255);
    instrument.bypassed = true;
    // Half of 255 is 127.5, so about 128 is left of a key that is opaque when active.
    EXPECT_NEAR (at (key(), probe).getAlpha(), 128, 3);
}

TEST_F (ControlPainting, PinSequencerLevelPointsUpAtOneHalf)
{
    patch.modules.reserve (4);
    auto& pins = add (kinds::vuraradiz);
    const auto r = controlBoundsForKind (pins.kind, 82, 32, 4, 0);
    ASSERT_FALSE (r.isEmpty());
    // The knob is 32 wide and starts 6 from the left of its area, which puts its centre at 22.
    const Point centre{r.getX() + 6.0f + 16.0f, r.getCentreY()};
    const Point above{std::floor (centre.x), centre.y - 10.0f};
    const auto level = [&] (float value)
    {
        pins.parameters[82] = value;
        return paint ([&] (juce::Graphics& g)
                      { paintInstrumentControl (g, pins, 82, false, false, false, value, 0.0f); });
    };
    // At 0.5 the pointer stands upright and covers the pixel 10 above the centre. At 0.1 it has
    // turned away, and the same pixel shows the dark knob.
    EXPECT_TRUE (close (at (level (0.5f), above), Colour (0xffeee8d4), 12));
    EXPECT_TRUE (close (at (level (0.1f), above), Colour (0xff252e27), 12));
    EXPECT_EQ (formatControlValue (pins.kind, 82, 0.0f, 0.5f).isNotEmpty(), true);
}

TEST_F (ControlPainting, GeigerModulationDotFollowsTheLiveValueAndThePointerTheStoredOne)
{
    patch.modules.reserve (4);
    auto& geiger = add (kinds::geigerCounter);
    const auto control = 0;
    ASSERT_FALSE (isSwitchControl (geiger.kind, control));
    const auto& parameter = definitionOf (geiger).parameters[control];
    // Stored and live values are set to different proportions, 0.5 and 0.9, so that a mark
    // following the wrong one misses its probe.
    geiger.parameters[control] = parameter.proportionToValue (0.5f);
    const auto live = parameter.proportionToValue (0.9f);
    const auto image = paint ([&] (juce::Graphics& g)
                              { paintInstrumentControl (g, geiger, control, false, true, false, live, 0.0f); });
    const auto c = knobFaceBounds (controlBoundsForKind (geiger.kind, control, 32, 4, 0)).getCentre();
    const auto pi = juce::MathConstants<float>::pi;
    // Proportions 0 to 1 cover -0.76 pi to +0.76 pi, with 0.5 at twelve o'clock. For 0.9 this
    // gives 0.608 pi, about 109 degrees clockwise, where the dot lies 40 from the centre. The
    // pointer, at radius 18, stays at angle 0.
    EXPECT_TRUE (close (at (image, pointAtAngle (c, 40.0f, (0.9f * 1.52f - 0.76f) * pi)), Colour (0xff705582), 20));
    EXPECT_TRUE (close (at (image, pointAtAngle (c, 18.0f, 0.0f)), Colour (0xffede0af), 20));
}
} // namespace
} // namespace tessivane::control_painting_test

namespace tessivane::control_painting_test
{
namespace
{
// The panel without its body, so face elements show over transparency.
juce::Image paintFace (const Module& module, const CanvasPaintState& state)
{
    juce::Image image (juce::Image::ARGB, 700, 700, true);
    juce::Graphics g (image);
    paintModulePanel (g, module, state, nullptr, nullptr, {.skipBody = true, .drawOverlays = false});
    return image;
}

TEST_F (ControlPainting, SnapshotSwitchListsItsUsedSlotsWithTheirMorphWeights)
{
    // This module is not added to the patch; the painter gets it directly.
    auto module = makeCatalogueModule (1, kinds::snapshotSwitch, 0.0f, 0.0f);
    module.snapshotSlotCount = 3;
    // Bit n stands for slot n + 1. Used slots are listed without gaps, so these three fill rows 0
    // to 2.
    state.usedSnapshotSlots = (1u << 0) | (1u << 4) | (1u << 8); // slots 1, 5 and 9
    juce::String names[64];
    float weights[64] = {};
    weights[0] = 1.0f;
    weights[4] = 0.5f;
    // The state keeps plain pointers to these local arrays, which are indexed by slot and not by
    // row, so they must outlive the painting.
    state.snapshotNames = names;
    state.snapshotMorphWeights = weights;
    const auto image = paintFace (module, state);
    const auto body = Colour (definitionOf (module).colour);
    // The fill goes from a faint cream to the module's colour by the square root of the morph
    // weight, so a weight of 0.5 already shows about 71 % of the change.
    const auto rowFill = [&] (float amount)
    {
        return Colour (0xffece8df)
            .withAlpha ((juce::uint8)0x06)
            .interpolatedWith (body.withAlpha ((juce::uint8)0x4c), amount);
    };
    // Rows are 34 apart: row 0 is probed at y = 77 and row 3, which must be empty, at y = 179.
    const auto probe = [] (int row) { return Point (24.0f, 51.0f + 34.0f * (float)row + 26.0f); };
    EXPECT_TRUE (close (at (image, probe (0)), rowFill (1.0f)));
    EXPECT_TRUE (close (at (image, probe (1)), rowFill (std::sqrt (0.5f)))); // about 0.71
    EXPECT_NEAR (at (image, probe (2)).getAlpha(), 0x06, 1);                 // unweighted: the plain row fill
    EXPECT_EQ (at (image, probe (3)).getAlpha(), 0);
}

TEST_F (ControlPainting, EmptySnapshotSwitchOffersToOpenTheSnapshots)
{
    auto module = makeCatalogueModule (1, kinds::snapshotSwitch, 0.0f, 0.0f);
    module.snapshotSlotCount = 0;
    const auto image = paintFace (module, state);
    // This probe and the next lie near opposite corners of the button, so together they cover its
    // extent.
    EXPECT_GT (at (image, {76.0f, 80.0f}).getAlpha(), 0); // inside (72, 53, 172, 30)
    EXPECT_GT (at (image, {240.0f, 56.0f}).getAlpha(), 0);
    EXPECT_EQ (at (image, {68.0f, 68.0f}).getAlpha(), 0);  // left of it
    EXPECT_EQ (at (image, {150.0f, 86.0f}).getAlpha(), 0); // below it
}
} // namespace
} // namespace tessivane::control_painting_test

namespace tessivane::control_painting_test
{
namespace
{
// Dark tick pixels on an arc of a dial between two angles (radians, clockwise from twelve o'clock).
int darkPixelsOnArc (const juce::Image& image, Point centre, float radius, float from, float to)
{
    // Counts samples, not distinct pixels: at radius 54 a step of 0.004 moves about 0.2 pixels, so
    // one pixel is counted several times. A transparent pixel has brightness 0 and counts as dark,
    // so the arc must lie on a painted part of the dial.
    int dark = 0;
    for (auto angle = from; angle <= to; angle += 0.004f)
        if (at (image, pointAtAngle (centre, radius, angle)).getBrightness() < 0.45f)
            ++dark;
    return dark;
}

TEST (TurningDials, AtTheMinimumTheScaleStartsUnderTheIndex)
{
    Parameter frequency;
    frequency.minimum = 2.0f;
    frequency.maximum = 20000.0f;
    frequency.logarithmic = true;
    const Rect face{20.0f, 20.0f, 120.0f, 120.0f};
    const auto dial = [&] (float value)
    {
        juce::Image image (juce::Image::ARGB, 160, 160, true);
        juce::Graphics g (image);
        paintFilterFrequencyDial (g, frequency, false, face, value);
        return image;
    };
    const auto c = face.getCentre();
    const auto radius = 60.0f - 6.0f; // inside the tick ring
    const auto atMinimum = dial (frequency.minimum);
    // Angles within 0.08 of twelve o'clock are left out, about 4 pixels at this radius, to keep
    // the index itself out of the count.
    EXPECT_EQ (darkPixelsOnArc (atMinimum, c, radius, -1.2f, -0.08f), 0); // the left side is empty
    EXPECT_GT (darkPixelsOnArc (atMinimum, c, radius, 0.08f, 1.2f), 10);
    const auto inTheMiddle = dial (frequency.proportionToValue (0.5f));
    // With the value halfway along the scale there are ticks on the left as well, so the empty
    // left side at the minimum is due to the value and not to a side that never has ticks.
    EXPECT_GT (darkPixelsOnArc (inTheMiddle, c, radius, -1.2f, -0.08f), 10);
}
} // namespace
} // namespace tessivane::control_painting_test
