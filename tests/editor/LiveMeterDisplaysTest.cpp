// The meters', mixers', playing surfaces', drums', instruments' and remaining faces' displays drawn from
// records the real engine published.

#include "LiveDisplayCases.h"

#include "catalogue/KindPositions.h"
#include "model/Patch.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/instruments/InstrumentFaces.h"

#include <set>

namespace tessivane::test::live_meter_displays
{
namespace
{
// Calls feedTone once for each name, in list order, so every named input of the module gets its
// own tone. An empty list feeds nothing.
void feedTones (LivePatch& p, std::int32_t id, std::initializer_list<const char*> inputs)
{
    for (const auto* input : inputs)
        feedTone (p, id, input);
}

// A channel mixer's first channel lights while a tone comes in, and so does its master.
void expectFirstChannelAndMasterLit (LivePatch& p, std::int32_t id)
{
    // Shared by the mixer cases that feed channel A alone. A case that also fed the second channel
    // would break the check for silence below.
    const auto& r = p.record (id);
    EXPECT_GT (live::activity (r, 0), 0.01f) << "the first channel";
    // The second channel is read at index 2, not 1: a stereo channel is fed through two inputs,
    // and its neighbour's light lies past both. The comparison is exact, so the slightest leak
    // from channel A fails.
    EXPECT_EQ (live::activity (r, 2), 0.0f) << "the silent second channel";
    EXPECT_GT (live::outputPeak (r, 0), 0.01f) << "the master";
}

// A drum triggered once: its face shows the sound playing.
void expectStruck (LivePatch& p, std::int32_t id)
{
    // Reads the record as the run left it, so the sound must still be going by then. A voice that
    // had already ended would fail the stage check.
    const auto& r = p.record (id);
    EXPECT_GE (live::stage (r), 1) << "a voice sounds";
    EXPECT_GT (live::phase (r), 0.0f) << "the time since the strike";
    EXPECT_GT (live::stagePhase (r), 0.0f) << "its envelope";
}

// An instrument's first readout shows what it measures.
void expectMeasured (LivePatch& p, std::int32_t id)
{
    // Takes the facts from the canvas's live paint source, the same route the pattern and shaper
    // cases use. The check above zero matters because the equality after it would also hold for
    // two zeros.
    const auto facts = p.canvas->livePaintSource().facts (p.module (id));
    EXPECT_GT (facts.measuredValues[0], 0.0f);
    // Compares floats exactly, so the facts must pass the record's value on unchanged. Rounding it
    // or converting its unit on the way would fail here.
    EXPECT_EQ (facts.measuredValues[0], live::value (p.record (id), live_values::instrument::measured[0]));
}
// A pad struck as the editor hands the press over: its light flashes, the others stay dark.
LiveDisplayCase struckPadCase (const char* name, Kind kind)
{
    // Builds a whole row for the table. Both setup steps stay empty because the press itself
    // belongs to the check, where the flash can be read soon afterwards. Index 2 has to exist on
    // the smallest surface that uses this, the one with 4 pads.
    return {name,
            kind,
            {},
            {},
            [] (LivePatch& p, std::int32_t id)
            {
                // A refused press ends this lambda at once, since the checks after it would mean
                // nothing. ASSERT_TRUE returns without a value, which is why the lambda must
                // return void.
                ASSERT_TRUE (p.pressPad (id, 2));
                // The engine has to play on after the press, so that the record read next was
                // published with the pad already struck.
                p.play (3);
                // The flash only has to exceed 0.3, which leaves room for it to fade while the
                // engine plays on. The neighbouring pad must read exactly zero.
                EXPECT_GT (live::activity (p.record (id), 2), 0.3f) << "the pad struck";
                EXPECT_EQ (live::activity (p.record (id), 1), 0.0f) << "another";
            }};
}
} // namespace
} // namespace tessivane::test::live_meter_displays

