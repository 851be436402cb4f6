// The sources', envelopes' and modulators' displays drawn from records the real engine published.

#include "LiveDisplayCases.h"

#include "catalogue/KindPositions.h"
#include "ui/faces/modulation/ModulationDisplays.h"
#include "ui/faces/oscillators/OscillatorDisplays.h"

#include <algorithm>

namespace tessivane::test::live_source_displays
{
namespace
{
namespace oscillator = positions::oscillator;
namespace lfo = positions::lfo;
namespace complex = positions::complex_oscillator;

// The phase the engine advances: published, and on its way between two looks.
void expectRunningPhase (LivePatch& patch, std::int32_t id)
{
    // auto makes this a plain copy, so playing on cannot change it. The later comparison asks for
    // a different value, not a greater one: a phase that wraps, say from 0.95 to 0.05, has moved
    // although it is smaller.
    const auto before = live::phase (patch.record (id));
    patch.play (3);
    const auto after = live::phase (patch.record (id));
    EXPECT_GE (after, 0.0f);
    EXPECT_LE (after, 1.0f);
    EXPECT_NE (before, after) << "the phase moves while the module runs";
}
// A trace the engine records: it moves, and its newest entry (an average over the last stretch) is near
// the output's latest value.
void expectTrace (const live::History& trace, float latest)
{
    // low and high are iterators that the next line dereferences, so the trace must hold at least
    // one entry. A trace stuck at one value gives a swing of 0 and fails.
    const auto [low, high] = std::minmax_element (trace.begin(), trace.end());
    EXPECT_GT (*high - *low, 0.01f) << "the trace moves";
    EXPECT_NEAR (trace.back(), latest, 0.1f);
}
} // namespace
} // namespace tessivane::test::live_source_displays

