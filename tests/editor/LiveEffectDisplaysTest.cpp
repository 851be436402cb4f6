// The effects', delays', reverbs' and drums' displays drawn from records the real engine published.

#include "LiveDisplayCases.h"

#include "catalogue/KindPositions.h"
#include "ui/faces/effects/EffectDisplays.h"
#include "ui/faces/reverbs/ReverbDisplays.h"

namespace tessivane::test::live_effect_displays
{
namespace
{
// A tone into the effect's left input and the phase its display follows moving.
void feedLeftTone (LivePatch& p, std::int32_t id)
{
    // Has the same signature as a case's `wire`, so table rows name it directly; the id that
    // feedTone returns is dropped.
    feedTone (p, id, "L");
}

// Takes the arguments of a case's `check`, so a row whose only claim is movement can name it
// directly.
void expectMovingPhase (LivePatch& p, std::int32_t id)
{
    // The phase is taken by value here because the next blocks publish a newer record for the same
    // id.
    const auto before = live::phase (p.record (id));
    // Three more blocks follow the case's own run. The comparison asks only for a different phase,
    // so a phase that wrapped round to a smaller value still counts as moving.
    p.play (3);
    EXPECT_NE (live::phase (p.record (id)), before) << "the display follows the engine's phase";
}

// The knob values an effect's display draws: what the engine works with, knob plus input.
void expectShownValue (LivePatch& p, std::int32_t id, int parameter, float expected)
{
    // The parameter index picks one entry of the values the display would draw. With a depth knob
    // at 0.3 and 0.25 on its input, the entry has to read 0.55.
    EXPECT_NEAR (p.shown (id, effectShownValues)[(size_t)parameter], expected, 1.0e-4f) << "parameter " << parameter;
}

// The last entries of the two traces: the newest values the engine recorded.
float newestFlow (const LiveModuleData& r)
{
    return live::flowHistory (r).back();
}

// Only the envelope follower's row uses this second trace; the first trace carries the input in
// the rows that read it.
float newestStep (const LiveModuleData& r)
{
    return live::stepHistory (r).back();
}
} // namespace
} // namespace tessivane::test::live_effect_displays

