// The standalone bank's patches that play by themselves: drums with a bass line, sequences, a
// microtonal piece, a test-equipment rhythm and a drone that morphs between its snapshots. The keyboard
// plays along where a patch says so.

#include "factorybank/FactoryBank.h"
#include "factorybank/PatchBuilder.h"
#include "factorybank/PresetTempo.h"

#include "tuning/FactoryScales.h"

#include <stdexcept>

namespace tessivane::factory
{
namespace
{
// The notes of a Step Sequencer's first steps and its length; a note below 0 is a rest.
void playSteps (PatchBuilder& b, int sequencer, std::initializer_list<int> notes)
{
    // Parameter ids count from 1, so the list {36, -1, 48} writes note1 and gate1, closes gate2,
    // writes note3 and gate3, and ends with a length of 3.
    int step = 1;
    for (const auto note : notes)
    {
        // A rest leaves the step's note parameter as it was and only closes the gate below.
        // Writing the -1 as well would put a marker into the patch where a pitch belongs.
        if (note >= 0)
            b.set (sequencer, "note" + juce::String (step), (float)note);
        b.set (sequencer, "gate" + juce::String (step), note >= 0 ? 1.0f : 0.0f);
        ++step;
    }
    // Rests count towards the length because they take up time like other steps. Steps after the
    // end of the list are not written here, and this length ends the sequence before it gets to
    // them.
    b.set (sequencer, "length", (float)notes.size());
}

// The pitch classes a Random Notes module may choose, from C.
void allowPitchClasses (PatchBuilder& b, int generator, std::initializer_list<int> allowed)
{
    // All twelve keys are written, the closed ones too, so the result does not depend on how the
    // module's keys stand by default. {0, 3, 5, 7, 10} turns on key0, key3, key5, key7 and key10
    // and sets the other seven to 0.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        b.set (generator, "key" + juce::String (pitchClass),
               std::find (allowed.begin(), allowed.end(), pitchClass) != allowed.end() ? 1.0f : 0.0f);
}

// The order of work here is shared by the other patches below. Modules come first, because cables
// and macros refer to the ids that add() returns; then the cables; then the macros. finish() is
// last, since it returns a document made from what the builder holds at that moment, and anything
// added afterwards would not be in it.
DocumentState grooveBox()
{
    PatchBuilder b ("Groove Box");
    b.patch().bpm = 118.0f;
    // Four hits spread evenly over 16 steps lie 4 apart: steps 0, 4, 8 and 12, counted from the
    // first hit.
    const auto kickSteps = b.add (kinds::euclideanSequencer, {{"length", 16}, {"hits", 4}, {"width", 0.2f}});
    // Two hits in 16 steps lie 8 apart. Rotating them by 4 gives steps 4 and 12 whichever way the
    // rotation goes, so they meet every second kick.
    const auto snareSteps =
        b.add (kinds::euclideanSequencer, {{"length", 16}, {"hits", 2}, {"rotate", 4}, {"width", 0.2f}});
    // 16 does not divide by 11, so the even spread has to mix its gaps: six of one step and five
    // of two (6 + 10 = 16). That makes the hi-hat the uneven part against the regular kick and
    // snare.
    const auto hatSteps =
        b.add (kinds::euclideanSequencer, {{"length", 16}, {"hits", 11}, {"rotate", 1}, {"width", 0.1f}});
    const auto bassSteps = b.add (kinds::stepSequencer, {{"width", 0.4f}});
    b.newRow();
    const auto kick = b.add (
        kinds::kick,
        {{"frequency", 48}, {"decay", 0.42f}, {"sweep", 3.5f}, {"click", 0.3f}, {"drive", 0.2f}, {"level", 0.9f}});
    const auto snare = b.add (kinds::snare, {{"frequency", 190}, {"decay", 0.22f}, {"snappy", 0.7f}, {"level", 0.6f}});
    const auto hats = b.add (kinds::glintra, {{"decay", 0.05f}, {"tone", 0.8f}, {"level", 0.35f}});
    b.newRow();
    const auto bass = b.add (kinds::oscillator, {{"wave", 2}});
    const auto bassFilter = b.add (kinds::ladderFilter, {{"cutoff", 240}, {"resonance", 0.45f}, {"drive", 0.3f}});
    const auto bassEnvelope = b.add (kinds::dahdEnvelope, {{"attack", 0.002f}, {"hold", 0.03f}, {"decay", 0.22f}});
    const auto bassAmp = b.add (kinds::vca);
    b.newRow();
    // The last argument asks for four inputs. Without it the mixer would have its smallest size,
    // and both the setting "d" and the cable to "D" rely on the fourth input being there.
    const auto mix = b.add (kinds::mixer, {{"a", 0.85f}, {"b", 0.6f}, {"c", 0.5f}, {"d", 0.7f}}, 4);
    const auto room = b.add (kinds::roomReverb, {{"size", 6}, {"decay", 0.7f}, {"mix", 0.12f}});
    // The limiter sits after the reverb, so it acts on the whole sum with the room included. The
    // output level comes after the limiter and scales the result without changing how hard the
    // limiter works.
    const auto limiter = b.add (kinds::limiter, {{"input", 2}, {"ceiling", -1}});
    const auto out = b.add (kinds::audioOutput, {{"level", -6}});
    b.addNotes ("Groove Box\n\nThree Euclidean sequencers play kick, snare and hi-hat; a step sequencer plays "
                "the bass through a ladder filter. Everything follows the patch tempo.\n\nChange Hits and "
                "Offset on the Euclidean sequencers for new rhythms. Macro 1 opens the bass filter, macro 2 "
                "sets the room.");

    // Sixteen entries, five of them rests, so the bass has the same number of steps as the three
    // drum patterns. Adding or dropping an entry changes the length too, and the bass line would
    // then shift against the drums.
    playSteps (b, bassSteps, {36, -1, 36, 48, -1, 36, 39, -1, 36, -1, 43, 36, -1, 41, 39, 34});
    b.connect (kickSteps, "GATE", kick, "TRIG");
    b.connect (snareSteps, "GATE", snare, "TRIG");
    b.connect (hatSteps, "GATE", hats, "CLOSED");
    b.connect (bassSteps, "NOTE", bass, "PITCH");
    b.connect (bassSteps, "GATE", bassEnvelope, "TRIG");
    b.connect (bass, "OUT", bassFilter, "L");
    // The same envelope drives the filter's frequency here and the amplifier below, so each bass
    // note darkens as it fades.
    b.connect (bassEnvelope, "ENV", bassFilter, "FREQ");
    b.connect (bassFilter, "L", bassAmp, "L");
    b.connect (bassEnvelope, "ENV", bassAmp, "CV");
    b.connect (kick, "OUT", mix, "A");
    b.connect (snare, "OUT", mix, "B");
    b.connect (hats, "OUT", mix, "C");
    b.connect (bassAmp, "L", mix, "D");
    // The mixer's single output goes to the reverb's left input only. From the reverb on, the
    // chain is cabled as a stereo pair.
    b.connect (mix, "OUT", room, "L");
    b.connectStereo (room, limiter);
    b.connectStereo (limiter, out);

    // The macro starts where the cutoff of 240 set above lies within 80 to 2000. If the setting is
    // changed, keep it inside this range so that the macro can stand for it.
    b.addMacro ("Bass Filter", {{bassFilter, "cutoff", 80, 2000}});
    b.addMacro ("Room", {{room, "mix", 0, 0.5f}});
    return b.finish();
}

// One signal path without branches: oscillator, ladder filter, amplifier, diode, echo, output. The
// sequencer's pitch goes to the oscillator, while its gate reaches the sound only through the
// envelope, which moves filter and amplifier together.
DocumentState acidLine()
{
    PatchBuilder b ("Acid Line");
    b.patch().bpm = 126.0f;
    const auto steps = b.add (kinds::stepSequencer, {{"width", 0.45f}});
    const auto source = b.add (kinds::oscillator, {{"wave", 2}});
    const auto filter = b.add (kinds::ladderFilter, {{"cutoff", 320}, {"resonance", 0.72f}, {"drive", 0.35f}});
    b.newRow();
    const auto envelope = b.add (kinds::dahdEnvelope, {{"attack", 0.001f}, {"hold", 0.02f}, {"decay", 0.3f}});
    const auto amp = b.add (kinds::vca);
    const auto drive = b.add (kinds::diode, {{"drive", 8}, {"cutoff", 9000}});
    // The division is a position in the list of note divisions, not a length in beats, so use the
    // named constants. At 126 bpm a beat lasts about 476 ms, and a dotted eighth is three quarters
    // of that, about 357 ms.
    const auto echo = b.add (kinds::tapeEcho,
                             {{"sync", 1}, {"division", division::dottedEighth}, {"feedback", 0.3f}, {"mix", 0.18f}});
    const auto out = b.add (kinds::audioOutput, {{"level", -7}});
    b.addNotes ("Acid Line\n\nA sixteen-step bass line into a resonant ladder filter that an envelope opens "
                "on every step, a diode clipper and a tape echo.\n\nMacro 1 sets the cutoff, macro 2 the "
                "resonance, macro 3 the envelope decay. Edit the steps on the sequencer.");

    // Two of the sixteen steps (the 5th and the 10th) are rests. They send no gate, so the
    // envelope is not started there and the echo is heard in the gap.
    playSteps (b, steps, {36, 36, 48, 36, -1, 39, 36, 46, 36, -1, 43, 36, 41, 39, 48, 34});
    b.connect (steps, "NOTE", source, "PITCH");
    b.connect (steps, "GATE", envelope, "TRIG");
    b.connect (source, "OUT", filter, "L");
    b.connect (envelope, "ENV", filter, "FREQ");
    b.connect (filter, "L", amp, "L");
    b.connect (envelope, "ENV", amp, "CV");
    b.connect (amp, "L", drive, "L");
    b.connect (drive, "L", echo, "L");
    b.connectStereo (echo, out);

    b.addMacro ("Cutoff", {{filter, "cutoff", 80, 2000}});
    // No range is given, so from and to are both 0, and equal values mean the parameter's whole
    // range. The macros beside it narrow theirs.
    b.addMacro ("Resonance", {{filter, "resonance"}});
    b.addMacro ("Decay", {{envelope, "decay", 0.05f, 1.2f}});
    return b.finish();
}

// No cable leads into the arpeggiator and no keyboard module is placed: the arpeggiator is the
// start of both the pitch and the gate path. Unlike the sequenced patches here, this one needs a
// chord to be held before it has anything to play.
DocumentState arpMachine()
{
    PatchBuilder b ("Arp Machine");
    b.patch().voices = 2;
    const auto arp =
        b.add (kinds::arpeggiator,
               {{"direction", 1}, {"octaves", 2}, {"width", 0.5f}, {"hold", 1}, {"division", division::sixteenth}});
    const auto source = b.add (kinds::oscillator, {{"wave", 3}, {"width", 0.35f}});
    const auto filter = b.add (kinds::dropsVcf, {{"cutoff", 700}, {"resonance", 0.4f}, {"fmAmount", 0.6f}});
    b.newRow();
    const auto pluck =
        b.add (kinds::adsrEnvelope, {{"attack", 0.002f}, {"decay", 0.2f}, {"sustain", 0.2f}, {"release", 0.15f}});
    const auto amp = b.add (kinds::vca);
    // A dotted eighth is as long as three sixteenths, so the repeats land on the arpeggiator's own
    // grid at whatever tempo the patch runs. A change to either division can break that fit.
    const auto echo = b.add (kinds::tapeEcho,
                             {{"sync", 1}, {"division", division::dottedEighth}, {"feedback", 0.4f}, {"mix", 0.28f}});
    const auto out = b.add (kinds::audioOutput, {{"level", -9}});
    b.addNotes ("Arp Machine\n\nHold a chord: the arpeggiator plays it up and down over two octaves in "
                "sixteenths, and keeps playing after you let go (Hold). A plucked square wave through a "
                "multi-output filter and a tape echo.\n\nMacro 1 sets the cutoff, macro 2 the filter "
                "envelope, macro 3 the echo.");

    b.connect (arp, "NOTE", source, "PITCH");
    b.connect (arp, "GATE", pluck, "GATE");
    b.connect (source, "OUT", filter, "L");
    b.connect (pluck, "ENV", filter, "FM");
    // This filter has several outputs, so the socket name says which one as well as which side; a
    // plain "L", as on the ladder filter, is not the name used here.
    b.connect (filter, "LP L", amp, "L");
    b.connect (pluck, "ENV", amp, "CV");
    b.connect (amp, "L", echo, "L");
    b.connectStereo (echo, out);

    b.addMacro ("Cutoff", {{filter, "cutoff", 150, 5000}});
    // This sweeps how far the envelope moves the filter, not the envelope itself. The envelope's
    // cable to the amplifier is unaffected, so at 0 the notes keep their plucked loudness while
    // the cutoff stays still.
    b.addMacro ("Envelope", {{filter, "fmAmount", 0, 1}});
    b.addMacro ("Echo", {{echo, "mix", 0, 0.6f}});
    return b.finish();
}

DocumentState pentatonicBleeps()
{
    PatchBuilder b ("Pentatonic Bleeps");
    // The range spans two octaves from C to C. With the five pitch classes allowed below, that
    // leaves eleven notes, both ends counted: 60, 63, 65, 67, 70, 72, 75, 77, 79, 82 and 84.
    const auto notes = b.add (kinds::randomNotes, {{"noteMin", 60},
                                                   {"noteMax", 84},
                                                   {"division", division::sixteenth},
                                                   {"width", 0.3f},
                                                   {"silence", 0.35f},
                                                   {"seed", 7}});
    const auto source = b.add (kinds::oscillator, {{"wave", 1}});
    const auto envelope = b.add (kinds::dahdEnvelope, {{"attack", 0.001f}, {"hold", 0.01f}, {"decay", 0.16f}});
    b.newRow();
    const auto amp = b.add (kinds::vca);
    const auto delay =
        b.add (kinds::digitalDelay,
               {{"sync", 1}, {"division", division::dottedEighth}, {"feedback", 0.5f}, {"mix", 0.35f}, {"pan", 0.4f}});
    const auto room = b.add (kinds::roomReverb, {{"size", 10}, {"decay", 1.6f}, {"mix", 0.25f}});
    const auto out = b.add (kinds::audioOutput, {{"level", 1.5f}});
    b.addNotes ("Pentatonic Bleeps\n\nRandom Notes picks a note of the C minor pentatonic scale on every "
                "sixteenth, leaving some out; a short triangle blip echoes through a dotted-eighth delay.\n\n"
                "Change Seed for another melody, or the keys on Random Notes for another scale. Macro 1 sets "
                "the rests, macro 2 the echo.");

    // In semitones above C these are C, E flat, F, G and B flat. This call has to name the
    // generator's id, so it can only come after the module is added.
    allowPitchClasses (b, notes, {0, 3, 5, 7, 10});
    b.connect (notes, "NOTE", source, "PITCH");
    b.connect (notes, "GATE", envelope, "TRIG");
    b.connect (source, "OUT", amp, "L");
    b.connect (envelope, "ENV", amp, "CV");
    b.connect (amp, "L", delay, "L");
    b.connectStereo (delay, room);
    b.connectStereo (room, out);

    b.addMacro ("Rests", {{notes, "silence", 0, 0.9f}});
    b.addMacro ("Echo", {{delay, "mix", 0, 0.7f}});
    return b.finish();
}

// The tuning belongs to the patch as a whole rather than to a module, so it is filled in through
// patch() and taken into the document by finish(). Note numbers then count scale steps, not
// semitones, and the melody below makes sense only with this scale in force.
DocumentState nineteenToneBells()
{
    PatchBuilder b ("Nineteen-Tone Bells");
    // Taken by reference, so that the assignments below change the patch being built and not a
    // copy of it.
    auto& tuning = b.patch().tuning;
    const auto& scales = factoryScaleFiles();
    const auto scale =
        std::find_if (scales.begin(), scales.end(), [] (const auto& file) { return file.fileName == "19edo.scl"; });
    // The end iterator refers to no file and must not be dereferenced. Throwing here keeps to the
    // builder's rule for names it can't find: a missing scale stops the build instead of giving a
    // preset with the wrong tuning.
    if (scale == scales.end())
        throw std::invalid_argument ("Nineteen-Tone Bells: no factory scale 19edo.scl");
    tuning.enabled = true;
    tuning.scaleName = scale->fileName;
    tuning.scl = scale->text;

    // Sixteen eighths make two bars of 4/4. Nine hits open only nine of the sixteen steps, so part
    // of the melody written below stays silent until the number of hits goes up.
    const auto steps = b.add (kinds::euclideanSequencer,
                              {{"length", 16}, {"hits", 9}, {"division", division::eighth}, {"width", 0.3f}});
    const auto source = b.add (kinds::oscillator, {{"wave", 0}});
    const auto envelope =
        b.add (kinds::dahdEnvelope, {{"attack", 0.001f}, {"hold", 0}, {"decay", 0.9f}, {"decayCurve", 0.5f}});
    b.newRow();
    const auto amp = b.add (kinds::vca);
    const auto body = b.add (kinds::resonator, {{"size", 0.45f}, {"brightness", 0.7f}, {"mix", 0.5f}, {"material", 2}});
    const auto hall = b.add (kinds::hallReverb, {{"decay", 5}, {"mix", 0.3f}});
    const auto out = b.add (kinds::audioOutput, {{"level", -1.5f}});
    b.addNotes ("Nineteen-Tone Bells\n\nThe patch is tuned to nineteen equal steps per octave (Settings > "
                "Tuning): every key and every sequencer note is one step of 63 cents. A Euclidean sequencer "
                "rings glass bells on a melody that climbs through the new scale.\n\nMacro 1 sets the "
                "number of hits, macro 2 the hall.");

    // Nineteen steps to the octave from A 440 Hz: up through the scale's fifth (11 steps) to the octave.
    const int melody[] = {57, 60, 63, 65, 68, 71, 73, 76, 79, 76, 73, 68, 65, 63, 60, 68};
    // The array is counted from 0 and the parameter ids from 1. Its sixteen entries match both
    // this bound and the sequencer's length; change all three together. In the scale, 57 to 76 is
    // 19 steps, one octave, and 57 to 68 is 11 steps of about 63.2 cents, some 695 cents.
    for (int step = 0; step < 16; ++step)
        b.set (steps, "note" + juce::String (step + 1), (float)melody[step]);
    b.connect (steps, "NOTE", source, "PITCH");
    b.connect (steps, "GATE", envelope, "TRIG");
    b.connect (source, "OUT", amp, "L");
    b.connect (envelope, "ENV", amp, "CV");
    b.connect (amp, "L", body, "L");
    b.connectStereo (body, hall);
    b.connectStereo (hall, out);

    // The range runs from a single hit to a hit on each of the 16 steps, so its upper end is tied
    // to the sequencer's length.
    b.addMacro ("Hits", {{steps, "hits", 1, 16}});
    b.addMacro ("Hall", {{hall, "mix", 0, 0.7f}});
    return b.finish();
}

// Three sources meet in the mixer: the filtered pin lanes, the counter and the keyed generator.
// Only the lanes pass through the band filter, so the Filter macro leaves the other two alone.
DocumentState laboratoryRhythm()
{
    PatchBuilder b ("Laboratory Rhythm");
    const auto pins = b.add (kinds::vuraradiz);
    // The letters serve as suffixes of the parameter ids, so "sync" and "A" give syncA. The two
    // arrays below are read in the same order and need one entry for each letter; a fifth lane
    // without them would read past their ends.
    const auto lanes = {"A", "B", "C", "D"};
    const float pulses[] = {4, 6, 5, 2}; // Sine Ping, Noise Click, Metal Tick, Ratchet 2
    const float levels[] = {1.0f, 1.0f, 0.9f, 0.7f};
    int lane = 0;
    for (const auto* name : lanes)
    {
        b.set (pins, juce::String ("sync") + name, 1);
        b.set (pins, juce::String ("division") + name, division::sixteenth);
        b.set (pins, juce::String ("pulse") + name, pulses[lane]);
        b.set (pins, juce::String ("level") + name, levels[lane]);
        ++lane;
    }
    const auto band = b.add (kinds::filter3550, {{"highpass", 90}, {"lowpass", 7000}, {"function", 2}});
    b.newRow();
    const auto counter = b.add (kinds::geigerCounter, {{"activity", 0.25f}, {"sound", 1}, {"level", 0.6f}});
    const auto midi = b.add (kinds::midiIn);
    const auto generator = b.add (kinds::trioGenerator203, {{"wave", 0}, {"amplitude", 0.35f}});
    // The generator runs all the time; the keys open it, so that without them the rhythm is all one hears.
    const auto keyed = b.add (kinds::vca, {{"gain", 1}});
    const auto envelope = b.add (kinds::adsrEnvelope);
    b.newRow();
    const auto mix = b.add (kinds::mixer, {{"a", 1.0f}, {"b", 1.0f}, {"c", 0.6f}}, 3);
    const auto scope = b.add (kinds::scope2, {{"sweep", 0.002f}});
    const auto out = b.add (kinds::audioOutput, {{"level", 6}});
    b.addNotes ("Laboratory Rhythm\n\nA rhythm from the test bench: the four lanes of the pin-matrix "
                "sequencer ping, click and tick through a band-pass laboratory filter, a Geiger counter "
                "crackles, and the keyboard plays the sine generator. The scope shows the sum.\n\nClick pins "
                "to change the pattern. Macro 1 sets the filter's upper edge, macro 2 the counter's activity.");

    b.connect (pins, "MIX", band, "L");
    b.connect (midi, "NOTE", generator, "PITCH");
    b.connect (midi, "GATE", generator, "GATE");
    b.connect (band, "L", mix, "A");
    b.connect (counter, "OUT", mix, "B");
    // The keyboard's gate goes to the generator and also to this envelope, which opens the
    // amplifier behind the generator. The envelope's release can therefore shape the end of a note
    // after the key is up.
    b.connect (midi, "GATE", envelope, "GATE");
    b.connect (generator, "OUT", keyed, "L");
    b.connect (envelope, "ENV", keyed, "CV");
    b.connect (keyed, "L", mix, "C");
    b.connect (mix, "OUT", scope, "Y");
    // The scope stands in the signal path: its THRU output is what feeds the Audio Output, so
    // taking the scope out without a new cable from the mixer silences the patch. The one output
    // goes to both sides with two cables, because connectStereo() looks for sockets named "L" and
    // "R".
    b.connect (scope, "THRU", out, "L");
    b.connect (scope, "THRU", out, "R");

    b.addMacro ("Filter", {{band, "lowpass", 500, 16000}});
    b.addMacro ("Activity", {{counter, "activity"}});
    return b.finish();
}

// The values given while adding modules are the common ground for the snapshots, not what is heard
// first. finish() recalls the first snapshot, so the patch opens with Warm's cutoff of 700 and not
// the 500 set on the filter.
DocumentState morphingDrone()
{
    PatchBuilder b ("Morphing Drone");
    const auto root = b.add (kinds::oscillator, {{"wave", 2}, {"tune", -24}});
    // In semitones, -17 lies 7 above the root's -24, which is a fifth. The Hollow snapshot moves
    // it to -12, an octave above the root.
    const auto fifth = b.add (kinds::oscillator, {{"wave", 3}, {"tune", -17}, {"width", 0.3f}});
    const auto blend = b.add (kinds::mixer, {{"a", 0.55f}, {"b", 0.35f}});
    const auto filter = b.add (kinds::multimodeFilter, {{"cutoff", 500}, {"resonance", 0.3f}, {"mode", 3}});
    b.newRow();
    const auto body = b.add (kinds::resonator, {{"size", 0.5f}, {"brightness", 0.5f}, {"mix", 0.35f}, {"material", 0}});
    const auto hall = b.add (kinds::hallReverb, {{"decay", 10}, {"mix", 0.4f}});
    const auto out = b.add (kinds::audioOutput, {{"level", 1}});
    b.newRow();
    // A rate of 0.1 per second holds each step for ten seconds. The four values lie 0.25 apart,
    // and each falls inside a different quarter of the range from 0 to 1, away from the borders
    // between them.
    const auto chooser =
        b.add (kinds::pattern,
               {{"length", 4}, {"rate", 0.1f}, {"step1", 0.1f}, {"step2", 0.35f}, {"step3", 0.6f}, {"step4", 0.85f}});
    // The time is in milliseconds. Eight seconds of morphing fit into the ten seconds of a pattern
    // step, which leaves about two seconds at rest; a morph time above 10000 would not finish
    // before the next choice.
    const auto morph = b.add (kinds::snapshotSwitch, {{"morphTime", 8000}});
    b.addNotes ("Morphing Drone\n\nA drone that glides between four snapshots of its own settings: the "
                "Pattern module picks the next one every ten seconds, and the Snapshot Switch morphs there "
                "over eight seconds.\n\nClick a snapshot on the switch to go there yourself, or set Morph "
                "Time to 0 to jump. Capture your own snapshots in the snapshot panel.");

    b.connect (root, "OUT", blend, "A");
    b.connect (fifth, "OUT", blend, "B");
    b.connect (blend, "OUT", filter, "L");
    b.connect (filter, "L", body, "L");
    b.connectStereo (body, hall);
    b.connectStereo (hall, out);
    b.connect (chooser, "CV", morph, "SELECT");

    // Each snapshot starts from the patch as built, not from the one before it. Open names no body
    // size, so it has the 0.5 set on the resonator and not Warm's 0.3. The order of these calls
    // decides the slots, 0 to 3, so reordering them changes which snapshot opens the preset.
    b.addSnapshot ("Warm", {{filter, "cutoff", 700}, {filter, "resonance", 0.25f}, {body, "size", 0.3f}});
    b.addSnapshot ("Open", {{filter, "cutoff", 2400}, {filter, "resonance", 0.35f}, {body, "brightness", 0.8f}});
    b.addSnapshot ("Hollow",
                   {{filter, "cutoff", 900}, {filter, "resonance", 0.7f}, {fifth, "tune", -12}, {body, "size", 0.8f}});
    b.addSnapshot ("Shimmer",
                   {{filter, "cutoff", 5200}, {body, "size", 0.9f}, {body, "brightness", 0.9f}, {hall, "mix", 0.55f}});
    return b.finish();
}
} // namespace

