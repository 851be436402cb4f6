// The equaliser, shifter and wavetable faces: spectrum traces and the header legend, the 10-Band and
// 4-Band Parametric EQs, the Tiltwerk, the shifters' axis and the wavetable selector and filter curve.

#include "DisplayCanvas.h"

#include "model/DefaultPatches.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/ResponseDisplays.h"

#include "wavetables/FactoryWavetables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test::equaliser_displays
{
namespace
{
// Returns the end point of the path element at a zero-based index. The iterator starts before the
// first element, hence index + 1 steps. It fits paths of straight segments, whose end point is in
// x1 and y1, and the index must lie within the path because the result of next() is not looked at.
juce::Point<float> pointOf (const juce::Path& path, int index)
{
    juce::Path::Iterator it (path);
    for (int j = 0; j <= index; ++j)
        it.next();
    return {it.x1, it.y1};
}

// ---- Traces and legend --------------------------------------------------------------------------------

TEST (SpectrumTrace, FillAndStrokeAlphasFollowTheRowAndOpacity)
{
    // An opacity of 0.4 gives the top of the gradient 0.4 * 255 = 102, and 1.5 is held at full.
    // The stroke of row 0 is toned down from 0xbf (191) to 134, about 70 %, while row 1 keeps its
    // alpha.
    const auto [top, bottom] = spectrumTraceFill (juce::Colour (0xff6ea9fa), 0.4f);
    EXPECT_EQ (top.getAlpha(), 102);
    EXPECT_EQ (bottom.getAlpha(), 23);
    EXPECT_EQ (spectrumTraceFill (juce::Colour (0xff6ea9fa), 1.5f).first.getAlpha(), 255);
    EXPECT_EQ (spectrumTraceStroke (juce::Colour (0xbfa3aec1), 0).getAlpha(), 134);
    EXPECT_EQ (spectrumTraceStroke (juce::Colour (0xdb6ea9fa), 1).getAlpha(), 0xdb);
}

TEST (SpectrumTrace, TakesTheLouderChannelAndRebuildsOnlyForNewDataOrBounds)
{
    QuadSpectrum spectrum;
    juce::Image image (juce::Image::ARGB, 300, 120, true);
    juce::Graphics g (image);
    // The plot is sized for easy numbers: the points lie 2 px apart, so level 5 is at x 20, and 84
    // px stand for 84 dB, so one dB is one pixel.
    const juce::Rectangle<float> plot (10.0f, 10.0f, 254.0f, 84.0f);
    paintSpectrumTrace (spectrum, g, 1, juce::Colours::white, plot, 0.4f);
    EXPECT_EQ (spectrum.traces[1].rebuilds, 0) << "no data, nothing drawn";

    // Row 1 reads analysers 2 and 3, left and right. Only the right one is flagged here, yet level
    // 5 of the left is expected to win, so one flag is enough for the pair.
    spectrum.analysers[3].hasData = true;
    spectrum.analysers[2].levels[5] = 1.0f;    // 0 dB on the left channel
    spectrum.analysers[3].levels[5] = 0.001f;  // quieter on the right
    spectrum.analysers[3].levels[40] = 0.001f; // -60 dB
    spectrum.analysers[3].levels[60] = 3.0f;   // above 0 dB: the top edge
    paintSpectrumTrace (spectrum, g, 1, juce::Colours::white, plot, 0.4f);
    // The louder channel puts point 5 at 0 dB on the top edge, y 10. A level of 0.001 is -60 dB
    // and lies 60 px lower, at y 70. The level of 3 would rise above the plot and is held at its
    // top.
    const auto& trace = spectrum.traces[1].tracePath;
    EXPECT_EQ (pointOf (trace, 5), juce::Point<float> (20.0f, 10.0f));
    EXPECT_EQ (pointOf (trace, 40), juce::Point<float> (90.0f, 10.0f + 84.0f * 60.0f / 84.0f));
    EXPECT_EQ (pointOf (trace, 60).y, 10.0f);
    EXPECT_EQ (pointOf (trace, 0).y, 94.0f) << "a level of 0 lies on the floor";
    EXPECT_GT (image.getPixelAt (20, 60).getAlpha(), 0) << "filled below the line";

    // Neither data nor bounds have changed, so the path is reused.
    paintSpectrumTrace (spectrum, g, 1, juce::Colours::white, plot, 0.4f);
    EXPECT_EQ (spectrum.traces[1].rebuilds, 1);
    // The dirty flag forces the second build; the plot moved down by 2 px forces the third.
    spectrum.traces[1].dirty = true;
    paintSpectrumTrace (spectrum, g, 1, juce::Colours::white, plot, 0.4f);
    paintSpectrumTrace (spectrum, g, 1, juce::Colours::white, plot.translated (0.0f, 2.0f), 0.4f);
    EXPECT_EQ (spectrum.traces[1].rebuilds, 3);
}

TEST (ResponseLegend, EntriesEndAtThePlotAndShrinkFromTheLast)
{
    // The entries fill the space up to the plot's right edge, 54 + 660 = 714. Their widths of 56,
    // 63 and 79 add up to 198, which puts the first at 714 - 198 = 516. The top is 5 px below the
    // face's.
    const auto eq = responseLegendEntries ({16.0f, 53.0f, 736.0f, 391.0f}, {54.0f, 92.0f, 660.0f, 265.0f});
    const float xs[] = {516.0f, 572.0f, 635.0f};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (eq[i].getX(), xs[i]) << i;
        EXPECT_EQ (eq[i].getY(), 58.0f);
    }
    EXPECT_EQ (eq[2].getRight(), 714.0f);

    // Only 100 px lie between the face's left edge and the plot's right. The first entry keeps its
    // 56, the second gets the remaining 44 and the last gets nothing.
    const auto narrow = responseLegendEntries ({0.0f, 0.0f, 200.0f, 100.0f}, {20.0f, 10.0f, 80.0f, 50.0f});
    EXPECT_EQ (narrow[0].getWidth(), 56.0f);
    EXPECT_EQ (narrow[1].getWidth(), 44.0f);
    EXPECT_EQ (narrow[2].getWidth(), 0.0f);
}

// ---- 10-Band EQ ---------------------------------------------------------------------------------------

struct GraphicEqCanvas : DisplayCanvas
{
    // The canvas has to hold the whole face, which ends at x 752 and y 444.
    GraphicEqCanvas()
        : DisplayCanvas (kinds::tenBandEq, 780, 460)
    {
    }
    // The cast is unchecked and is valid only while the module remains a 10-Band EQ.
    GraphicEqDisplayState& state()
    {
        return *static_cast<GraphicEqDisplayState*> (states.stateFor (displayPainters(), module));
    }
    // Hides the base method so that each paint uses the same face rectangle, on which the fixed
    // coordinates in these tests depend.
    void paint() { DisplayCanvas::paint ({16.0f, 53.0f, 736.0f, 391.0f}); }
};

TEST (GraphicEq, BandsSitOnTheLogAxis)
{
    // The axis starts at 20 Hz at x 54 and gives 220 px to a decade. Band 5 at 1 kHz is 54 + 220 *
    // log10 (50) = 427.77.
    EXPECT_NEAR (graphicEqBandX (0), 97.40f, 0.01f);
    EXPECT_NEAR (graphicEqBandX (5), 427.77f, 0.01f);
    EXPECT_NEAR (graphicEqBandX (9), 692.68f, 0.01f);

    Module module;
    module.kind = kinds::tenBandEq;
    module.parameters[3] = 12.0f;
    // The hit area follows the gain: at +12 dB the handle is centred 66.25 px above the zero line,
    // so y 330 in the same column misses it until the Sliders view is on.
    const auto handle = graphicEqBandPosition (module, 3);
    EXPECT_EQ (graphicEqBandAt (module, handle.getCentre()), 3);
    EXPECT_EQ (graphicEqBandAt (module, {handle.getRight(), handle.getCentreY()}), -1) << "right edge excluded";
    EXPECT_EQ (graphicEqBandAt (module, {graphicEqBandX (3), 330.0f}), -1);
    module.eqSliders = true;
    EXPECT_EQ (graphicEqBandAt (module, {graphicEqBandX (3), 330.0f}), 3) << "the whole column in the Sliders view";
    EXPECT_EQ (graphicEqBandAt (module, {-1.0f, -1.0f}), -1);
}

TEST (GraphicEq, BandsAboveNyquistDropOutDimAndShade)
{
    GraphicEqCanvas canvas;
    canvas.module.parameters[9] = 12.0f; // the 16 kHz band
    canvas.sampleRate = 44100.0;
    canvas.paint();
    // One dB is 265 / 48 = 5.52 px, so 12 dB lift the curve by about 66 px; 40 is a loose bound.
    EXPECT_LT (canvas.state().responsePath.getBounds().getY(), 224.5f - 40.0f) << "the band lifts the curve";
    // x 705 corresponds to about 18.2 kHz, which is below Nyquist at 44.1 kHz but above it at 32
    // kHz. The same pixel can thus show both states.
    const auto shadedAt44 = canvas.at (705.0f, 300.0f);

    // Nyquist is now 16 kHz, exactly the band's frequency, and that already drops it. The curve
    // goes flat although the gain is still +12 dB.
    canvas.sampleRate = 32000.0;
    canvas.paint();
    const auto curve = canvas.state().responsePath.getBounds();
    EXPECT_FLOAT_EQ (curve.getY(), 224.5f);
    EXPECT_FLOAT_EQ (curve.getHeight(), 0.0f);
    EXPECT_LT (canvas.at (705.0f, 300.0f).getBrightness(), shadedAt44.getBrightness()) << "above 16 kHz is shaded";

    // The dropped band's handle ring is drawn at alpha 102 over the panel; an active band's at full.
    const auto ringAt = [&] (int band) {
        // A point on the handle's ring, 5.5 px above its centre. It uses the parameter's gain, so
        // it also finds the handle of a band that no longer affects the curve.
        return canvas.at (graphicEqBandX (band),
                          224.5f - canvas.module.parameters[(size_t)band] * 265.0f / 48.0f - 5.5f);
    };
    const auto accent = accentOf (kinds::tenBandEq);
    EXPECT_TRUE (DisplayCanvas::near (ringAt (5), accent, 40));
    EXPECT_FALSE (DisplayCanvas::near (ringAt (9), accent, 40));
    // Alpha 102 is 0.4 of 255, hence the mix of 40 % accent over the panel colour.
    EXPECT_TRUE (DisplayCanvas::near (ringAt (9), juce::Colour (0xff101820).interpolatedWith (accent, 0.4f), 30));

    // At rate 0 every band is inactive and the whole plot shaded: the 31.5 Hz grid line dims.
    const auto gridLine = juce::Point<float> (graphicEqBandX (0), 120.0f);
    // Read while the rate is still 32 kHz, where 31.5 Hz is far below Nyquist and the grid line is
    // unshaded.
    const auto unshaded = canvas.at (gridLine.x, gridLine.y);
    canvas.sampleRate = 0.0;
    canvas.paint();
    EXPECT_LT (canvas.at (gridLine.x, gridLine.y).getBrightness(), unshaded.getBrightness());
    EXPECT_FALSE (DisplayCanvas::near (ringAt (0), accent, 40));
    EXPECT_EQ (canvas.state().responsePath.getBounds().getHeight(), 0.0f);
}

TEST (GraphicEq, HighlightOfAQControlLightsTheBandNameAndQBoxOnly)
{
    GraphicEqCanvas canvas;
    // Controls 0 to 9 are the gains and the Qs follow from 10, so 13 is the Q of band 3.
    canvas.canvas.heldControl = 13;
    canvas.paint();
    const auto x = graphicEqBandX (3);
    const auto panel = juce::Colour (0xff101820), accent = accentOf (kinds::tenBandEq);
    const auto qBox = canvas.at (x - 25.0f, 416.0f), gainBox = canvas.at (x - 25.0f, 390.0f);
    const auto otherQ = canvas.at (graphicEqBandX (4) - 25.0f, 416.0f);
    // The held box is filled with the accent at alpha 0x30, the others at 0x0e. Comparing the gain
    // box of the same band and the Q box of the next shows that the highlight does not spread
    // along the column or the row.
    EXPECT_TRUE (DisplayCanvas::near (qBox, panel.interpolatedWith (accent, 0x30 / 255.0f), 6));
    EXPECT_TRUE (DisplayCanvas::near (gainBox, panel.interpolatedWith (accent, 0x0e / 255.0f), 6));
    EXPECT_TRUE (DisplayCanvas::near (otherQ, gainBox, 2));
    EXPECT_GT (canvas.count (juce::Rectangle<float> (x - 30.0f, 366.0f, 60.0f, 18.0f).toNearestInt(), accent, 30), 5)
        << "band 3's name in the accent";
    EXPECT_EQ (canvas.count (juce::Rectangle<float> (graphicEqBandX (4) - 30.0f, 366.0f, 60.0f, 18.0f).toNearestInt(),
                             accent, 30),
               0);

    // The point (-1, -1) lies on no band, so the result comes from the held control alone. A
    // bypassed module gives -1 even while a control is held.
    EXPECT_EQ (graphicEqHighlight (canvas.module, 13, {-1.0f, -1.0f}), 13);
    canvas.module.bypassed = true;
    EXPECT_EQ (graphicEqHighlight (canvas.module, 13, {-1.0f, -1.0f}), -1);
}

TEST (GraphicEq, SwitchSegmentLightsUnderThePointerAndSlidersShowTheGains)
{
    GraphicEqCanvas canvas;
    canvas.paint();
    const auto idle = canvas.at (140.0f, 62.0f);
    canvas.pointer = {140.0f, 62.0f};
    canvas.paint();
    EXPECT_GT (canvas.at (140.0f, 62.0f).getBrightness(), idle.getBrightness())
        << "the Sliders segment lights under the pointer";

    canvas.module.eqSliders = true;
    canvas.module.parameters[2] = 24.0f;
    canvas.paint();
    // In the Sliders view the travel is 245 px for 48 dB instead of 265, so +24 dB puts the knob
    // at 224.5 - 122.5 = 102.
    const auto knobY = 224.5f - 24.0f * 245.0f / 48.0f;
    EXPECT_TRUE (DisplayCanvas::near (canvas.at (graphicEqBandX (2) + 10.0f, knobY), accentOf (kinds::tenBandEq), 10));
}

// ---- 4-Band Parametric EQ ------------------------------------------------------------------------------

float peqX (float f)
{
    // The plot starts at x 54 with 20 Hz and spreads three decades over 996 px, 332 px each: 100
    // Hz is at 286.1 and 1 kHz at 618.1.
    return 54.0f + 996.0f * std::log10 (f / 20.0f) / 3.0f;
}

float peqY (float gain)
{
    // Zero gain lies at y 226 and 48 dB take 268 px, so +12 dB is 67 px higher, at 159.
    return 226.0f - gain * 268.0f / 48.0f;
}

TEST (ParametricEq, HandleUnderThePointerIsTheNearestCloserThan14)
{
    Module module;
    module.kind = kinds::fourBandParametricEq;
    const float frequencies[] = {100.0f, 1000.0f, 1000.0f, 10000.0f};
    for (int b = 0; b < 4; ++b)
    {
        // Each band owns three consecutive parameters: frequency, gain and Q. Band b starts at 3 *
        // b.
        module.parameters[(size_t)(3 * b)] = frequencies[b];
        module.parameters[(size_t)(3 * b + 1)] = b == 1 ? 4.0f : 0.0f;
    }
    const juce::Point<float> first (peqX (100.0f), peqY (0.0f));
    EXPECT_EQ (parametricEqBandAt (module, first), 0);
    EXPECT_EQ (parametricEqBandAt (module, first.translated (14.0f, 0.0f)), -1) << "exactly 14 away";
    EXPECT_EQ (parametricEqBandAt (module, first.translated (13.9f, 0.0f)), 0);

    // Bands 2 and 3 at equal distances: the higher band wins.
    const auto midway = juce::Point<float> (peqX (1000.0f), (peqY (4.0f) + peqY (0.0f)) / 2.0f);
    EXPECT_EQ (parametricEqBandAt (module, midway), 2);
}

TEST (ParametricEq, CoefficientsClampToTheRateAndZeroRateCountsAs48k)
{
    ParametricEqResponse response;
    // The upper frequency limit fits 0.475 times the rate: 15200 Hz at 32 kHz, but 20947 Hz at
    // 44.1 kHz, so there the 20 kHz band stays where it is. The lower limit is 20 Hz, and Q is
    // held to 0.1..10.
    response.prepare ({20000.0f, 6.0f, 50.0f, 5.0f, 0.0f, 0.01f, 1000.0f, 0.0f, 1.0f, 1000.0f, -3.0f, 1.0f}, 32000.0);
    EXPECT_FLOAT_EQ (response.bands[0].frequency, 15200.0f);
    EXPECT_FLOAT_EQ (response.bands[0].q, 10.0f);
    EXPECT_FLOAT_EQ (response.bands[1].frequency, 20.0f);
    EXPECT_FLOAT_EQ (response.bands[1].q, 0.1f);
    EXPECT_EQ (response.bands[2].d, 0.0) << "a band of gain 0 is flat";
    response.prepare ({20000.0f, 6.0f, 1.0f}, 44100.0);
    EXPECT_FLOAT_EQ (response.bands[0].frequency, 20000.0f);

    DisplayCanvas canvas (kinds::fourBandParametricEq, 1100, 400);
    canvas.sampleRate = 0.0;
    canvas.paint ({16.0f, 53.0f, 1072.0f, 331.0f});
    // The cached rate shows the substitution made on painting: the canvas reports 0 and the curve
    // is computed for 48 kHz.
    auto& state = *static_cast<ParametricEqDisplayState*> (canvas.states.stateFor (displayPainters(), canvas.module));
    EXPECT_EQ (state.cachedSampleRate, 48000.0);
}

TEST (ParametricEq, CurveFollowsModulationWhileHandlesStayAndBypassedBandsAreFlat)
{
    DisplayCanvas canvas (kinds::fourBandParametricEq, 1100, 400);
    const juce::Rectangle<float> face (16.0f, 53.0f, 1072.0f, 331.0f);
    // A reference into the module, so the later writes through p reach the display without being
    // set again.
    auto& p = canvas.module.parameters;
    p[0] = 1000.0f;
    p[1] = 12.0f;
    p[2] = 1.0f;
    canvas.paint (face);
    auto& state = *static_cast<ParametricEqDisplayState*> (canvas.states.stateFor (displayPainters(), canvas.module));
    const auto peakAt = [&] { return state.responsePath.getBounds().getY(); };
    EXPECT_NEAR (peakAt(), peqY (12.0f), 1.0f);
    EXPECT_FALSE (state.bandFillPaths[0].isEmpty());
    EXPECT_TRUE (state.bandFillPaths[1].isEmpty()) << "a band of gain 0 has no fill";

    // The band's gain input carries +18 dB: the curve follows, the handle stays on the parameter.
    canvas.goLive();
    canvas.connected = 1u << 3;
    // The reported value counts as the whole gain and is not added to the parameter: the peak is
    // expected at 18 dB, y 125.5, not at 12 + 18.
    canvas.record.inputValues[3] = 18.0f;
    canvas.paint (face);
    EXPECT_NEAR (peakAt(), peqY (18.0f), 1.0f);
    EXPECT_TRUE (DisplayCanvas::near (canvas.at (peqX (1000.0f) + 5.0f, peqY (12.0f)), juce::Colour (0xff90d1bd), 30));

    const auto rebuilds = state.rebuilds;
    canvas.paint (face);
    EXPECT_EQ (state.rebuilds, rebuilds) << "unchanged values reuse the curve";

    // The bypass switches follow the twelve band values, so index 12 belongs to the first band.
    // Its input still carries 18 dB, and the curve has to go flat all the same.
    p[12] = 1.0f; // band 1 bypassed
    canvas.paint (face);
    EXPECT_NEAR (peakAt(), peqY (0.0f), 0.5f);
    EXPECT_TRUE (state.bandFillPaths[0].isEmpty());
    EXPECT_TRUE (DisplayCanvas::near (canvas.at (peqX (1000.0f) + 5.0f, peqY (12.0f)), juce::Colour (0xffa2aab3), 30))
        << "its handle turns grey";
}

// ---- Tiltwerk ----------------------------------------------------------------------------------------

float tiltLevel (const TiltwerkDisplayState& state, int index)
{
    // Turns a point of the curve back into dB: 0 dB lies at y 96 and 80 px stand for 48 dB, so y
    // 86 reads (96 - 86) * 48 / 80 = 6.
    return (96.0f - pointOf (state.responsePath, index).y) * 48.0f / 80.0f;
}

TEST (Tiltwerk, TypesKeepTheShelvesTheyName)
{
    // A positive tilt lowers the low end and raises the high end. Type 0 keeps both shelves, type
    // 1 only the low one and type 2 only the high one; a negative tilt swaps the signs. Points 0
    // and 120 are the plot's ends.
    const struct
    {
        float tilt;
        int type;
        float low, high; // dB at the plot's ends
    } cases[] = {{6.0f, 0, -6.0f, 6.0f},
                 {6.0f, 1, -6.0f, 0.0f},
                 {6.0f, 2, 0.0f, 6.0f},
                 {-6.0f, 1, 0.0f, -6.0f},
                 {-6.0f, 2, 6.0f, 0.0f}};
    for (const auto& c : cases)
    {
        // A fresh state for each case keeps a curve cached by the previous one out of the result.
        TiltwerkDisplayState state;
        juce::Image image (juce::Image::ARGB, 380, 170, true);
        juce::Graphics g (image);
        paintTiltwerkDisplay (state, g, c.type, false, nullptr, 1000.0f, c.tilt, 48000.0);
        EXPECT_NEAR (tiltLevel (state, 0), c.low, 0.3f) << c.tilt << " type " << c.type;
        EXPECT_NEAR (tiltLevel (state, 120), c.high, 0.3f) << c.tilt << " type " << c.type;
    }
}

TEST (Tiltwerk, SlowRatesShowOnlyThePanelAndTheSpectrumNeedsAnAudioCable)
{
    TiltwerkDisplayState state;
    juce::Image image (juce::Image::ARGB, 380, 170, true);
    {
        juce::Graphics g (image);
        // A rate of 40 Hz puts Nyquist at 20 Hz, and the curve path has to stay empty.
        paintTiltwerkDisplay (state, g, 0, false, nullptr, 1000.0f, 6.0f, 40.0);
    }
    EXPECT_TRUE (state.responsePath.isEmpty());
    EXPECT_TRUE (DisplayCanvas::near (image.getPixelAt (190, 100), juce::Colour (0xff181a1f), 2))
        << "no grid, no curve";

    DisplayCanvas canvas (kinds::tiltwerk, 400, 180);
    QuadSpectrum spectrum;
    spectrum.analysers[0].hasData = true;
    spectrum.analysers[0].levels.fill (1.0f);
    // The canvas only borrows the spectrum through a pointer, so the object has to exist for both
    // paints.
    canvas.canvas.spectra = &spectrum;
    canvas.module.parameters[0] = 0.0f;
    canvas.paint ({12.0f, 48.0f, 360.0f, 110.0f});
    EXPECT_EQ (spectrum.traces[0].rebuilds, 0) << "no cable on L or R";
    // Bit 0 marks a cable on the first input. The data were there before, so the cable alone makes
    // the trace appear.
    canvas.connected = 1u;
    canvas.paint ({12.0f, 48.0f, 360.0f, 110.0f});
    EXPECT_EQ (spectrum.traces[0].rebuilds, 1);
}

// ---- Shifters ------------------------------------------------------------------------------------------

TEST (Shifter, NoSignalWithoutDataAndKeyboardLabelsOnC)
{
    // The octave is the note divided by 12, less 1: 60 / 12 - 1 = 4, and note 0 gives -1.
    EXPECT_EQ (shifterNoteLabel (60), "C4");
    EXPECT_EQ (shifterNoteLabel (24), "C1");
    EXPECT_EQ (shifterNoteLabel (0), "C-1");

    const juce::Rectangle<float> area (10.0f, 10.0f, 300.0f, 100.0f);
    const auto plotCentre = juce::Rectangle<int> (110, 40, 100, 20);
    for (const auto axis : {ShifterAxis::hertz, ShifterAxis::keyboard})
    {
        juce::Image image (juce::Image::ARGB, 320, 120, true);
        {
            juce::Graphics g (image);
            paintShifterDisplay (g, axis, juce::Colours::white, nullptr, area);
        }
        // The canvas serves only for its pixel count; its image is replaced by the ones painted
        // here.
        DisplayCanvas probe (kinds::frequencyShifter);
        probe.image = image;
        EXPECT_GT (probe.count (plotCentre, juce::Colour (0xffa2aab3), 40), 5) << "\"No signal\"";

        QuadSpectrum spectrum;
        // The flag alone removes the message: the levels are left as they were created.
        spectrum.analysers[2].hasData = true;
        juce::Image live (juce::Image::ARGB, 320, 120, true);
        {
            juce::Graphics g (live);
            paintShifterDisplay (g, axis, juce::Colours::white, &spectrum, area);
        }
        probe.image = live;
        EXPECT_EQ (probe.count (plotCentre, juce::Colour (0xffa2aab3), 40), 0);
    }
}

TEST (Shifter, StripOutsideTheClipDrawsTheTicksOnly)
{
    const juce::Rectangle<float> area (10.0f, 10.0f, 300.0f, 100.0f);
    juce::Image image (juce::Image::ARGB, 320, 120, true);
    {
        juce::Graphics g (image);
        g.reduceClipRegion (0, 0, 320, 80); // the strip starts at 88
        paintShifterDisplay (g, ShifterAxis::keyboard, juce::Colours::white, nullptr, area);
    }
    // The C4 tick runs through the plot.
    const auto left = 15.0f, width = 290.0f;
    // A4, note 69 at 440 Hz, is the reference: log10 (440 / 20) = 1.3424227 of three decades. Each
    // semitone is width * log10 (2) / 36 = 2.42 px, so C4, nine lower, comes to 144.8 - 21.8 =
    // 122.9 and pixel 123.
    const auto c4 = left + width * 1.3424227f / 3.0f + (60.0f - 69.0f) * width * 0.30103f / 36.0f;
    EXPECT_GT (image.getPixelAt (juce::roundToInt (c4), 30).getAlpha(), 0);
}

// ---- Wavetables ----------------------------------------------------------------------------------------

WavetablePtr tableOfFrames (int frames)
{
    // Every frame is a sine of amplitude 0.5, and frame n runs n + 1 times as fast as frame 0. The
    // frames therefore differ, and a change of position has something to show.
    std::vector<float> samples ((size_t)(frames * Wavetable::frameLength));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            0.5f * std::sin ((float)(i % Wavetable::frameLength) * 0.01f * (float)(1 + i / Wavetable::frameLength));
    return makeWavetable ("Test", std::move (samples));
}

TEST (WavetableSelector, CountsFramesAndHighlightsUnderThePointer)
{
    EXPECT_EQ (wavetableFrameCountText (*tableOfFrames (1)), "1 frame");
    EXPECT_EQ (wavetableFrameCountText (*tableOfFrames (2)), "2 frames");
    // The top left corner belongs to the selector, while x 428 and y 83 already lie outside it.
    EXPECT_TRUE (isOnWavetableSelector ({20.0f, 54.0f}));
    EXPECT_FALSE (isOnWavetableSelector ({428.0f, 60.0f}));
    EXPECT_FALSE (isOnWavetableSelector ({100.0f, 83.0f}));

    DisplayCanvas canvas (kinds::wavetableOscillator);
    canvas.paint ({12.0f, 48.0f, 424.0f, 240.0f});
    const auto idle = canvas.at (200.0f, 56.0f);
    // The pointer is 14 px below the probed pixel, so the check shows that the strip lights as a
    // whole and not just around the pointer.
    canvas.pointer = {200.0f, 70.0f};
    canvas.paint ({12.0f, 48.0f, 424.0f, 240.0f});
    EXPECT_GT (canvas.at (200.0f, 56.0f).getBrightness(), idle.getBrightness()) << "the strip lights under the pointer";
}

TEST (WavetableFilter, MixZeroIsFlatAndBackgroundsRenderOncePerSlot)
{
    WavetableFilterDisplayState state;
    // The background is shared between displays, so its counter may already have a value; only the
    // increase from here on is checked.
    const auto renders = state.background->renders;
    juce::Image image (juce::Image::ARGB, 440, 300, true);
    {
        juce::Graphics g (image);
        state.paint (g, tableOfFrames (2), nullptr, 0.5f, 1000.0f, 0.0f, 48000.0);
        state.paint (g, tableOfFrames (2), nullptr, 0.5f, 1000.0f, 0.0f, 48000.0);
    }
    const auto flat = state.curvePath.getBounds();
    // A mix of 0 leaves the signal unchanged, which draws a level line at y 110.
    EXPECT_NEAR (flat.getY(), 110.0f, 0.01f);
    EXPECT_NEAR (flat.getHeight(), 0.0f, 0.01f);
    EXPECT_EQ (state.background->renders, renders + 1);

    // A second display shares the images; a new scale renders its slot once.
    WavetableFilterDisplayState other;
    EXPECT_EQ (other.background, state.background);
    juce::Image doubled (juce::Image::ARGB, 880, 600, true);
    // Two displays paint at double scale but add only one render between them, which brings the
    // total to 2.
    for (auto* display : {&state, &other})
    {
        juce::Graphics g (doubled);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        display->paint (g, tableOfFrames (2), nullptr, 0.5f, 1000.0f, 1.0f, 48000.0);
    }
    EXPECT_EQ (state.background->renders, renders + 2);
}

TEST (WavetableFilter, CurveStopsBelowNyquistAndFollowsTheKernel)
{
    WavetableFilterDisplayState state;
    // One table is held for all the paints, so a new evaluation can come only from the changed
    // position.
    const auto table = tableOfFrames (4);
    juce::Image image (juce::Image::ARGB, 440, 300, true);
    juce::Graphics g (image);
    state.paint (g, table, nullptr, 0.0f, 1000.0f, 1.0f, 32000.0);
    // The full curve has 257 points across the plot. At 32 kHz Nyquist is 16 kHz, so the points
    // run out before the right edge at x 424.
    EXPECT_LT (state.pointCount, 257);
    EXPECT_LT (state.curvePath.getBounds().getRight(), 424.0f);
    EXPECT_GE (state.curvePath.getBounds().getY(), 91.0f);
    EXPECT_LE (state.curvePath.getBounds().getBottom(), 262.0f);

    const auto evaluations = state.evaluations;
    state.paint (g, table, nullptr, 0.0f, 1000.0f, 1.0f, 32000.0);
    EXPECT_EQ (state.evaluations, evaluations);
    state.paint (g, table, nullptr, 1.0f, 1000.0f, 1.0f, 32000.0);
    EXPECT_EQ (state.evaluations, evaluations + 1);
}
} // namespace