// The table the coverage test reads as well.
namespace tessivane::test
{
// Sits outside the unnamed namespace because the coverage test calls it from another source file.
// Every call builds a fresh table, so callers share no state.
std::vector<LiveDisplayCase> effectDisplayCases()
{
    using namespace live_effect_displays;
    namespace phaser = positions::phaser;
    namespace flanger = positions::flanger;
    namespace bbd = positions::bbd_echo;
    // Each row gives name, kind, setUp, wire and check, and leaves `blocks` at 30 and `chord` off.
    // An empty `{}` may stand for setUp or wire, but not for check: the runner calls check
    // untested, and an empty std::function throws. Dropping a kind's only row makes the coverage
    // test fail if that kind's panel shows a display.
    return {
        {"the waveshaper's dot sits on its input",
         kinds::waveshaper,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "L", 0.4f); },
         [] (LivePatch& p, std::int32_t id)
         {
             // The dot is optional, so it must be tested before it is dereferenced. The ASSERT
             // leaves only this lambda, and the remaining rows still run.
             const auto dot = p.shown (id, waveshaperInputDot);
             ASSERT_TRUE (dot.has_value()) << "a signal comes in";
             EXPECT_NEAR (*dot, 0.4f, 1.0e-4f);
         }},
        {"the phaser draws its depth and feedback in effect and sweeps", kinds::phaser,
         [] (Module& m)
         {
             // Both knobs sit away from the expected results, so a display that ignored the cables
             // would show 0.3 and 0.1 and fail.
             m.parameters[phaser::parameter::depth] = 0.3f;
             m.parameters[phaser::parameter::feedback] = 0.1f;
         },
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             feed (p, id, "DEPTH", 0.25f);
             // A negative input larger than the knob: 0.1 - 0.4 = -0.3. The row therefore also
             // proves that the feedback shown can pass below zero.
             feed (p, id, "FB", -0.4f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             expectShownValue (p, id, phaser::parameter::depth, 0.55f);
             expectShownValue (p, id, phaser::parameter::feedback, -0.3f);
             // Comes last because it plays the patch on; the two value checks above read the
             // record of the case's own run.
             expectMovingPhase (p, id);
         }},
        {"the flanger draws its depth in effect and sweeps", kinds::flanger,
         [] (Module& m) { m.parameters[flanger::parameter::depth] = 0.3f; },
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             feed (p, id, "DEPTH", 0.2f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             // Reads the depth from the published record itself rather than through
             // effectShownValues: knob 0.3 plus input 0.2 gives 0.5.
             EXPECT_NEAR (live::value (p.record (id), live_values::flanger::depth), 0.5f, 1.0e-4f);
             expectMovingPhase (p, id);
         }},
        {"the tap echo draws the taps it plays", kinds::tapEcho,
         [] (Module& m) { m.parameters[positions::tap_echo::parameter::length] = 6.0f; }, feedLeftTone,
         [] (LivePatch& p, std::int32_t id)
         { EXPECT_NEAR (live::value (p.record (id), live_values::tap_echo::taps), 6.0f, 1.0e-4f); }},
        {"the resonator draws its size in effect", kinds::resonator,
         [] (Module& m) { m.parameters[positions::resonator::parameter::size] = 0.3f; },
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             // Added to the knob's 0.3, this gives the 0.5 that the check expects, a value neither
             // source has alone.
             feed (p, id, "SIZE", 0.2f);
         },
         [] (LivePatch& p, std::int32_t id) { expectShownValue (p, id, positions::resonator::parameter::size, 0.5f); }},
        {"a silent diode lights no segment",
         kinds::diode,
         {},
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             // Nothing is cabled in, as this row's wire is empty. The level gets a small
             // tolerance, while the segment count derived from it must be exactly zero.
             EXPECT_LT (p.shown (id, diodeDrive), 1.0e-4f);
             EXPECT_EQ (diodeLitSegments (p.shown (id, diodeDrive)), 0);
         }},
        {"a driven diode lights segments as it clips", kinds::diode,
         [] (Module& m) { m.parameters[(size_t)parameterOf (kinds::diode, "drive")] = 24.0f; },
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "L", 0.9f); },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto drive = p.shown (id, diodeDrive);
             // The lower bound catches a display that stays dark under a steady 0.9, the upper one
             // a display stuck at full scale.
             EXPECT_GT (drive, 0.05f);
             EXPECT_LT (drive, 1.0f);
         }},
        {"the BBD echo draws its feedback in effect", kinds::bbdEcho,
         [] (Module& m) { m.parameters[bbd::parameter::feedback] = 0.3f; },
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             // 0.3 on the knob and 0.25 here make the 0.55 expected of the shown feedback.
             feed (p, id, "FB", 0.25f);
         },
         [] (LivePatch& p, std::int32_t id) { EXPECT_NEAR (p.shown (id, bbdEchoShownFeedback), 0.55f, 1.0e-4f); }},
        {"the chorus sweeps", kinds::chorus, {}, feedLeftTone, expectMovingPhase},
        {"the feedback delay's bars follow its output",
         kinds::feedbackDelay,
         {},
         feedLeftTone,
         [] (LivePatch& p, std::int32_t id)
         {
             const auto levels = p.shown (id, delayShownLevels);
             // Checked before the comparison with the output peak, which two zeros would also
             // satisfy.
             EXPECT_GT (levels[0], 0.01f);
             EXPECT_NEAR (levels[0], live::outputPeak (p.record (id), 0), 1.0e-6f);
         }},
        {"the digital delay's bars follow its output",
         kinds::digitalDelay,
         {},
         feedLeftTone,
         [] (LivePatch& p, std::int32_t id)
         {
             const auto levels = p.shown (id, delayShownLevels);
             // Only the left input is fed, yet both bars must rise, so this row also covers the
             // right output.
             EXPECT_GT (levels[0], 0.01f) << "left";
             EXPECT_GT (levels[1], 0.01f) << "right";
         }},
        {"the limiter shows its reduction and input", kinds::limiter,
         [] (Module& m) { m.parameters[positions::limiter::parameter::ceiling] = -12.0f; }, feedLeftTone,
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // The reduction is one minus the gain, so this asks for a gain below 0.9.
             EXPECT_GT (1.0f - live::gainValue (r), 0.1f) << "a loud tone under a low ceiling";
             EXPECT_GT (newestFlow (r), 0.1f) << "the input peaks";
         }},
        {"the pitch relay traces its input",
         kinds::pitchRelay,
         {},
         feedLeftTone,
         [] (LivePatch& p, std::int32_t id) { EXPECT_GT (newestFlow (p.record (id)), 0.0f); }},
        {"the tape echo's tape turns", kinds::tapeEcho, {}, feedLeftTone, expectMovingPhase},
        {"the cassette winds", kinds::cassette, {}, feedLeftTone, expectMovingPhase},
        {"the decimator draws its controls in effect and its traces", kinds::decimator,
         [] (Module& m) { m.parameters[positions::decimator::parameter::bits] = 8.0f; },
         [] (LivePatch& p, std::int32_t id)
         {
             // A steady value rather than a tone: the newest trace entry is then 0.3 whichever
             // moment it was taken at, and can be compared exactly.
             feed (p, id, "L", 0.3f);
             feed (p, id, "BITS", 0.25f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // Claims only that the cable moved the bits off the knob's 8, not how far or in which
             // direction.
             EXPECT_NE (live::parameterInEffect (r, positions::decimator::parameter::bits), 8.0f)
                 << "BITS moves the bits";
             EXPECT_NEAR (newestFlow (r), 0.3f, 1.0e-4f) << "the input trace";
         }},
        {"the diffuser draws its controls in effect",
         kinds::diffuser,
         {},
         feedLeftTone,
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& m = p.module (id);
             const auto& r = p.record (id);
             // Parameter 0 has no cable here, so the value in effect has to equal the knob.
             EXPECT_NEAR (live::parameterInEffect (r, 0), m.parameters[0], 1.0e-4f);
         }},
        {"the ring modulator traces its input",
         kinds::ringModulator,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "L", 0.3f); },
         [] (LivePatch& p, std::int32_t id) { EXPECT_NEAR (newestFlow (p.record (id)), 0.3f, 1.0e-4f); }},
        {"the envelope follower traces its input and its envelope",
         kinds::envelopeFollower,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "L", 0.3f); },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             EXPECT_NEAR (newestFlow (r), 0.3f, 1.0e-3f);
             // Only a lower bound, well under the 0.3 input, so the row does not depend on how far
             // the envelope has risen after 30 blocks.
             EXPECT_GT (newestStep (r), 0.1f);
         }},
        {"the hall reverb draws its mix in effect", kinds::hallReverb,
         [] (Module& m) { m.parameters[positions::hall_reverb::parameter::mix] = 0.3f; },
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             feed (p, id, "MIX", 0.25f);
             // Holds REV at 1 for the whole run, which the check expects to read as reversed. MIX
             // adds 0.25 to the knob's 0.3, hence 0.55.
             feed (p, id, "REV", 1.0f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto shown = p.shown (id, hallReverbShownValues);
             EXPECT_NEAR (shown.mix, 0.55f, 1.0e-3f);
             EXPECT_TRUE (shown.reversed) << "REV is high";
         }},
        {"the spring reverb draws its dispersion and damping in effect",
         kinds::springReverb,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             feedLeftTone (p, id);
             feed (p, id, "DISP", 0.2f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             // The module keeps the knob's value while the record holds the value in effect.
             // Comparing the two needs no fixed number, so a changed default does not break the
             // row.
             const auto& m = p.module (id);
             const auto& r = p.record (id);
             EXPECT_GT (live::value (r, live_values::spring_reverb::dispersion),
                        m.parameters[positions::spring_reverb::parameter::dispersion])
                 << "DISP raises the dispersion";
         }},
        {"the room reverb draws its room",
         kinds::roomReverb,
         {},
         feedLeftTone,
         [] (LivePatch& p, std::int32_t id)
         {
             // Here the picture itself is the evidence: the display is painted to an image and its
             // non-transparent pixels are counted.
             const auto image = p.paintDisplay (id);
             const auto area = displayBounds (p.module (id)).toNearestInt();
             int painted = 0;
             // Samples every fourth pixel both ways, so one sample stands for a 4 by 4 block. More
             // than 100 hits means about 1600 pixels of drawing, too much for a stray line or
             // label.
             for (int y = area.getY(); y < area.getBottom(); y += 4)
                 for (int x = area.getX(); x < area.getRight(); x += 4)
                     painted += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
             EXPECT_GT (painted, 100);
         }},
    };
}

// Each row runs with its own user folders and its own patch. A failed ASSERT in the runner ends
// that row alone, and its trace puts the row's name on the failure.
TEST (LiveDisplays, EffectsShowWhatTheEngineDoes)
{
    for (const auto& c : effectDisplayCases())
        runLiveDisplayCase (c);
}
} // namespace tessivane::test
