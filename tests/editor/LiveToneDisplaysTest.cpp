// The filters', equalisers', shifters', wavetable and sample kinds' displays drawn from records the real
// engine published.

#include "LiveDisplayCases.h"

#include "catalogue/KindPositions.h"
#include "model/SampleData.h"
#include "ui/faces/ResponseDisplays.h"
#include "ui/faces/samples/SampleDisplays.h"
#include "ui/faces/tone/ToneDisplays.h"

#include <cmath>

namespace tessivane::test::live_tone_displays
{
namespace
{
// One second of a stereo sine at 48 kHz.
std::shared_ptr<SampleData> sineSample()
{
    // 48000 frames at a rate of 48000 make the one second. A step of 0.0572 radians per frame
    // gives 0.0572 * 48000 / (2 * pi), about 437 Hz, at an amplitude of 0.5, the same in both
    // channels.
    auto sample = std::make_shared<SampleData>();
    sample->sampleRate = 48000.0;
    sample->audio.setSize (2, 48000);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 48000; ++i)
            sample->audio.setSample (channel, i, 0.5f * std::sin (0.0572f * (float)i));
    // The peaks are filled in by hand with the sine's amplitude, as nothing in this function
    // derives them from the audio.
    sample->peaks.fill (0.5f);
    return sample;
}

// The six response values the display draws are the engine's, which it publishes while it runs.
void expectResponseFromTheEngine (LivePatch& p, std::int32_t id)
{
    const auto& r = p.record (id);
    const auto shown = p.shown (id, responseParameters);
    // Without this, a record still full of zeros could agree with a display full of zeros. Being
    // an assertion, it leaves the function before the comparison starts.
    ASSERT_GT (live::modulatedParameters (r)[0], 0.0f);
    // The values are compared exactly, because the display should pass on the engine's numbers and
    // not work out its own. The loop runs over what the display shows, so the record must hold at
    // least as many values; the index is printed when one differs.
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ (shown[i], live::modulatedParameters (r)[i]) << i;
}

// The canvas analyses the module's output for its display.
void expectSpectrum (LivePatch& p, std::int32_t id)
{
    const auto* found = p.canvas->liveDisplays().spectrumTraceOf (id);
    // The assertion returns from this helper when there is no trace, which keeps the next line
    // from dereferencing null.
    ASSERT_NE (found, nullptr);
    EXPECT_TRUE (found->hasData);
}

// Asks only that the trace and the spectrum exist for this module, not what they contain. It has
// the shape of a row's check, so rows name it directly or call it after checks of their own.
void expectSpectra (LivePatch& p, std::int32_t id)
{
    EXPECT_NE (p.canvas->liveDisplays().quadTraceOf (id), nullptr);
    EXPECT_NE (p.canvas->liveDisplays().quadSpectrumOf (id), nullptr);
}

// Fixes the input name so that the function fits the table's feeding slot; rows that feed more
// inputs call it first and add their own.
void feedLeftTone (LivePatch& p, std::int32_t id)
{
    feedTone (p, id, "L");
}
} // namespace
} // namespace tessivane::test::live_tone_displays