TEST (ValueReadout, AGraphicEqBandSitsByFrequencyAcrossAndByGainUpAndDown)
{
    auto eq = makeCatalogueModule (1, kinds::tenBandEq, 0.0f, 0.0f);
    eq.parameters[5] = 0.0f;
    const auto flat = graphicEqBandAnchor (eq, 5); // 1 kHz
    // 50 is 1 kHz over the axis start of 20 Hz, which gives x 427.77, the place of band 5 on the
    // curve's axis.
    EXPECT_NEAR (flat.x, std::log10 (50.0f) / 3.0f * 660.0f + 54.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (flat.y, 224.5f);
    eq.parameters[5] = 12.0f;
    EXPECT_FLOAT_EQ (graphicEqBandAnchor (eq, 5).y, 224.5f - 12.0f * 265.0f / 48.0f);
    eq.eqSliders = true;
    // The anchor follows the view: +12 dB lies at y 158.25 on the curve but at 163.25 on the
    // shorter slider travel.
    EXPECT_FLOAT_EQ (graphicEqBandAnchor (eq, 5).y, 224.5f - 12.0f * 245.0f / 48.0f);
    EXPECT_LT (graphicEqBandAnchor (eq, 0).x, graphicEqBandAnchor (eq, 1).x);
}
} // namespace tessivane::test::equaliser_displays