// The table the coverage test reads as well.
namespace tessivane::test
{
// Builds a new table on each call. A row gives a name, a kind, a step that changes the module, a
// step that feeds the patch and the check; braces left empty mean that step has nothing to do. No
// lambda captures anything, so rows can be copied and kept after this function returns.
std::vector<LiveDisplayCase> meterAndInstrumentDisplayCases()
{
    using namespace live_meter_displays;
    return {
        {"the audio output's bars follow what it plays",
         kinds::audioOutput,
         {},
         [] (LivePatch& p, std::int32_t id) {
             // Both sides need a tone, because the check walks over both and a side left silent
             // would fail it.
             feedTones (p, id, {"L", "R"});
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             for (const int side : {0, 1})
             {
                 EXPECT_GT (live::outputLevel (r, side), 0.01f) << side;
                 // The peak must lie strictly above the level, so a meter that filled both
                 // readings from one measurement would fail even with a tone playing.
                 EXPECT_GT (live::outputPeak (r, side), live::outputLevel (r, side)) << side;
             }
         }},
        {"the audio input's meter follows what comes in",
         kinds::audioInput,
         {},
         {},
         [] (LivePatch& p, std::int32_t id) { EXPECT_GT (live::outputPeak (p.record (id), 0), 0.2f); }},
        {"a silent sidechain input's bars stay empty",
         kinds::sidechainInput,
         {},
         {},
         [] (LivePatch& p, std::int32_t id) { EXPECT_EQ (live::outputLevel (p.record (id), 0), 0.0f); }},
        {"the multi out meters its main pair",
         kinds::audioMultiOut,
         {},
         [] (LivePatch& p, std::int32_t id) {
             feedTones (p, id, {"Main L", "Main R"});
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // Reads the peak of the left side and the level of the right, so both sides and both
             // kinds of reading are touched with two checks.
             EXPECT_GT (live::channelPeak (r, 0), 0.01f);
             EXPECT_GT (live::channelLevel (r, 1), 0.01f);
         }},
        {"the mixer lights its channel and master",
         kinds::mixer,
         {},
         [] (LivePatch& p, std::int32_t id) { feedTones (p, id, {"A"}); },
         expectFirstChannelAndMasterLit},
        {"the advanced mixer lights its channel and master",
         kinds::advancedMixer,
         {},
         [] (LivePatch& p, std::int32_t id) { feedTones (p, id, {"A"}); },
         expectFirstChannelAndMasterLit},
        {"the stereo mixer lights its channel and master",
         kinds::stereoMixer,
         {},
         [] (LivePatch& p, std::int32_t id) {
             // Both inputs belong to one channel, so the second channel stays silent and the
             // shared check holds as it does for the mono mixers.
             feedTones (p, id, {"A L", "A R"});
         },
         expectFirstChannelAndMasterLit},
        {"the stereo advanced mixer lights its channel and master",
         kinds::stereoAdvancedMixer,
         {},
         [] (LivePatch& p, std::int32_t id) {
             feedTones (p, id, {"A L", "A R"});
         },
         expectFirstChannelAndMasterLit},
        {"the passive mixer's master meter follows its output",
         kinds::passiveMixer,
         {},
         [] (LivePatch& p, std::int32_t id) { feedTones (p, id, {"IN 1"}); },
         [] (LivePatch& p, std::int32_t id)
         {
             // Only the patched input and the master are looked at here; unlike the shared mixer
             // check, this one asks nothing of the other inputs.
             const auto& r = p.record (id);
             EXPECT_GT (live::activity (r, 0), 0.01f) << "the patched input";
             EXPECT_GT (live::outputPeak (r, 0), 0.01f) << "the master";
         }},
        {"the CV mixer shows what each input contributes", kinds::cvMixer,
         [] (Module& m) { m.parameters[positions::cv_mixer::parameter::a] = 0.5f; },
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "A", 0.4f); },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& m = p.module (id);
             // The expected share is input times channel level times master: 0.4 * 0.5 = 0.2, then
             // scaled by the master. The master is read from the module, so a new default for it
             // needs no change here.
             EXPECT_NEAR (live::value (p.record (id), live_values::cv_mixer::contribution[0]),
                          0.4f * 0.5f * m.parameters[positions::cv_mixer::parameter::master], 1.0e-4f);
         }},
        {"the XY mixer's puck sits where CV X and CV Y move it", kinds::xyMixer,
         [] (Module& m)
         {
             // With both knobs at zero, whatever moves the puck comes from the two CV inputs.
             m.parameters[positions::xy_mixer::parameter::x] = 0.0f;
             m.parameters[positions::xy_mixer::parameter::y] = 0.0f;
         },
         [] (LivePatch& p, std::int32_t id)
         {
             for (const auto* input : {"A", "B", "C", "D"})
                 feed (p, id, input, 0.5f);
             // The two CVs differ in size and sign. With equal ones, a record that swapped X and Y
             // would still match the outputs.
             feed (p, id, "CV X", 0.5f);
             feed (p, id, "CV Y", -0.25f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             namespace output = positions::xy_mixer::output;
             const auto& r = p.record (id);
             // The puck is compared with the module's own X and Y outputs rather than with fixed
             // numbers, so the check does not depend on how far a CV moves it.
             EXPECT_EQ (live::value (r, live_values::xy_mixer::x), live::outputValue (r, output::x));
             EXPECT_EQ (live::value (r, live_values::xy_mixer::y), live::outputValue (r, output::y));
             // Without this, a puck stuck at zero beside outputs stuck at zero would pass the two
             // comparisons above.
             EXPECT_NE (live::value (r, live_values::xy_mixer::x), 0.0f) << "CV X moves it";
             float contributions = 0.0f;
             // Indices 0 to 3 stand for the inputs A to D. Their shares must add up to the mix
             // output; the small tolerance covers rounding in the float sum.
             for (int k = 0; k < 4; ++k)
                 contributions += live::value (r, live_values::xy_mixer::contribution[k]);
             EXPECT_NEAR (contributions, live::outputValue (r, output::mix), 1.0e-4f) << "what A to D give the mix";
         }},
        struckPadCase ("16 pads: a struck pad flashes", kinds::pads),
        struckPadCase ("8 pads: a struck pad flashes", kinds::pads8),
        struckPadCase ("4 pads: a struck pad flashes", kinds::pads4),
        {"a pressed gate button lights",
         kinds::gateButtons,
         [] (Module& m) { m.buttons = 2; },
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             // The module was set to two buttons, so index 1 is the last one. If the press is
             // refused, the rest of the check is skipped.
             ASSERT_TRUE (p.pressPad (id, 1));
             p.play (3);
             const auto& r = p.record (id);
             // Gate and light are separate readings at the same index; both must answer the press.
             EXPECT_GT (live::outputValue (r, 1), 0.5f) << "its gate";
             EXPECT_GT (live::activity (r, 1), 0.3f) << "its light";
         }},
        {"a struck kick shows its sound",
         kinds::kick,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "TRIG", 1.0f); },
         expectStruck,
         4},
        {"a struck snare shows its sound",
         kinds::snare,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "TRIG", 1.0f); },
         expectStruck,
         4},
        {"a struck hi-hat shows its sound",
         kinds::glintra,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "CLOSED", 1.0f); },
         expectStruck,
         4},
        {"a struck clapper shows its sound",
         kinds::clapper,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "TRIG", 1.0f); },
         expectStruck,
         4},
        {"MPE controls show the strike of a note played",
         kinds::mpeControls,
         {},
         [] (LivePatch& p, std::int32_t)
         {
             // Changes a copy of the current settings and hands it back, so the fields not named
             // here keep their values. This has to happen before the note is sent. With 15 members
             // the lower zone spans channels 2 to 16, and channel 1 is its master.
             auto settings = p.processor.getMpeSettings();
             settings.enabled = true;
             settings.lowerMembers = 15;
             p.processor.setMpeSettings (settings);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             juce::MidiBuffer midi;
             // Channel 2 is the lower zone's first member channel, where MPE expects notes. The
             // cast picks the JUCE overload that takes a velocity from 0 to 127; the other takes a
             // float from 0 to 1.
             midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8)100), 0);
             p.play (6, midi);
             EXPECT_GT (live::outputValue (p.record (id), 0), 0.5f) << "the strike of the note played";
         }},
        {"MIDI In lights the velocity of the note played though no cable reads it",
         kinds::midiIn,
         {},
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             juce::MidiBuffer midi;
             // The note is sent within the check, and the engine must play it before the record
             // can show its velocity.
             midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8)100), 0);
             p.play (6, midi);
             // The output carries the velocity scaled to 0 to 1: 100 / 127 is about 0.787. Nothing
             // is cabled to the module, so the engine has to publish this value for an unread
             // output too.
             EXPECT_NEAR (live::outputValue (p.record (id), positions::midi_in::output::velocity), 100.0f / 127.0f,
                          1.0e-3f)
                 << "the velocity the face's cells show";
         }},
        {"the visualizer shows what comes into A",
         kinds::visualizer,
         {},
         [] (LivePatch& p, std::int32_t id) { feedTones (p, id, {"A"}); },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // The flag tells whether the waveform has been filled; the samples below mean
             // something only once it is set.
             EXPECT_NE (r.waveformReady, 0);
             float loudest = 0.0f;
             // Looks for the largest size among the first 128 samples, negative ones included,
             // since a single sample could fall on a zero crossing.
             for (int i = 0; i < 128; ++i)
                 loudest = std::max (loudest, std::abs (r.waveform[(size_t)i]));
             EXPECT_GT (loudest, 0.1f) << "input A's ring";
         }},
        {"a running pin sequencer counts and lights its steps",
         kinds::vuraradiz,
         [] (Module& m)
         {
             namespace parameter = positions::pin_sequencer::parameter;
             m.parameters[parameter::run] = 1.0f;
             // Takes the shortest time allowed from the catalogue instead of a fixed number, so
             // the setting stays in range if the catalogue changes.
             m.parameters[parameter::timeA] =
                 findModuleDefinition (kinds::vuraradiz, 0, false).parameters[parameter::timeA].minimum;
         },
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             // Read before the loop below plays any further, so the counter must have moved during
             // the run that came before this check.
             EXPECT_GT (live::value (p.record (id), live_values::pin_sequencer::cycles[0]), 0.0f) << "counter A counts";
             // Keeps the different steps seen, in ascending order. Twelve looks that saw only 0
             // and 1 leave {0, 1} and pass; a row stuck on step 3 leaves {3} and fails the size
             // check.
             std::set<float> steps;
             for (int look = 0; look < 12; ++look)
             {
                 p.play (1);
                 steps.insert (live::value (p.record (id), live_values::pin_sequencer::rowStep[0]));
             }
             // The first entry is the smallest, so this one check covers all twelve looks: a
             // single value below 0 would come first and fail. The loop above inserts every time,
             // so the set is never empty here.
             EXPECT_GE (*steps.begin(), 0.0f) << "row A lights a step";
             EXPECT_GT (steps.size(), 1u) << "and moves on";
         },
         90},
        {"the pattern builder plays a step",
         kinds::pattern,
         {},
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             // The facts must be marked as filled before the step in them says anything; a step of
             // 0 counts as playing.
             const auto facts = p.canvas->livePaintSource().facts (p.module (id));
             EXPECT_TRUE (facts.filled);
             EXPECT_GE (facts.step, 0);
         }},
        {"the CV shaper's marker sits on its input",
         kinds::cvShaper,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "IN", 0.5f); },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto facts = p.canvas->livePaintSource().facts (p.module (id));
             // The marker's x must be the value fed in and its y the module's output. The curve
             // between them is not checked, so any default shape will do.
             EXPECT_NEAR (facts.shaperInput.x, 0.5f, 1.0e-5f);
             EXPECT_EQ (facts.shaperInput.y, live::outputValue (p.record (id), 0));
         }},
        {"the generator's readout shows the frequency it plays", kinds::trioGenerator203, {}, {}, expectMeasured},
        {"the analyser's readout shows the frequency it tunes to",
         kinds::analyzer2107,
         {},
         [] (LivePatch& p, std::int32_t id) { feedTones (p, id, {"IN"}); },
         [] (LivePatch& p, std::int32_t id)
         {
             // Covers the frequency readout; the meter is a separate reading and needs the tone
             // fed in above.
             expectMeasured (p, id);
             EXPECT_GT (live::analyzerRms (p.record (id)), 0.0f) << "its meter";
         }},
        {"the filter's readouts show its corners",
         kinds::filter3550,
         {},
         [] (LivePatch& p, std::int32_t id) { feedTones (p, id, {"L"}); },
         expectMeasured},
        {"the scope stores a sweep of what comes in",
         kinds::scope2,
         {},
         [] (LivePatch& p, std::int32_t id) { feedTones (p, id, {"Y"}); },
         [] (LivePatch& p, std::int32_t id) { EXPECT_TRUE (live::scopeSweepReady (p.record (id))); },
         60},
        {"the noise generator shows its compression",
         kinds::noiseGenerator1405,
         {},
         {},
         [] (LivePatch& p, std::int32_t id) { EXPECT_TRUE (std::isfinite (live::noiseCompression (p.record (id)))); }},
        {"the sine-random generator shows its level",
         kinds::sineRandom1024,
         {},
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             expectMeasured (p, id);
             EXPECT_GT (live::sineRandomLevel (p.record (id)), 0.0f);
         }},
        {"the wave analyser shows the frequency it tunes to",
         kinds::waveAnalyzer3581a,
         {},
         [] (LivePatch& p, std::int32_t id) { feedTones (p, id, {"IN"}); },
         [] (LivePatch& p, std::int32_t id) { EXPECT_GT (live::waveAnalyzer (p.record (id)).tunedFrequency, 0.0f); }},
        {"the lock-in shows the frequency it follows",
         kinds::lockIn124a,
         {},
         [] (LivePatch& p, std::int32_t id) { feedTones (p, id, {"IN"}); },
         expectMeasured},
        {"the Geiger counter's needle and range follow its clicks",
         kinds::geigerCounter,
         {},
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // The needle may rest at 0, as nothing here makes sure a click has come, but the
             // range must be above 0.
             EXPECT_GE (live::geigerNeedle (r), 0.0f);
             EXPECT_GT (live::geigerRange (r), 0.0f);
         }},
    };
}

// Runs the rows in table order. A failed expectation, or an ASSERT that leaves a check early, does
// not stop the rows after it.
TEST (LiveDisplays, MetersSurfacesAndInstrumentsShowWhatTheEngineMeasures)
{
    for (const auto& c : meterAndInstrumentDisplayCases())
        runLiveDisplayCase (c);
}
} // namespace tessivane::test