// The table the coverage test reads as well.
namespace tessivane::test
{
std::vector<LiveDisplayCase> toneDisplayCases()
{
    using namespace live_tone_displays;
    namespace multimode = positions::multimode_filter;
    namespace tilt = positions::tiltwerk;
    namespace allPass = positions::all_pass;
    namespace wtOsc = positions::wavetable_oscillator;
    namespace wtFilter = positions::wavetable_filter;
    namespace granular = positions::granular_oscillator;
    return {
        {"the multimode filter draws the cutoff FREQ moves it to",
         kinds::multimodeFilter,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             // The tone gives the filter something to put out; the spectrum check at the end of
             // the row needs analysed data.
             feedLeftTone (p, id);
             feed (p, id, "FREQ", 0.25f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& m = p.module (id);
             // The inner lambda holds the module by reference, which is enough because the model
             // it builds is returned by this same call.
             const auto model = p.shown (id, [&m] (const DisplayPaint& paint)
                                         { return filterEffectiveModel (paint, multimodeFilterModel (m), true); });
             // Two checks are needed. This one ties the display to the engine's cutoff exactly;
             // the next shows that the cutoff left its parameter, since a FREQ input without
             // effect would pass the first alone.
             EXPECT_EQ (model.cutoff, live::filterCutoff (p.record (id)));
             EXPECT_GT (model.cutoff, m.parameters[multimode::parameter::cutoff]) << "FREQ raises the cutoff";
             expectSpectrum (p, id);
         }},
        {"the iron filter draws its cutoff and its spectrum",
         kinds::ironVcf,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             feed (p, id, "FM", 0.25f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& m = p.module (id);
             const auto model = p.shown (id, [&m] (const DisplayPaint& paint)
                                         { return filterEffectiveModel (paint, ironFilterModel (m), false); });
             // The same pair of checks as for the multimode filter, with FM as the input that has
             // to lift the cutoff above its parameter.
             EXPECT_EQ (model.cutoff, live::filterCutoff (p.record (id)));
             EXPECT_GT (model.cutoff, m.parameters[positions::iron_filter::parameter::cutoff])
                 << "FM raises the cutoff";
             expectSpectrum (p, id);
         }},
        {"the quad peak filter draws the response it plays",
         kinds::quadPeakFilter,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             // The row names no expected number: the shared check reads the values in effect from
             // the engine's record and compares the display with those.
             feed (p, id, "FREQ", 0.3f);
         },
         expectResponseFromTheEngine},
        {"the comb resonator draws the response it plays",
         kinds::combResonator,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             feed (p, id, "FB", 0.1f);
         },
         expectResponseFromTheEngine},
        {"the ladder filter draws the response it plays",
         kinds::ladderFilter,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             feed (p, id, "FREQ", 0.3f);
         },
         expectResponseFromTheEngine},
        {"the wake filter draws the response it plays", kinds::dropsVcf, {}, feedLeftTone, expectResponseFromTheEngine},
        {"tiltwerk draws the tilt and cutoff it plays", kinds::tiltwerk,
         [] (Module& m) { m.parameters[tilt::parameter::tilt] = 0.0f; },
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             feed (p, id, "TILT", 0.25f);
             feed (p, id, "CUTOFF", 1.0f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto shown = p.shown (id, tiltwerkShownValues);
             // The tilt parameter is set to 0, so the 3 comes from the cable alone: 0.25 * 12 = 3.
             EXPECT_NEAR (shown.tilt, 3.0f, 1.0e-4f);
             // An input of 1 doubles the pivot: a pivot of 800 would have to be shown as 1600,
             // give or take 1. The pivot is read from the module, so the row does not depend on
             // its default.
             EXPECT_NEAR (shown.cutoff, 2.0f * p.module (id).parameters[tilt::parameter::pivot], 1.0f)
                 << "up an octave";
             expectSpectra (p, id);
         }},
        {"the parametric EQ draws each band's value in effect", kinds::fourBandParametricEq,
         [] (Module& m) { m.parameters[positions::parametric_eq::band::gain] = 3.0f; },
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             // This is the place to plug the cable into, not a level. It is derived from the
             // position of the band's value, so the cable is made directly here and not through
             // feed, which takes an input's name.
             const auto gain = live_values::in_effect::parametricEqBandValue (positions::parametric_eq::band::gain);
             p.cable (p.constant (0.25f), 0, id, gain);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto values = p.shown (id, parametricEqBandValues);
             // The parameter's 3 plus 0.25 * 12 from the cable makes 6. The frequency has no cable
             // and must stay at its parameter, which shows that the cable reached the gain and not
             // its neighbour.
             EXPECT_NEAR (values[positions::parametric_eq::band::gain], 6.0f, 1.0e-4f);
             EXPECT_NEAR (values[positions::parametric_eq::band::frequency],
                          p.module (id).parameters[positions::parametric_eq::band::frequency], 1.0e-2f)
                 << "the frequency without a cable";
             expectSpectra (p, id);
         }},
        {"the graphic EQ analyses what comes in and goes out", kinds::tenBandEq, {}, feedLeftTone, expectSpectra},
        {"the frequency shifter analyses what comes in and goes out",
         kinds::frequencyShifter,
         {},
         feedLeftTone,
         expectSpectra},
        {"the pitch shifter analyses what comes in and goes out", kinds::pitchShifter, {}, feedLeftTone, expectSpectra},
        {"the all-pass packet sits at the delay and coefficient in effect", kinds::allPassFilter,
         [] (Module& m)
         {
             m.parameters[allPass::parameter::time] = 0.007f;
             m.parameters[allPass::parameter::coefficient] = 0.6f;
         },
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             feed (p, id, "TIME", 1.0f);
             feed (p, id, "COEFF", 0.2f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto shown = p.shown (id, allPassShownValues);
             // The display gives the time as a normalised position, so the expected delay, 0.007 *
             // 2 = 0.014, is passed through the parameter's own range before the two are compared.
             const auto& time =
                 findModuleDefinition (kinds::allPassFilter, 0, false).parameters[allPass::parameter::time];
             EXPECT_NEAR (shown.timeNorm, time.toNormalisedValue (0.014f), 2.0e-3f) << "TIME +1 doubles the delay";
             // The coefficient simply adds up, 0.6 + 0.2 = 0.8, while the time input multiplies.
             EXPECT_NEAR (shown.coefficient, 0.8f, 1.0e-3f);
         },
         60},
        {"the wavetable oscillator draws the position it plays", kinds::wavetableOscillator,
         [] (Module& m) { m.parameters[wtOsc::parameter::position] = 0.2f; },
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "POS", 0.3f); },
         [] (LivePatch& p, std::int32_t id)
         { EXPECT_NEAR (p.shown (id, wavetableOscillatorShownPosition), 0.5f, 1.0e-3f); }},
        {"the wavetable filter draws the position, frequency and mix it plays", kinds::wavetableFilter,
         [] (Module& m)
         {
             m.parameters[wtFilter::parameter::position] = 0.2f;
             m.parameters[wtFilter::parameter::mix] = 0.5f;
         },
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             feed (p, id, "POS", 0.3f);
             feed (p, id, "FREQ", 1.0f);
             feed (p, id, "MIX", -0.25f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto shown = p.shown (id, wavetableFilterShownValues);
             // Position and mix add their inputs: 0.2 + 0.3 = 0.5, and further down 0.5 - 0.25 =
             // 0.25. For the frequency the row asks only that it rises.
             EXPECT_NEAR (shown.position, 0.5f, 1.0e-3f);
             EXPECT_GT (shown.frequency, p.module (id).parameters[wtFilter::parameter::frequency]) << "FREQ raises it";
             EXPECT_NEAR (shown.mix, 0.25f, 1.0e-3f);
             expectSpectrum (p, id);
         },
         60},
        {"the granular oscillator's marker follows POS", kinds::granularOscillator,
         [] (Module& m)
         {
             m.parameters[granular::parameter::position] = 0.2f;
             // The oscillator takes its grains from a sample, so the row has to supply one before
             // the patch plays.
             m.sampleData = sineSample();
         },
         [] (LivePatch& p, std::int32_t id)
         {
             feed (p, id, "GATE", 1.0f);
             feed (p, id, "POS", 0.3f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto position =
                 p.shown (id,
                          [] (const DisplayPaint& paint)
                          {
                              // The position also depends on whether the record is fresh and on a
                              // drag in the panel, so the lambda hands over both along with the
                              // module and its record.
                              return displayedGranularPosition (paint.module, paint.record, paint.fresh,
                                                                paint.connectedInputs, paint.canvas.granularPanelDrag);
                          });
             // The parameter's 0.2 plus the 0.3 fed to POS.
             EXPECT_NEAR (position, 0.5f, 1.0e-4f);
             const auto* grains = live::grains (p.record (id));
             // The grain data comes as a pointer that can be null; the assertion ends the check
             // before the count is read through it.
             ASSERT_NE (grains, nullptr);
             EXPECT_GT (grains->totalGrains, 0);
         }},
        {"the granular FX shows its grains",
         kinds::granularFx,
         {},
         feedLeftTone,
         [] (LivePatch& p, std::int32_t id)
         {
             const auto* grains = live::grains (p.record (id));
             ASSERT_NE (grains, nullptr);
             // This row sets no sample and feeds no gate: the incoming tone alone has to yield
             // grains.
             EXPECT_GT (grains->totalGrains, 0);
         }},
        {"a playing sample player's playhead moves", kinds::samplePlayer,
         [] (Module& m) { m.sampleData = sineSample(); },
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "TRIG", 1.0f); },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // The meaning of a stage number depends on the kind: 1 is playing here, while the
             // ADSR's 3 is its sustain.
             EXPECT_EQ (live::stage (r), 1) << "it plays";
             // A copy to measure against, while the loop below reads the record afresh on each
             // pass. It stops as soon as the playhead has moved on, after at most three calls of
             // play (3).
             const auto before = live::phase (r);
             EXPECT_GT (before, 0.0f);
             // A pass whose repaint budget the other displays spent holds the display for the next.
             for (int pass = 0; pass < 3 && !(live::phase (p.record (id)) > before); ++pass)
                 p.play (3);
             // Unlike the running phases, which may wrap, the playhead has to be further on than
             // before. If none of the passes moved it, the loop ends quietly and this line reports
             // the failure.
             EXPECT_GT (live::phase (p.record (id)), before);
         },
         10},
    };
}

TEST (LiveDisplays, TheToneKindsShowWhatTheEnginePlays)
{
    // The table is a temporary that the loop keeps alive until its last row has run, so the
    // reference to a row stays valid throughout its case.
    for (const auto& c : toneDisplayCases())
        runLiveDisplayCase (c);
}
} // namespace tessivane::test