// The last field names a builder function without calling it, so listing the bank builds no patch,
// and a builder's exception appears only when that function is run. The third field repeats the
// name given to PatchBuilder and has to be changed along with it. Arp Machine lacks the tag "plays
// by itself" because it waits for keys.
std::vector<FactoryPreset> sequencedPresets()
{
    const auto standalone = Edition::standalone;
    return {
        {standalone, "Drums", "Groove Box", "drums, bass, euclidean, step sequencer, plays by itself", grooveBox},
        {standalone, "Sequences", "Acid Line", "bass, step sequencer, resonant, plays by itself", acidLine},
        {standalone, "Sequences", "Arp Machine", "arpeggiator, pluck, echo", arpMachine},
        {standalone, "Sequences", "Pentatonic Bleeps", "random notes, generative, delay, plays by itself",
         pentatonicBleeps},
        {standalone, "Microtonal", "Nineteen-Tone Bells", "microtonal, 19-EDO, Scala, bells, plays by itself",
         nineteenToneBells},
        {standalone, "Test Equipment", "Laboratory Rhythm", "test equipment, pin sequencer, scope, plays by itself",
         laboratoryRhythm},
        {standalone, "Morphs", "Morphing Drone", "snapshots, morph, drone, ambient, plays by itself", morphingDrone},
    };
}
} // namespace tessivane::factory