// The table the coverage test reads as well.
namespace tessivane::test
{
// A row holds its text, the module kind, the parameters to set, the inputs to feed and the check;
// {} stands where a row sets or feeds nothing. Some rows add a last number, the others leave that
// field to its default. The row functions capture nothing, so the table can be returned and used
// after this call.
std::vector<LiveDisplayCase> sourceDisplayCases()
{
    using namespace live_source_displays;
    return {
        {"a square of width 0.25 draws a pulse of that width",
         kinds::oscillator,
         [] (Module& m)
         {
             // Parameters are floats even where they hold a choice: 3 picks the square that the
             // row's text names.
             m.parameters[oscillator::parameter::wave] = 3.0f;
             m.parameters[oscillator::parameter::width] = 0.25f;
         },
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             // No cable reaches the width in this row, so the shown pulse has to equal the
             // parameter just set.
             EXPECT_NEAR (p.shown (id, oscillatorShownPulseWidth), 0.25f, 1.0e-5f);
             expectRunningPhase (p, id);
         }},
        {"PWM moves the pulse the oscillator plays", kinds::oscillator,
         [] (Module& m)
         {
             m.parameters[oscillator::parameter::wave] = 3.0f;
             m.parameters[oscillator::parameter::width] = 0.5f;
             // With this at 1, the 0.2 fed to PWM moves the width by 0.2 * 0.45 = 0.09, so the
             // check expects 0.5 + 0.09 = 0.59 and not the 0.5 of the parameter.
             m.parameters[oscillator::parameter::pwm] = 1.0f;
         },
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "PWM", 0.2f); },
         [] (LivePatch& p, std::int32_t id)
         { EXPECT_NEAR (p.shown (id, oscillatorShownPulseWidth), 0.5f + 0.2f * 0.45f, 1.0e-4f); }},
        {"a modulated LFO draws the amount and offset in effect", kinds::lfo,
         [] (Module& m)
         {
             m.parameters[lfo::parameter::depth] = 0.5f;
             m.parameters[lfo::parameter::offset] = 0.1f;
         },
         [] (LivePatch& p, std::int32_t id)
         {
             feed (p, id, "AMT", 0.25f);
             feed (p, id, "OFFSET", -0.3f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto levels = p.shown (id, lfoShownLevels);
             // The inputs add to the parameters: 0.5 + 0.25 = 0.75 for the amount, and 0.1 - 0.3 =
             // -0.2 for the offset, which keeps its sign and is not held at zero.
             EXPECT_NEAR (levels.amount, 0.75f, 1.0e-5f);
             EXPECT_NEAR (levels.offset, -0.2f, 1.0e-5f);
             expectRunningPhase (p, id);
         }},
        {"the complex oscillator draws the fold, symmetry and order it plays", kinds::complexOscillator,
         [] (Module& m)
         {
             m.parameters[complex::parameter::timbre] = 0.2f;
             m.parameters[complex::parameter::symmetry] = 0.1f;
             m.parameters[complex::parameter::order] = 0.0f;
             // The fold input has to count in full although this depth is 0.
             m.parameters[complex::parameter::timbreDepth] = 0.0f;
         },
         [] (LivePatch& p, std::int32_t id)
         {
             feed (p, id, "FOLD", 0.3f);
             feed (p, id, "SYM", 0.4f);
             feed (p, id, "ORDER", 0.6f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto shape = p.shown (id, complexOscillatorShownShape);
             // Parameter plus input again: 0.2 + 0.3 for the timbre, 0.1 + 0.4 for the symmetry
             // and 0 + 0.6 for the order. Timbre and symmetry meet at 0.5 from different parts.
             EXPECT_NEAR (shape.timbre, 0.5f, 1.0e-5f);
             EXPECT_NEAR (shape.symmetry, 0.5f, 1.0e-5f);
             EXPECT_NEAR (shape.order, 0.6f, 1.0e-5f);
         }},
        {"the simple oscillator scrolls with its phase", kinds::simpleOscillator, {}, {}, expectRunningPhase},
        {"the noise trace scrolls", kinds::noise, {}, {}, expectRunningPhase},
        {"a held ADSR's marker stands at its sustain", kinds::adsrEnvelope,
         [] (Module& m)
         {
             // Attack and decay are made short so that the envelope has left both behind when the
             // check looks; with longer times the stage could still be below 3.
             m.parameters[positions::adsr::parameter::attack] = 0.001f;
             m.parameters[positions::adsr::parameter::decay] = 0.01f;
         },
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "GATE", 1.0f); },
         [] (LivePatch& p, std::int32_t id)
         {
             // GATE is fed with 1 and nothing in this row lowers it, so the envelope is held here
             // and does not go on to its release.
             EXPECT_EQ (live::stage (p.record (id)), 3) << "sustain";
             EXPECT_EQ (p.shown (id, [] (const DisplayPaint& paint) { return paint.canvas.envelopeMarker; }), 0.5f);
         }},
        {"a triggered DAHD's dot runs through its stages",
         kinds::dahdEnvelope,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "TRIG", 1.0f); },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // The row leaves the stage times at their defaults, so the check does not say how far
             // the envelope has come: stages 1 to 4 all pass, and the phase within the stage must
             // lie between 0 and 1.
             EXPECT_GE (live::stage (r), 1);
             EXPECT_LE (live::stage (r), 4);
             EXPECT_GE (live::stagePhase (r), 0.0f);
             EXPECT_LE (live::stagePhase (r), 1.0f);
         }},
        {"the VCA shows the gain it applies",
         kinds::vca,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             feed (p, id, "L", 0.5f);
             feed (p, id, "CV", 0.4f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             const auto gain = live::value (r, live_values::vca::gain);
             // This has to come before the comparison with the output: a gain of 0 with a silent
             // output would satisfy 0 = 0.5 * 0. With a gain of 0.4, the 0.5 fed to the input
             // would have to come out as 0.2.
             EXPECT_GT (gain, 0.0f);
             EXPECT_NEAR (live::outputValue (r, 0), 0.5f * gain, 1.0e-4f) << "the gain the output shows";
         }},
        {"the VCA traces the tone it passes, with its peak and a running head",
         kinds::vca,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             feedTone (p, id, "L");
             feed (p, id, "CV", 0.5f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             const auto gain = live::value (r, live_values::vca::gain);
             EXPECT_NEAR (gain, 0.5f, 1.0e-4f);
             // The swing of the tone at the gain, on both sides of the centre line.
             const auto& trace = live::stepHistory (r);
             // A constant input would leave the trace on one side of the centre line, so this row
             // feeds a tone and looks at both extremes.
             const auto [low, high] = std::minmax_element (trace.begin(), trace.end());
             EXPECT_LT (*low, -0.1f);
             EXPECT_GT (*high, 0.1f);
             const auto peak = live::outputPeak (r, 0);
             EXPECT_GT (peak, 0.1f);
             // The larger swing of the two sides sets the bar, with a tenth of allowance: for a
             // low of -0.3 and a high of 0.25 the peak must reach 0.3 * 0.9 = 0.27.
             EXPECT_GE (peak, std::max (-*low, *high) * 0.9f);
             expectRunningPhase (p, id);
         },
         60},
        {"the slew traces its input and output",
         kinds::slewGlide,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "IN", 0.25f); },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // What the two histories hold depends on the kind. Here the flow history is the input
             // and the step history the output; the slope pair keeps its outputs 0 and 1 in them.
             EXPECT_NEAR (live::flowHistory (r).back(), 0.25f, 1.0e-5f);
             // Compared with the engine's own output and not with 0.25, so the check holds
             // wherever the glide stands on its way to the input.
             EXPECT_NEAR (live::stepHistory (r).back(), live::outputValue (r, 0), 1.0e-5f);
         }},
        {"the slope pair traces its two contours",
         kinds::slopePair,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "TRIG A", 1.0f); },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // Only TRIG A is fed, yet both contours must swing by more than 0.01.
             expectTrace (live::flowHistory (r), live::outputValue (r, 0));
             expectTrace (live::stepHistory (r), live::outputValue (r, 1));
         }},
        {"the random module traces the values it puts out",
         kinds::random,
         {},
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // The step history goes with output 0 and the flow history with output 1, the other
             // way round from the slope pair. Nothing is fed: the module has to produce moving
             // values by itself.
             expectTrace (live::randomStepHistory (r), live::outputValue (r, 0));
             expectTrace (live::randomFlowHistory (r), live::outputValue (r, 1));
         }},
        {"the advanced LFO draws its amount and offset in effect", kinds::advancedLfo,
         [] (Module& m)
         {
             m.parameters[positions::advanced_lfo::parameter::amount] = 0.5f;
             // Set to 0 so that the 0.5 shown later can come from the OFFSET cable alone.
             m.parameters[positions::advanced_lfo::parameter::offset] = 0.0f;
         },
         [] (LivePatch& p, std::int32_t id)
         {
             feed (p, id, "AMT", 0.25f);
             feed (p, id, "OFFSET", 0.5f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto levels =
                 p.shown (id,
                          [] (const DisplayPaint& paint) {
                              // This function takes the parts of the paint separately, along with
                              // the canvas's waveform drawing state, so a lambda unpacks them
                              // where other rows pass the display function directly.
                              return advancedLfoShownLevels (paint.module, paint.record, paint.connectedInputs,
                                                             paint.canvas.drawingWaveform);
                          });
             EXPECT_NEAR (levels.amount, 0.75f, 1.0e-5f);
             EXPECT_NEAR (levels.offset, 0.5f, 1.0e-5f);
         }},
    };
}

// A new row in the table is run here without further code. A failed expectation in one row does
// not keep the loop from going on to the next.
TEST (LiveDisplays, SourcesShowWhatTheEnginePlays)
{
    for (const auto& c : sourceDisplayCases())
        runLiveDisplayCase (c);
}
} // namespace tessivane::test
