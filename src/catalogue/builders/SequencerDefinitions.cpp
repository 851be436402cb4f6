/*
 * Fills in the records of the step, pin, pattern and Euclidean sequencers. Small helpers make the
 * parameters that several of them share, such as rate, direction, transport and step notes. Each
 * builder then sets identity, face and sockets and appends its parameters in a fixed order. That
 * order is the parameter's index, which sockets and position constants refer to, so moving a line
 * changes what those indices mean.
 */
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/KindPositions.h"
#include "catalogue/builders/BuilderSupport.h"

namespace tessivane
{
namespace
{
using namespace builders;

// The default melody of the note steps (C4 D4 E4 G4 A4 G4 E4 D4), repeated every eight steps.
constexpr std::array<int, 8> stepMelody{60, 62, 64, 67, 69, 67, 64, 62};

float melodyNote (int stepIndex)
{
    // Wraps at eight: step 8, the ninth, starts at 60 again.
    return (float)stepMelody[(size_t)(stepIndex % 8)];
}

Parameter stepNoteParameter (int stepIndex)
{
    // Steps are counted from 0 in code but from 1 in ids and names, so index 0 becomes "note1".
    const auto number = juce::String (stepIndex + 1);
    return whole ("note" + number, "Step " + number, "note", 24.0f, 96.0f, melodyNote (stepIndex));
}

// The id is "host" in each sequencer; the default index picks Free (0) or Host (1).
Parameter freeOrHostParameter (const juce::String& name, int defaultIndex)
{
    return choice ("host", name, defaultIndex, {"Free", "Host"});
}

Parameter transportParameter()
{
    return choice ("run", "Transport", 1, {"Stop", "Run"});
}

Parameter clockRateParameter()
{
    return logarithmic ("rate", "Rate", "Hz", 0.02f, 40.0f, 8.0f);
}

Parameter directionParameter()
{
    return choice ("direction", "Direction", 0, {"Forward", "Reverse", "Pendulum"});
}

// Which pins of a lane start in, by 0-based step.
bool pinStartsIn (int lane, int step)
{
    // Lane A starts with steps 1, 5, 9 and 13, lane B with 3, 7, 11 and 15, lane C with each
    // odd-numbered step, and the last lane with 1, 8 and 11.
    switch (lane)
    {
        case 0:
            return step % 4 == 0;
        case 1:
            return step % 4 == 2;
        case 2:
            return step % 2 == 0;
        default:
            return step == 0 || step == 7 || step == 10;
    }
}
} // namespace

// Appends at the end of the list, so the parameter's index depends on when this is called, not on
// the step alone.
void makeStepNoteParameter (ModuleDefinition& definition, int index)
{
    definition.parameters.push_back (stepNoteParameter (index));
}

void makeStepGateParameter (ModuleDefinition& definition, int index)
{
    // Gates start On, so a new pattern plays each step until some are set to Rest.
    const auto number = juce::String (index + 1);
    definition.parameters.push_back (choice ("gate" + number, "Gate " + number, 1, {"Rest", "On"}));
}

void buildStepSequencerDefinition (ModuleDefinition& definition)
{
    setIdentity (definition, kinds::stepSequencer, "step-sequencer", "Step Sequencer", "Sequencing",
                 "32 pitch steps and compact gates. Host-synced, free or externally clocked. PITCH transposes the "
                 "pattern live. MIDI C4 or zero CV is neutral, and +1 CV raises it an octave.",
                 "SEQ", 0xFFE5BD80);
    setFace (definition, {432, 512, 26});
    definition.face.style = FaceStyle::sequencer;
    definition.inputs = {event ("CLOCK"), event ("RESET"), event ("RANDOM"), control ("PITCH")};
    definition.outputs = {noteOutput ("NOTE"), event ("GATE"), event ("CLOCK")};

    // Resulting indices: 0 to 4 for the common controls, 5 to 12 notes 1 to 8, 13 to 20 gates 1 to
    // 8, 21 sync, 22 division, 23 to 46 notes 9 to 32, 47 to 70 gates 9 to 32, and 71 host.
    auto& parameters = definition.parameters;
    parameters = {
        clockRateParameter(), whole ("length", "Length", {}, 1.0f, 32.0f, 16.0f),
        directionParameter(), linear ("width", "Gate", "%", 0.05f, 0.95f, 0.5f),
        transportParameter(),
    };
    // Room for the final count of 72. It only avoids reallocation; the size still grows by the
    // pushes.
    parameters.reserve (72);
    // Steps 1..8 sit before sync and division because the sequencer once had eight steps;
    // later steps were appended so that stored indices kept their meaning.
    for (int step = 0; step < 8; ++step)
        makeStepNoteParameter (definition, step);
    for (int step = 0; step < 8; ++step)
        makeStepGateParameter (definition, step);
    parameters.push_back (makeSyncModeParameter (true));
    parameters.push_back (makeSyncDivisionParameter (14, "Rate"));
    // Because of the split, a note's index has two formulas: step s, from 0, is at 5 + s below 8
    // and at 15 + s from 8 on. Step 8 is thus at 23.
    for (int step = 8; step < 32; ++step)
        makeStepNoteParameter (definition, step);
    for (int step = 8; step < 32; ++step)
        makeStepGateParameter (definition, step);
    parameters.push_back (freeOrHostParameter ("Host", 1));
}

void buildPinSequencerDefinition (ModuleDefinition& definition)
{
    setIdentity (definition, kinds::vuraradiz, "pin-sequencer-4030", "VURARADIZ", "Test Equipment",
                 "Four independent 16-step lanes with per-lane tempo sync, level and pulse type. Green pin matrix, "
                 "musical divisions or milliseconds, and red cycle counters.",
                 "4030", 0xFFCDC5AE);
    setFace (definition, {944, 560, 30}, placed (32, 74, 880, 414));
    // Replaces the whole face value, so any change to a single face field has to come after this
    // line.
    definition.face = {FaceStyle::instrument, instrumentFace.scale, {}};
    definition.inputs = {event ("RESET")};
    definition.outputs = {audio ("A"), audio ("B"), audio ("C"), audio ("D"), audio ("MIX")};

    constexpr int laneCount = 4;
    constexpr std::array<float, laneCount> laneTimes{125.0f, 200.0f, 300.0f, 500.0f};
    constexpr std::array<int, laneCount> laneDivisions{14, 11, 8, 5};

    // Each group runs over all four lanes before the next begins: times 0 to 3, transport 4, decay
    // 5, pins 6 to 69, pulses 70 to 73, syncs 74 to 77, divisions 78 to 81, levels 82 to 85.
    auto& parameters = definition.parameters;
    parameters.clear();
    parameters.reserve (86);
    for (int lane = 0; lane < laneCount; ++lane)
        parameters.push_back ({"time" + letter (lane),
                               "Time " + letter (lane),
                               "ms",
                               10.0f,
                               10000.0f,
                               laneTimes[(size_t)lane],
                               true,
                               {},
                               true});
    parameters.push_back (transportParameter());
    parameters.push_back (linear ("width", "Decay", "%", 0.1f, 0.9f, 0.5f));
    // Pins are stored lane by lane, at 6 + 16 x lane + step. Pin B3 is lane 1, step 2, so index
    // 24, and it starts In.
    for (int lane = 0; lane < laneCount; ++lane)
        for (int step = 0; step < 16; ++step)
        {
            const auto pin = letter (lane) + juce::String (step + 1);
            parameters.push_back (choice ("pin" + pin, "Pin " + pin, pinStartsIn (lane, step) ? 1 : 0, {"Out", "In"}));
        }
    for (int lane = 0; lane < laneCount; ++lane)
        parameters.push_back (
            choice ("pulse" + letter (lane), "Pulse " + letter (lane), 0,
                    {"Gate", "Trigger", "Ratchet 2", "Ratchet 4", "Sine Ping", "Metal Tick", "Noise Click"}));
    for (int lane = 0; lane < laneCount; ++lane)
    {
        // The shared helper yields one parameter; the copy gets a lane letter in its id and name
        // so that the four lanes stay distinct.
        auto sync = makeSyncModeParameter (false);
        sync.id = "sync" + letter (lane);
        sync.name = "Sync " + letter (lane);
        parameters.push_back (sync);
    }
    for (int lane = 0; lane < laneCount; ++lane)
    {
        // No name is passed here because each lane sets its own just below.
        auto division = makeSyncDivisionParameter (laneDivisions[(size_t)lane], nullptr);
        division.id = "division" + letter (lane);
        division.name = "Division " + letter (lane);
        parameters.push_back (division);
    }
    for (int lane = 0; lane < laneCount; ++lane)
        parameters.push_back (linear ("level" + letter (lane), "Level " + letter (lane), "%", 0.0f, 1.0f, 1.0f));
}

void buildPatternBuilderDefinition (ModuleDefinition& definition)
{
    setIdentity (definition, kinds::pattern, "pattern-builder", "Pattern", "Sequencing",
                 "Drag across up to sixteen CV steps from -1 to +1, or click a value to type it. Glide sets the time "
                 "between CV levels. Offset shifts the CV output up or down, within -1 to +1. Use the Rate knob, sync "
                 "to tempo, or patch CLOCK to advance on each rising edge. RESET arms step one for the next clock. "
                 "RANDOM rolls new values for active, unlocked steps on each rising edge. CLOCK out pulses on each "
                 "step.",
                 "CV SEQ", 0xFFDFAC85);
    setFace (definition, {592, 536, 26}, placed (12, 98, 568, 228), 5);
    // The step values are typed over the labels of their sliders.
    definition.face.typedOverLabel = {positions::pattern::parameter::step1,
                                      positions::pattern::parameter::step1 + positions::pattern::steps - 1};
    definition.inputs = {event ("CLOCK"), event ("RESET"), event ("RANDOM")};
    definition.outputs = {control ("CV"), event ("CLOCK")};

    // Seven controls come first, so the steps take indices 7 to 22, glide 23 and offset 24.
    // Inserting a control before the steps would shift them away from the range given to the face.
    auto& parameters = definition.parameters;
    parameters = {
        clockRateParameter(),
        whole ("length", "Steps", {}, 1.0f, 16.0f, 16.0f),
        directionParameter(),
        transportParameter(),
        makeSyncModeParameter (false),
        makeSyncDivisionParameter (14, "Rate"),
        freeOrHostParameter ("Host", 0),
    };
    parameters.reserve (25);
    for (int step = 1; step <= 16; ++step)
        parameters.push_back (
            linear ("step" + juce::String (step), "Step " + juce::String (step), {}, -1.0f, 1.0f, 0.0f));
    // Glide is logarithmic although its range begins at 0, which is also its default, so CV levels
    // change without a glide at first.
    parameters.push_back (logarithmic ("glide", "Glide", "s", 0.0f, 1.0f, 0.0f));
    parameters.push_back (linear ("offset", "Offset", "%", -1.0f, 1.0f, 0.0f));
}

void buildEuclideanDefinition (ModuleDefinition& definition)
{
    setIdentity (
        definition, kinds::euclideanSequencer, "euclidean", "Euclidean Sequencer", "Sequencing",
        "One melodic rhythm lane with up to 32 notes and host-synced clocking. HITS and OFFSET CV add to their "
        "knobs on each step. A CV of +1 adds 32 hits or 31 positions. Hits are limited to the active steps and "
        "the pattern wraps around the ring. PITCH transposes the pattern live. MIDI C4 or zero CV is neutral, "
        "and +1 CV raises it an octave.",
        "EUC", 0xFF8DD5BD);
    setFace (definition, {504, 656, 26});
    // The ring of up to 32 steps is drawn smaller to keep the panel's footprint.
    definition.face = {FaceStyle::sequencer, 0.92f, {}};
    // HITS and OFFSET name parameters 2 and 3, hits and rotate, so those two must keep their
    // places below. PITCH names no parameter.
    definition.inputs = {event ("CLOCK"),     event ("RESET"),       event ("RANDOM"),
                         control ("HITS", 2), control ("OFFSET", 3), control ("PITCH")};
    definition.outputs = {event ("GATE"), event ("CLOCK"), event ("CYCLE"), noteOutput ("NOTE")};

    auto& parameters = definition.parameters;
    parameters = {
        clockRateParameter(),
        whole ("length", "Steps", {}, 1.0f, 32.0f, 16.0f),
        whole ("hits", "Hits", {}, 0.0f, 32.0f, 5.0f),
        whole ("rotate", "Offset", {}, 0.0f, 31.0f, 0.0f),
        linear ("width", "Gate", "%", 0.05f, 0.95f, 0.5f),
        transportParameter(),
        makeSyncModeParameter (true),
        makeSyncDivisionParameter (14, "Rate"),
    };
    parameters.reserve (41);
    // All 32 notes are in one run here, at indices 8 to 39, with host last at 40.
    for (int step = 0; step < 32; ++step)
        parameters.push_back (stepNoteParameter (step));
    parameters.push_back (freeOrHostParameter ("Host", 1));
}
} // namespace tessivane
