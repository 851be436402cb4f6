/*
 * Checks the rectangles that the layout functions give to controls, dials, displays and scale
 * labels, in panel coordinates. Some tests pass the kind with explicit step, button and input
 * counts; others fill in a Module and let controlBounds read the shape from its fields.
 * moduleOfKind supplies a module with defaults, and expectRect compares rectangles within a
 * tolerance. The sweep at the end takes the list from everyShape and requires each control and
 * display to be empty or inside its panel, apart from the display of a shrunk Bounce Pad.
 */
#include "canvasgeometry/ControlLayout.h"
#include "catalogue/Kinds.h"
#include "faces/KeyboardKeys.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/ModuleSize.h"
#include "model/MixerShapes.h"
#include "model/ModuleGeometry.h"

#include <gtest/gtest.h>

namespace tessivane::control_layout_test
{
namespace
{
using Rect = juce::Rectangle<float>;

// Wide enough for expected values written with two decimals, such as 85.33 for 256 / 3, and far
// below a visible shift.
constexpr float tolerance = 0.01f;

void expectRect (Rect actual, Rect expected)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << actual.toString();
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << actual.toString();
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance) << actual.toString();
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance) << actual.toString();
}

Module moduleOfKind (Kind kind)
{
    Module module;
    module.kind = kind;
    return module;
}

TEST (ControlGrid, OscillatorKnobsFillTwoWideCellsThenThreeNarrowOnes)
{
    for (const int control : {0, 1})
    {
        const auto rect = controlBoundsForKind (kinds::oscillator, control, 0, 4, 2);
        EXPECT_NEAR (rect.getWidth(), 134.0f, tolerance);
        EXPECT_NEAR (rect.getY(), 176.0f, tolerance);
        // The dial starts 200 - 176 = 24 below the cell top, the offset that belongs to a cell
        // exactly 114 high. A changed row height would move it.
        EXPECT_NEAR (controlDialBounds (kinds::oscillator, control).getY(), 200.0f, tolerance);
    }
    for (const int control : {2, 3, 4})
    {
        const auto rect = controlBoundsForKind (kinds::oscillator, control, 0, 4, 2);
        EXPECT_NEAR (rect.getWidth(), 85.33f, tolerance);
        EXPECT_NEAR (rect.getY(), 302.0f, tolerance);
        const auto dial = controlDialBounds (kinds::oscillator, control);
        // The expected rectangle borrows its x from the dial itself, so this pins the size and the
        // top: 302 + 24 = 326.
        expectRect (dial, dial.withSize (64.0f, 64.0f).withY (326.0f));
    }
}

TEST (ControlGrid, FirstKnobRowStartsBelowTheDisplay)
{
    for (const auto kind : {kinds::xyMixer, kinds::oscillator, kinds::tapEcho, kinds::visualizer})
    {
        const auto display = displayBoundsForKind (kind, 2, 4);
        // The grid hangs from the display, so a taller display pushes the knobs down. For xyMixer
        // a first row at 306 means a display that ends at 288.
        EXPECT_NEAR (controlGridCell (kind, 0).getY(), display.getBottom() + 18.0f, tolerance) << kind;
    }
    EXPECT_NEAR (controlGridCell (kinds::xyMixer, 0).getY(), 306.0f, tolerance);
}

TEST (ControlGrid, LfoHasAWiderLastColumnAndASyncToggleBesideItsRate)
{
    for (int column = 0; column < 3; ++column)
        EXPECT_NEAR (controlGridCell (kinds::lfo, column).getWidth(), 81.33f, tolerance);
    const auto last = controlGridCell (kinds::lfo, 3);
    // The last column runs from 404 - 112 = 292 to 404, which leaves a 12 px margin in a 416-wide
    // panel.
    EXPECT_NEAR (last.getWidth(), 112.0f, tolerance);
    EXPECT_NEAR (last.getRight(), 416.0f - 12.0f, tolerance);

    expectRect (controlBoundsForKind (kinds::lfo, 3, 0, 4, 2), {76.67f, 194.0f, 16.0f, 16.0f});
    // Controls 4 and 0 share one cell, so a rectangle alone does not identify a control of this
    // kind.
    EXPECT_EQ (controlBoundsForKind (kinds::lfo, 4, 0, 4, 2), controlBoundsForKind (kinds::lfo, 0, 0, 4, 2));
}

