// The effect bank: patches for the plug-in that work on the host's audio through the Audio Input (one
// also on the sidechain), each ending in an Audio Output whose Mix passes only what the patch sends it.

#include "factorybank/FactoryBank.h"
#include "factorybank/PatchBuilder.h"
#include "factorybank/PresetTempo.h"

#include "model/DefaultPatches.h"

namespace tessivane::factory
{
namespace
{
// Starts from the model's default patch and not from a PatchBuilder, so the validation in
// PatchBuilder::finish() does not run on it. The level and the first view are set by the two free
// functions that work on a plain DocumentState.
DocumentState initEffect()
{
    DocumentState state;
    state.patch = makeDefaultPatch();
    setOutputLevel (state, -6.0f);
    fitFirstView (state);
    return state;
}

// The output, at the level (dB) that puts the preset among the others in loudness.
int addOutput (PatchBuilder& b, float level)
{
    // Both values go through PatchBuilder::set(), so a level outside the module's range throws
    // while the preset is built and is not clamped.
    return b.add (kinds::audioOutput, {{"level", level}, {"mix", 1}});
}

void connectStereo (PatchBuilder& b, int from, int to)
{
    b.connectStereo (from, to);
}

// The chain is serial, so the spring reverberates the repeats as well as the dry sound. Modules
// take their ids in the order of the add() calls, and the snapshot keys are derived from those
// ids: a module inserted ahead of others changes the keys of the ones after it.
DocumentState spaceEcho()
{
    PatchBuilder b ("Space Echo");
    const auto input = b.add (kinds::audioInput);
    // With "sync" on, the echo time follows the tempo through "division". A dotted eighth is three
    // quarters of a beat, so at 120 beats per minute the repeats come 375 ms apart.
    const auto echo = b.add (kinds::tapeEcho, {{"sync", 1},
                                               {"division", division::dottedEighth},
                                               {"feedback", 0.45f},
                                               {"mix", 0.35f},
                                               {"flutter", 0.25f},
                                               {"feedbackCutoff", 5000}});
    const auto spring = b.add (kinds::springReverb, {{"mix", 0.22f}, {"damping", 0.35f}});
    const auto output = addOutput (b, 3);
    b.newRow();
    b.addNotes ("Space Echo\n\nA tape echo on dotted eighths with wow and flutter, its repeats darkening as "
                "they fade, into a spring reverb.\n\nMacro 1 sets the repeats, macro 2 the echo level, "
                "macro 3 the spring.");
    b.connectStereo (input, echo);
    b.connectStereo (echo, spring);
    b.connectStereo (spring, output);
    // Macros fill their slots in the order of these calls, so the order has to match the macro
    // numbers in the notes. This range ends at 0.85, which keeps the feedback setting below 1.
    b.addMacro ("Repeats", {{echo, "feedback", 0, 0.85f}});
    b.addMacro ("Echo", {{echo, "mix"}});
    b.addMacro ("Spring", {{spring, "mix"}});
    return b.finish();
}

// No cable leads back from the hall to the shifter, so the input is raised by an octave once and
// not again with each pass of the tail. The shifter has to come first for the hall to carry the
// raised sound.
DocumentState shimmerHall()
{
    PatchBuilder b ("Shimmer Hall");
    const auto input = b.add (kinds::audioInput);
    const auto octave = b.add (kinds::pitchShifter, {{"transpose", 12}, {"mix", 0.3f}, {"mode", 2}});
    const auto hall = b.add (kinds::hallReverb, {{"size", 0.9f}, {"decay", 12}, {"modulation", 0.5f}, {"mix", 0.45f}});
    const auto output = addOutput (b, -1);
    b.newRow();
    b.addNotes ("Shimmer Hall\n\nAn octave above the input is blended in before a long, slowly moving hall, "
                "so the tail rises as it fades.\n\nMacro 1 sets the octave, macro 2 the decay, macro 3 the "
                "hall's level.");
    b.connectStereo (input, octave);
    b.connectStereo (octave, hall);
    b.connectStereo (hall, output);
    b.addMacro ("Shimmer", {{octave, "mix", 0, 0.7f}});
    // The range is given in the parameter's own units. finish() derives the macro's starting
    // position from the decay of 12 set above, so adding the macro leaves the sound as built.
    b.addMacro ("Decay", {{hall, "decay", 2, 30}});
    b.addMacro ("Hall", {{hall, "mix"}});
    return b.finish();
}

// The phaser follows the chorus and so works on the widened sound. Both mixes stay under one half,
// at 0.35 and 0.3, which leaves the unprocessed signal the larger share at each stage.
DocumentState ensemble()
{
    PatchBuilder b ("Ensemble");
    const auto input = b.add (kinds::audioInput);
    const auto chorus = b.add (kinds::chorus, {{"mode", 2}, {"rate", 0.8f}, {"mix", 0.35f}});
    const auto phaser =
        b.add (kinds::phaser, {{"rate", 0.15f}, {"depth", 0.6f}, {"feedback", 0.3f}, {"mix", 0.3f}, {"level", -6}});
    const auto output = addOutput (b, -4);
    b.newRow();
    b.addNotes ("Ensemble\n\nThe two-mode chorus widens the input, and a slow phaser moves through it.\n\n"
                "Macro 1 sets the chorus, macro 2 the phaser.");
    b.connectStereo (input, chorus);
    b.connectStereo (chorus, phaser);
    b.connectStereo (phaser, output);
    // This target names no range. finish() converts a range only where the two ends differ, and
    // otherwise keeps the one a new macro target comes with.
    b.addMacro ("Chorus", {{chorus, "mix"}});
    b.addMacro ("Phaser", {{phaser, "mix"}});
    return b.finish();
}

// The input is split: one branch is only measured by the follower, the other is the one that is
// heard. The follower listens ahead of the filter, so the filter's own movement does not disturb
// the measurement.
DocumentState autoWah()
{
    PatchBuilder b ("Auto-Wah");
    const auto input = b.add (kinds::audioInput);
    const auto follower =
        b.add (kinds::envelopeFollower, {{"attack", 0.005f}, {"release", 0.15f}, {"gain", 6}, {"amount", 0.6f}});
    const auto filter = b.add (kinds::multimodeFilter, {{"cutoff", 350}, {"resonance", 0.6f}, {"mode", 1}});
    // Nothing is patched to this VCA's CV, so it serves as a fixed gain stage that makes up for
    // the level the band-pass takes away.
    const auto makeUp = b.add (kinds::vca, {{"gain", 1.6f}});
    const auto output = addOutput (b, 2);
    b.newRow();
    b.addNotes ("Auto-Wah\n\nThe envelope follower listens to the input and opens a resonant band-pass "
                "filter as you play harder.\n\nMacro 1 sets how far the filter opens, macro 2 its lowest "
                "point, macro 3 the resonance.");
    b.connectStereo (input, follower);
    b.connectStereo (input, filter);
    // The envelope moves the filter up from its "cutoff" setting, so 350 is the resting point for
    // a silent input. That is why the Cutoff macro sets the lowest point and Sensitivity the
    // distance travelled.
    b.connect (follower, "ENV", filter, "FREQ");
    b.connectStereo (filter, makeUp);
    b.connectStereo (makeUp, output);
    b.addMacro ("Sensitivity", {{follower, "amount"}});
    b.addMacro ("Cutoff", {{filter, "cutoff", 100, 2000}});
    b.addMacro ("Resonance", {{filter, "resonance"}});
    return b.finish();
}

// The order of the stages matters: the tape wobbles and saturates the already reduced signal, and
// the tilt comes last so that it darkens the hiss along with the music.
DocumentState wornCassette()
{
    PatchBuilder b ("Worn Cassette");
    const auto input = b.add (kinds::audioInput);
    const auto bits = b.add (kinds::decimator, {{"rate", 14000}, {"bits", 11}, {"mix", 0.5f}});
    const auto tape = b.add (kinds::cassette, {{"tape", 2}, {"wobble", 0.45f}, {"drive", 0.3f}, {"noise", 0.2f}});
    const auto tone = b.add (kinds::tiltwerk, {{"tilt", -4}, {"pivot", 1500}});
    const auto output = addOutput (b, -10);
    b.newRow();
    b.addNotes ("Worn Cassette\n\nA little lost resolution, then a worn tape's wobble, saturation and hiss, "
                "and a darker tilt.\n\nMacro 1 sets the wobble, macro 2 the hiss, macro 3 the tone.");
    b.connectStereo (input, bits);
    b.connectStereo (bits, tape);
    b.connectStereo (tape, tone);
    b.connectStereo (tone, output);
    b.addMacro ("Wobble", {{tape, "wobble"}});
    b.addMacro ("Hiss", {{tape, "noise", 0, 0.6f}});
    // The range crosses zero, from darker to brighter. The patch sits at -4, which on a linear
    // scale puts the macro at (-4 + 12) / 18, about 0.44.
    b.addMacro ("Tone", {{tone, "tilt", -12, 6}});
    return b.finish();
}

DocumentState tranceGate()
{
    PatchBuilder b ("Trance Gate");
    const auto input = b.add (kinds::audioInput);
    // Sixteen steps of a sixteenth each last four beats, so the pattern repeats once per bar in
    // 4/4. The small "glide" softens the jump between open and closed steps.
    const auto pattern =
        b.add (kinds::pattern, {{"length", 16}, {"sync", 1}, {"division", division::sixteenth}, {"glide", 0.004f}});
    const auto gate = b.add (kinds::vca);
    const auto delay =
        b.add (kinds::digitalDelay,
               {{"sync", 1}, {"division", division::dottedEighth}, {"feedback", 0.3f}, {"mix", 0.2f}, {"pan", 0.5f}});
    const auto output = addOutput (b, -1);
    b.newRow();
    b.addNotes ("Trance Gate\n\nA sixteen-step pattern opens and closes the input in sixteenths, in time "
                "with the host, with a ping-pong delay behind it.\n\nDraw your own steps on the Pattern "
                "module. Macro 1 sets the delay.");
    // One level per step: 1 opens the gate, 0 closes it, and the last step opens it only partly at
    // 0.6. The array must keep as many entries as the loop below reads.
    const float steps[] = {1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0.6f};
    // The parameter ids count from 1 while the array counts from 0: entry 0 goes to "step1" and
    // entry 15 to "step16".
    for (int step = 0; step < 16; ++step)
        b.set (pattern, "step" + juce::String (step + 1), steps[step]);
    b.connectStereo (input, gate);
    b.connect (pattern, "CV", gate, "CV");
    // The delay follows the gate, so its repeats ring on through closed steps. A dotted eighth
    // equals three steps, so the sound of step 1 returns on step 4.
    b.connectStereo (gate, delay);
    b.connectStereo (delay, output);
    b.addMacro ("Delay", {{delay, "mix", 0, 0.6f}});
    return b.finish();
}

// The grains go through the diffuser before the output, so the Blend macro changes how much grain
// sound reaches the space as well as how much is heard directly.
DocumentState grainFreeze()
{
    PatchBuilder b ("Grain Freeze");
    const auto input = b.add (kinds::audioInput);
    const auto grains =
        b.add (kinds::granularFx,
               {{"lookback", 300}, {"size", 120}, {"density", 24}, {"jitter", 0.5f}, {"spread", 0.8f}, {"mix", 0.45f}});
    const auto space = b.add (kinds::diffuser, {{"size", 0.7f}, {"decay", 5}, {"mix", 0.3f}});
    const auto output = addOutput (b, 1);
    b.newRow();
    b.addNotes ("Grain Freeze\n\nGrains of the last moments of the input, scattered across the stereo field "
                "and into a diffuse space. Switch Freeze on to hold the sound and play over it.\n\nMacro 1 "
                "sets the grain size, macro 2 the pitch of the grains, macro 3 the blend.");
    b.connectStereo (input, grains);
    b.connectStereo (grains, space);
    b.connectStereo (space, output);
    b.addMacro ("Grain Size", {{grains, "size"}});
    // "tune" is not among the settings above, so it stays at the catalogue's default, and finish()
    // places this macro from that value.
    b.addMacro ("Grain Pitch", {{grains, "tune"}});
    b.addMacro ("Blend", {{grains, "mix"}});
    return b.finish();
}

// The sidechain signal only steers the VCA and is never cabled towards the output. The audio takes
// the short path from input through VCA to output.
DocumentState sidechainDuck()
{
    PatchBuilder b ("Sidechain Duck");
    const auto input = b.add (kinds::audioInput);
    const auto key = b.add (kinds::sidechainInput);
    const auto follower = b.add (kinds::envelopeFollower, {{"attack", 0.002f}, {"release", 0.25f}, {"gain", 6}});
    b.newRow();
    const auto depth = b.add (kinds::cvMixer, {{"a", 0.8f}, {"offset", 1}});
    const auto duck = b.add (kinds::vca);
    const auto output = addOutput (b, -6);
    b.addNotes ("Sidechain Duck\n\nRoute another track into the plug-in's sidechain: whenever it plays, the "
                "input ducks under it and swells back. Without a sidechain signal the input passes as it "
                "is.\n\nMacro 1 sets the depth, macro 2 how fast it swells back.");
    b.connectStereo (key, follower);
    // The inverted envelope lowers the mixer's sum from its offset of 1 as the key gets louder.
    // With no key signal the offset alone holds the VCA open, and "a" scales how far the sum can
    // fall.
    b.connect (follower, "INV", depth, "A");
    b.connect (depth, "SUM", duck, "CV");
    b.connectStereo (input, duck);
    b.connectStereo (duck, output);
    b.addMacro ("Depth", {{depth, "a", 0, 1}});
    // Only the follower's release is mapped. The attack stays at 0.002, so the duck sets in
    // quickly wherever this macro stands.
    b.addMacro ("Release", {{follower, "release", 0.05f, 1}});
    return b.finish();
}

// The filter, the analyser and the scope are in series, so the scope is part of the audio path and
// not a side branch: taking it out means cabling the analyser to the output.
DocumentState sweepingBandpass()
{
    PatchBuilder b ("Sweeping Band-Pass");
    const auto input = b.add (kinds::audioInput);
    const auto sweep = b.add (kinds::lfo, {{"sync", 1}, {"division", division::bar}, {"depth", 0.25f}, {"wave", 1}});
    const auto band = b.add (kinds::filter3550, {{"highpass", 300}, {"lowpass", 1200}, {"function", 2}, {"level", 4}});
    b.newRow();
    const auto scope = b.add (kinds::scope2, {{"sweep", 0.002f}});
    const auto analyser = b.add (kinds::analyzer2107, {{"frequency", 700}, {"function", 1}, {"selectivity", 1}});
    const auto output = addOutput (b, -4);
    b.addNotes ("Sweeping Band-Pass\n\nLaboratory instruments as an effect: the band of a Filter 3550 sweeps "
                "up and down once a bar, the Analyzer 2107 takes a notch out of it, and the scope shows the "
                "result.\n\nMacro 1 sets the sweep's width, macro 2 the notch frequency.");
    b.connectStereo (input, band);
    // The same LFO output moves both edges of the band, so they travel together and the band
    // shifts instead of widening. The corners rest at 300 and 1200, two octaves apart.
    b.connect (sweep, "MIX", band, "HP");
    b.connect (sweep, "MIX", band, "LP");
    b.connect (band, "L", analyser, "IN");
    b.connect (analyser, "OUT", scope, "Y");
    // The path has been a single channel since the filter's L output, so THRU feeds both sides of
    // the output to keep the sound in the centre.
    b.connect (scope, "THRU", output, "L");
    b.connect (scope, "THRU", output, "R");
    b.addMacro ("Sweep", {{sweep, "depth", 0, 0.5f}});
    b.addMacro ("Notch", {{analyser, "frequency", 100, 8000}});
    return b.finish();
}
} // namespace

// Each row gives edition, category, name, tags and the function that builds the patch. No patch is
// built here. The empty category places the init preset directly in the bank folder, and name and
// category become parts of the file path.
std::vector<FactoryPreset> effectPresets()
{
    const auto effect = Edition::effect;
    return {
        {effect, {}, initPresetName, "init, starting point", initEffect},
        {effect, "Delays", "Space Echo", "delay, tape echo, spring reverb", spaceEcho},
        {effect, "Reverbs", "Shimmer Hall", "reverb, hall, shimmer, pitch shift", shimmerHall},
        {effect, "Modulation", "Ensemble", "chorus, phaser, stereo, wide", ensemble},
        {effect, "Filters", "Auto-Wah", "filter, envelope follower, wah", autoWah},
        {effect, "Lo-Fi", "Worn Cassette", "lo-fi, tape, bit crusher, saturation", wornCassette},
        {effect, "Rhythmic", "Trance Gate", "gate, pattern, tempo sync, delay", tranceGate},
        {effect, "Textures", "Grain Freeze", "granular, freeze, ambient, stereo", grainFreeze},
        {effect, "Dynamics", "Sidechain Duck", "sidechain, ducking, envelope follower, pumping", sidechainDuck},
        {effect, "Test Equipment", "Sweeping Band-Pass", "test equipment, filter, sweep, scope", sweepingBandpass},
    };
}
} // namespace tessivane::factory