TEST (ControlTable, ControlsFollowTheInstance)
{
    auto quantizer = moduleOfKind (kinds::quantizer);
    // Control 6 has no fixed place: it lies on the key that parameter 0 selects. With 3 it takes
    // the rectangle of key 3, including the height of that key.
    quantizer.parameters[0] = 3.0f;
    expectRect (controlBounds (quantizer, 6), keyboardKeyBounds (3));
    EXPECT_NEAR (controlBounds (quantizer, 6).getHeight(), 67.2f, tolerance); // a black key
    EXPECT_LT (keyboardKeyBounds (3).getX(), keyboardKeyBounds (4).getX());

    // The last argument is the input count. Going from 3 to 4 inputs moves control 3 by 588 - 448
    // = 140 px.
    EXPECT_NEAR (controlBoundsForKind (kinds::cvMixer, 3, 0, 4, 3).getX(), 448.0f, tolerance);
    EXPECT_NEAR (controlBoundsForKind (kinds::cvMixer, 3, 0, 4, 4).getX(), 588.0f, tolerance);

    EXPECT_NEAR (controlBoundsForKind (kinds::gateButtons, 0, 0, 1, 2).getX(), 40.0f, tolerance);
    for (const int buttons : {2, 5, 8})
        EXPECT_NEAR (controlBoundsForKind (kinds::gateButtons, 0, 0, buttons, 2).getX(), 18.0f, tolerance);

    // The third argument is the step count, and steps begin at control 8. With 8 steps they end at
    // control 15, so control 16 gets an empty rectangle instead of a place on the panel.
    expectRect (controlBoundsForKind (kinds::euclideanSequencer, 8, 8, 4, 2), {235.0f, 108.0f, 34.0f, 20.0f});
    EXPECT_TRUE (controlBoundsForKind (kinds::euclideanSequencer, 16, 8, 4, 2).isEmpty());

    auto tapEcho = moduleOfKind (kinds::tapEcho);
    // Parameter 5 changes the height of control 8: 82 when it is 1, 101 when it is 0.
    tapEcho.parameters[5] = 1.0f;
    EXPECT_NEAR (controlBounds (tapEcho, 8).getHeight(), 82.0f, tolerance);
    tapEcho.parameters[5] = 0.0f;
    EXPECT_NEAR (controlBounds (tapEcho, 8).getHeight(), 101.0f, tolerance);
}

TEST (ControlTable, ResizedPanelsCarryTheirControlsAlong)
{
    auto shaper = moduleOfKind (kinds::cvShaper);
    const auto before = controlBounds (shaper, 1);
    shaper.shaperWidth += 100.0f;
    shaper.shaperHeight += 40.0f;
    const auto after = controlBounds (shaper, 1);
    // The control takes half of the added width and starts after the other half: 100 px more gives
    // 50 to x and 50 to the width. The added height moves it down in full.
    EXPECT_NEAR (after.getX(), before.getX() + 50.0f, tolerance);
    EXPECT_NEAR (after.getY(), before.getY() + 40.0f, tolerance);
    EXPECT_NEAR (after.getWidth(), before.getWidth() + 50.0f, tolerance);
    EXPECT_TRUE (controlBounds (shaper, 2).isEmpty());

    auto pad = moduleOfKind (kinds::bouncePad);
    // The kind-only layout assumes a pad of 244, so 344 moves the control down by 100.
    pad.padSize = 344.0f;
    const auto grown = controlBounds (pad, 0);
    EXPECT_NEAR (grown.getY(), controlBoundsForKind (kinds::bouncePad, 0, 0, 4, 2).getY() + 100.0f, tolerance);
}

TEST (ControlTable, HandPlacedControlsSitJustAboveTheSocketStrip)
{
    EXPECT_NEAR (controlBoundsForKind (kinds::midiIn, 0, 0, 4, 2).getY(), 168.0f, tolerance);
    EXPECT_NEAR (controlBoundsForKind (kinds::geigerCounter, 6, 0, 4, 2).getY(), 545.93f, tolerance);
}

TEST (ControlFaces, SelectorDialsGrowByTheirScaleLabels)
{
    const auto rect = controlBoundsForKind (kinds::noiseGenerator1405, 0, 0, 4, 2);
    // The face is the control's area together with its scale labels. It has to contain both the
    // cell and the dial, or part of the control would lie outside its own face.
    const auto face = controlFaceBounds (kinds::noiseGenerator1405, 0, 0, 4, 2);
    EXPECT_TRUE (face.contains (rect));
    EXPECT_TRUE (face.contains (controlDialBounds (kinds::noiseGenerator1405, 0, rect)));

    // A plain knob has no labels around it.
    EXPECT_EQ (controlFaceBounds (kinds::oscillator, 0, 0, 4, 2), controlBoundsForKind (kinds::oscillator, 0, 0, 4, 2));
}

TEST (ControlFaces, SelectorTexts)
{
    // The arguments are kind, control and dial position, counted from 0. The same control and
    // position read differently by kind: 1 and 5 give "Wide\nnoise" here and "Max.\n45 dB" on
    // analyzer2107. A line break splits long labels in two.
    EXPECT_EQ (instrumentScaleLabel (kinds::noiseGenerator1405, 0, 4), "Ext.\n-3 dB/oct");
    EXPECT_EQ (instrumentScaleLabel (kinds::sineRandom1024, 6, 6), "1000");
    EXPECT_EQ (instrumentScaleLabel (kinds::sineRandom1024, 4, 0), "0");
    EXPECT_EQ (instrumentScaleLabel (kinds::trioGenerator203, 4, 2), "-20");
    EXPECT_EQ (instrumentScaleLabel (kinds::sineRandom1024, 1, 5), "Wide\nnoise");
    EXPECT_EQ (instrumentScaleLabel (kinds::analyzer2107, 1, 5), "Max.\n45 dB");
    EXPECT_EQ (instrumentScaleLabel (kinds::sineRandom1024, 1, 1), "10 Hz");
}

TEST (ControlFaces, DialSquaresByControlHeight)
{
    expectRect (controlDialBounds (kinds::oscillator, 0, {0, 0, 100, 114}), {18, 24, 64, 64});
    // At a height of 80 the dial drops to 44 px: (100 - 44) / 2 = 28 across and 14 down. The 200
    // by 200 cell below gives the smaller of 200 - 24 and 200 - 52, which is 148.
    expectRect (controlDialBounds (kinds::oscillator, 0, {0, 0, 100, 80}), {28, 14, 44, 44});
    expectRect (controlDialBounds (kinds::oscillator, 0, {0, 0, 100, 104}), {18, 18, 64, 64});
    expectRect (controlDialBounds (kinds::oscillator, 0, {0, 0, 200, 200}), {26, 22, 148, 148});
}

TEST (PanelCoordinates, ModuleRectanglesScaleAboutThePanelOrigin)
{
    // This kind is drawn at 0.92: the offset 10, 20 becomes 9.2, 18.4 and the size 30 by 40
    // becomes 27.6 by 36.8. The panel origin is added unscaled. The oscillator keeps full size.
    expectRect (moduleRectToCanvas (kinds::euclideanSequencer, {100, 50}, {10, 20, 30, 40}),
                {100 + 9.2f, 50 + 18.4f, 27.6f, 36.8f});
    expectRect (moduleRectToCanvas (kinds::oscillator, {100, 50}, {10, 20, 30, 40}), {110, 70, 30, 40});
}

// One instance of every shape a kind can take: channel counts, button counts, step counts, sizes.
std::vector<Module> everyShape()
{
    std::vector<Module> shapes;
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        if (kind == kinds::external)
            continue;
        const auto limits = channelLimits (kind);
        // A maximum of 0 means that the kind has no variable channel count, so it falls through to
        // the branches below.
        if (limits.maximum > 0)
        {
            for (int count = limits.minimum; count <= limits.maximum; ++count)
            {
                auto module = moduleOfKind (kind);
                // Channels are stored as the number above the minimum, so the smallest shape has 0
                // extra inputs.
                module.extraInputs = count - limits.minimum;
                shapes.push_back (module);
            }
        }
        else if (kind == kinds::gateButtons)
        {
            for (int buttons = 1; buttons <= 8; ++buttons)
            {
                auto module = moduleOfKind (kind);
                module.buttons = buttons;
                shapes.push_back (module);
            }
        }
        else if (kind == kinds::euclideanSequencer)
        {
            // The range comes from the definition of parameter 1, so the sweep follows when the
            // permitted step counts change.
            const auto& steps = findModuleDefinition (kind, 0, false).parameters[1];
            for (auto count = (int)steps.minimum; count <= (int)steps.maximum; ++count)
            {
                auto module = moduleOfKind (kind);
                module.parameters[1] = (float)count;
                shapes.push_back (module);
            }
        }
        else
            shapes.push_back (moduleOfKind (kind));
    }
    // These sizes come on top of the default shapes added above. 200 lies below the 244 of the
    // standard pad, the other two above it.
    for (const float size : {200.0f, 300.0f, 500.0f})
    {
        auto pad = moduleOfKind (kinds::bouncePad);
        pad.padSize = size;
        shapes.push_back (pad);
    }
    for (const auto& [width, height] : {std::pair{400.0f, 522.0f}, {600.0f, 700.0f}})
    {
        auto shaper = moduleOfKind (kinds::cvShaper);
        shaper.shaperWidth = width;
        shaper.shaperHeight = height;
        shapes.push_back (shaper);
    }
    return shapes;
}

TEST (ControlTable, EveryControlAndDisplayOfEveryShapeLiesOnItsPanel)
{
    for (const auto& module : everyShape())
    {
        const auto box = moduleBoxSize (module);
        const Rect panel (0.0f, 0.0f, box.width, box.height);
        const auto inputCount = moduleInputCount (module);
        const auto shape = juce::String ("kind ") + juce::String (module.kind) + " inputs " +
                           juce::String (inputCount) + " buttons " + juce::String (module.buttons) + " steps " +
                           juce::String (module.parameters[1]);

        // A shrunk Bounce Pad draws its pad display at the pad's own size.
        const auto display = displayBoundsForKind (module.kind, inputCount, module.buttons);
        const auto shrunkPad = module.kind == kinds::bouncePad && module.padSize < 244.0f;
        EXPECT_TRUE (display.isEmpty() || shrunkPad || panel.contains (display))
            << shape << " display " << display.toString();

        const auto& definition = findModuleDefinition (module.kind, inputCount, module.submixes);
        // For Gate Buttons the module's button count sets how many controls are checked; for the
        // other kinds it is the length of the parameter list.
        const auto parameters = module.kind == kinds::gateButtons ? module.buttons : (int)definition.parameters.size();
        for (int control = 0; control < parameters; ++control)
        {
            // An empty rectangle passes, because a control can be absent from a shape, as control
            // 2 of the CV Shaper is.
            const auto rect = controlBounds (module, control);
            EXPECT_TRUE (rect.isEmpty() || panel.contains (rect))
                << shape << " control " << control << " " << rect.toString();
        }
    }
}
} // namespace
} // namespace tessivane::control_layout_test
