// The played instruments of the standalone bank: keys, pads, leads, an MPE voice and a granular
// texture, all waiting for notes from the keyboard or a MIDI device.

#include "factorybank/FactoryBank.h"
#include "factorybank/PatchBuilder.h"
#include "factorybank/PresetTempo.h"

#include "model/DefaultPatches.h"

namespace tessivane::factory
{
namespace
{
// Uses the model's ready-made instrument patch without a PatchBuilder, so the builder's checks and
// its macro and snapshot steps play no part. Only the output level and the first view are changed.
DocumentState initInstrument()
{
    DocumentState state;
    state.patch = makeInstrumentPatch();
    setOutputLevel (state, -1.0f);
    fitFirstView (state);
    return state;
}

// Up to the VCA the voice is a single channel, since the two oscillators are mixed into the
// filter's L input. The chorus turns it into stereo, and from there the cables run in pairs.
DocumentState velvetKeys()
{
    PatchBuilder b ("Velvet Keys");
    // Sets the voice count directly on the patch, without a check at this point. The patch as a
    // whole is validated in finish().
    b.patch().voices = 8;
    const auto midi = b.add (kinds::midiIn);
    // The notes name the two waves: the body at "tune" 0 is the triangle, and the bell at 12 is
    // the sine an octave up. The bell's small "fine" offset keeps the two from locking together.
    const auto body = b.add (kinds::oscillator, {{"wave", 1}, {"tune", 0}});
    const auto bell = b.add (kinds::oscillator, {{"wave", 0}, {"tune", 12}, {"fine", 4}});
    // The two levels add up to 1, so blending both oscillators needs no further trim before the
    // filter.
    const auto blend = b.add (kinds::mixer, {{"a", 0.7f}, {"b", 0.3f}});
    const auto filter = b.add (kinds::multimodeFilter, {{"cutoff", 900}, {"resonance", 0.18f}, {"mode", 0}});
    b.newRow();
    const auto amp =
        b.add (kinds::adsrEnvelope, {{"attack", 0.004f}, {"decay", 1.6f}, {"sustain", 0.3f}, {"release", 0.7f}});
    // This envelope decays in 0.7 against 1.6 for the loudness envelope, so a held note darkens
    // before it has faded. Its "level" limits how far it pushes the filter.
    const auto brightness =
        b.add (kinds::adsrEnvelope,
               {{"attack", 0.002f}, {"decay", 0.7f}, {"sustain", 0.1f}, {"release", 0.5f}, {"level", 0.45f}});
    const auto vca = b.add (kinds::vca);
    const auto chorus = b.add (kinds::chorus, {{"mode", 0}, {"mix", 0.45f}});
    const auto room = b.add (kinds::roomReverb, {{"size", 8}, {"decay", 1.2f}, {"mix", 0.2f}});
    const auto out = b.add (kinds::audioOutput, {{"level", -5.5f}});
    b.addNotes ("Velvet Keys\n\nA soft electric piano: a triangle with a sine an octave up, a filter that "
                "closes as each note fades, chorus and a small room.\n\nPlay the keyboard. Macro 1 sets the "
                "tone, macro 2 the chorus, macro 3 the room.");

    b.connect (midi, "NOTE", body, "PITCH");
    b.connect (midi, "NOTE", bell, "PITCH");
    b.connect (midi, "GATE", amp, "GATE");
    b.connect (midi, "GATE", brightness, "GATE");
    b.connect (body, "OUT", blend, "A");
    b.connect (bell, "OUT", blend, "B");
    b.connect (blend, "OUT", filter, "L");
    b.connect (brightness, "ENV", filter, "FREQ");
    b.connect (filter, "L", vca, "L");
    b.connect (amp, "ENV", vca, "CV");
    // Chorus and room come after the VCA, so their tails go on after the amplitude envelope has
    // closed.
    b.connect (vca, "L", chorus, "L");
    b.connectStereo (chorus, room);
    b.connectStereo (room, out);

    // The patch's own cutoff of 900 lies inside this range, which lets finish() find a macro
    // position that reproduces it. A value outside would be clamped to the nearer end.
    b.addMacro ("Tone", {{filter, "cutoff", 300, 4000}});
    b.addMacro ("Chorus", {{chorus, "mix"}});
    b.addMacro ("Room", {{room, "mix", 0, 0.6f}});
    return b.finish();
}

// The gate starts two envelopes with separate tasks: one drives the VCA, the other moves through
// the wavetable, so timbre and loudness can follow different curves.
DocumentState glassWaves()
{
    PatchBuilder b ("Glass Waves");
    b.patch().voices = 6;
    const auto midi = b.add (kinds::midiIn);
    const auto wave = b.add (kinds::wavetableOscillator, {{"position", 0.15f}});
    const auto filter = b.add (kinds::ladderFilter, {{"cutoff", 2600}, {"resonance", 0.25f}, {"drive", 0.1f}});
    const auto vca = b.add (kinds::vca);
    b.newRow();
    const auto amp =
        b.add (kinds::adsrEnvelope, {{"attack", 0.01f}, {"decay", 0.9f}, {"sustain", 0.55f}, {"release", 1.1f}});
    // The slow attack of 0.4 lets the table position keep moving after the amplitude has reached
    // its peak at 0.01. The envelope works on top of the oscillator's "position" of 0.15.
    const auto sweep =
        b.add (kinds::adsrEnvelope,
               {{"attack", 0.4f}, {"decay", 2.5f}, {"sustain", 0.35f}, {"release", 1.5f}, {"level", 0.6f}});
    const auto delay = b.add (kinds::digitalDelay,
                              {{"sync", 1}, {"division", division::dottedEighth}, {"feedback", 0.38f}, {"mix", 0.22f}});
    const auto hall = b.add (kinds::hallReverb, {{"decay", 4.5f}, {"mix", 0.22f}});
    const auto out = b.add (kinds::audioOutput, {{"level", 4.5f}});
    b.addNotes ("Glass Waves\n\nA wavetable voice whose envelope sweeps the table's position while the note "
                "sounds, through a ladder filter, a dotted-eighth delay and a hall.\n\nPlay the keyboard. "
                "Macro 1 moves through the table, macro 2 sets the cutoff, macro 3 the delay.");

    b.connect (midi, "NOTE", wave, "PITCH");
    b.connect (midi, "GATE", amp, "GATE");
    b.connect (midi, "GATE", sweep, "GATE");
    b.connect (sweep, "ENV", wave, "POS");
    b.connect (wave, "OUT", filter, "L");
    b.connect (filter, "L", vca, "L");
    b.connect (amp, "ENV", vca, "CV");
    // Only L is cabled into the delay because the voice is mono so far. The delay's two outputs
    // then carry the stereo pair into the hall.
    b.connect (vca, "L", delay, "L");
    b.connectStereo (delay, hall);
    b.connectStereo (hall, out);

    // The wavetable is a field of the module and not a parameter, so it cannot be given to add()
    // or set(). The module is looked up by id and changed in place.
    b.module (wave).builtInWavetable = WavetableBank::glassVowels;
    b.addMacro ("Position", {{wave, "position"}});
    b.addMacro ("Cutoff", {{filter, "cutoff", 400, 8000}});
    b.addMacro ("Delay", {{delay, "mix", 0, 0.6f}});
    return b.finish();
}

// The two saws are tuned 15 steps of "fine" apart, at -8 and 7, and their slow beating gives the
// section sound. Both follow the same note.
DocumentState slowStrings()
{
    PatchBuilder b ("Slow Strings");
    b.patch().voices = 8;
    const auto midi = b.add (kinds::midiIn);
    const auto left = b.add (kinds::oscillator, {{"wave", 2}, {"fine", -8}});
    const auto right = b.add (kinds::oscillator, {{"wave", 2}, {"fine", 7}});
    const auto blend = b.add (kinds::mixer, {{"a", 0.5f}, {"b", 0.5f}});
    const auto filter = b.add (kinds::multimodeFilter, {{"cutoff", 1500}, {"resonance", 0.12f}, {"mode", 3}});
    b.newRow();
    // No gate is cabled to this LFO, so no cable restarts it with a note. Its small depth of 0.08
    // keeps the filter movement subtle.
    const auto drift = b.add (kinds::lfo, {{"rate", 0.18f}, {"depth", 0.08f}, {"wave", 1}});
    const auto amp =
        b.add (kinds::adsrEnvelope, {{"attack", 1.1f}, {"decay", 1.5f}, {"sustain", 0.8f}, {"release", 2.6f}});
    const auto vca = b.add (kinds::vca);
    const auto chorus = b.add (kinds::chorus, {{"mode", 2}, {"mix", 0.5f}});
    const auto hall = b.add (kinds::hallReverb, {{"decay", 7}, {"mix", 0.35f}});
    const auto out = b.add (kinds::audioOutput, {{"level", -8}});
    b.addNotes ("Slow Strings\n\nTwo detuned saws through a four-pole low-pass that drifts slowly, with a long "
                "swell, an ensemble chorus and a big hall.\n\nHold chords. Macro 1 opens the filter, macro 2 "
                "sets the swell, macro 3 the hall.");

    b.connect (midi, "NOTE", left, "PITCH");
    b.connect (midi, "NOTE", right, "PITCH");
    b.connect (midi, "GATE", amp, "GATE");
    b.connect (left, "OUT", blend, "A");
    b.connect (right, "OUT", blend, "B");
    b.connect (blend, "OUT", filter, "L");
    b.connect (drift, "MIX", filter, "FREQ");
    b.connect (filter, "L", vca, "L");
    b.connect (amp, "ENV", vca, "CV");
    b.connect (vca, "L", chorus, "L");
    b.connectStereo (chorus, hall);
    b.connectStereo (hall, out);

    b.addMacro ("Brightness", {{filter, "cutoff", 400, 6000}});
    // This macro changes the attack of the loudness envelope, from nearly immediate at 0.01 to a
    // swell of 4. The patch starts at 1.1.
    b.addMacro ("Swell", {{amp, "attack", 0.01f, 4}});
    b.addMacro ("Hall", {{hall, "mix", 0, 0.7f}});
    return b.finish();
}

// The voice count is left as the builder has it, unlike in the polyphonic presets here. "legato"
// on the MIDI module is what lets overlapping notes slide without a new attack.
DocumentState foldedLead()
{
    PatchBuilder b ("Folded Lead");
    const auto midi = b.add (kinds::midiIn, {{"legato", 1}});
    const auto source =
        b.add (kinds::complexOscillator,
               {{"timbre", 0.2f}, {"order", 0.35f}, {"modTune", 12}, {"index", 0.15f}, {"timbreDepth", 0.2f}});
    const auto filter =
        b.add (kinds::ironVcf,
               {{"cutoff", 2400}, {"resonance", 0.35f}, {"drive", 0.3f}, {"instability", 0.15f}, {"level", -4}});
    b.newRow();
    const auto amp =
        b.add (kinds::adsrEnvelope, {{"attack", 0.008f}, {"decay", 0.5f}, {"sustain", 0.75f}, {"release", 0.35f}});
    // The fold envelope falls to a sustain of 0.25, below the 0.75 of the loudness envelope, so a
    // held note keeps its level while its bright onset settles.
    const auto fold =
        b.add (kinds::adsrEnvelope,
               {{"attack", 0.02f}, {"decay", 0.8f}, {"sustain", 0.25f}, {"release", 0.4f}, {"level", 0.5f}});
    const auto vca = b.add (kinds::vca);
    const auto echo = b.add (kinds::bbdEcho,
                             {{"sync", 1}, {"division", division::dottedEighth}, {"feedback", 0.35f}, {"mix", 0.25f}});
    const auto out = b.add (kinds::audioOutput, {{"level", -1}});
    b.addNotes ("Folded Lead\n\nA mono lead: the complex oscillator's wavefolder opens with each note, "
                "through a driven two-pole filter and a dark bucket-brigade echo. Notes played legato slide "
                "into each other without a new attack.\n\nMacro 1 sets the fold, macro 2 the cutoff, macro 3 "
                "the echo.");

    b.connect (midi, "NOTE", source, "PITCH");
    b.connect (midi, "GATE", amp, "GATE");
    b.connect (midi, "GATE", fold, "GATE");
    b.connect (fold, "ENV", source, "FOLD");
    b.connect (source, "OUT", filter, "L");
    // This filter names its outputs by filter type, so the low-pass has to be asked for as "LP L".
    // connectStereo() looks for plain "L" and "R" and would throw on a missing socket name.
    b.connect (filter, "LP L", vca, "L");
    b.connect (amp, "ENV", vca, "CV");
    b.connect (vca, "L", echo, "L");
    b.connectStereo (echo, out);

    b.addMacro ("Fold", {{source, "timbre"}});
    b.addMacro ("Cutoff", {{filter, "cutoff", 300, 8000}});
    b.addMacro ("Echo", {{echo, "mix", 0, 0.6f}});
    return b.finish();
}

// Pitch and gate come from the MIDI module and the per-note expression from a second module.
// Sliding and pressing are cabled only to timbre, so notes still start and end by the gate alone.
DocumentState pressureVoice()
{
    PatchBuilder b ("Pressure Voice");
    b.patch().voices = 8;
    const auto midi = b.add (kinds::midiIn);
    // The two settings scale how strongly pressing and sliding act. With neither in use, the
    // filter's "cutoff" and the oscillator's "position" decide the sound.
    const auto expression = b.add (kinds::mpeControls, {{"press", 0.7f}, {"slide", 0.8f}});
    const auto wave = b.add (kinds::wavetableOscillator, {{"position", 0.2f}});
    const auto filter = b.add (kinds::multimodeFilter, {{"cutoff", 700}, {"resonance", 0.3f}, {"mode", 0}});
    b.newRow();
    const auto amp =
        b.add (kinds::adsrEnvelope, {{"attack", 0.05f}, {"decay", 0.6f}, {"sustain", 0.85f}, {"release", 0.9f}});
    const auto vca = b.add (kinds::vca);
    const auto hall = b.add (kinds::hallReverb, {{"decay", 5}, {"mix", 0.3f}});
    const auto out = b.add (kinds::audioOutput, {{"level", 0}});
    b.addNotes ("Pressure Voice\n\nAn MPE voice: every note has its own filter and wavetable. Turn on MPE in "
                "Settings and play an MPE controller: pressing into a note opens its filter, sliding it moves "
                "through the wavetable. Without MPE it plays as an ordinary pad.\n\nMacro 1 sets the cutoff, "
                "macro 2 the hall.");

    b.connect (midi, "NOTE", wave, "PITCH");
    b.connect (midi, "GATE", amp, "GATE");
    b.connect (expression, "SLIDE", wave, "POS");
    b.connect (expression, "PRESS", filter, "FREQ");
    b.connect (wave, "OUT", filter, "L");
    b.connect (filter, "L", vca, "L");
    b.connect (amp, "ENV", vca, "CV");
    b.connect (vca, "L", hall, "L");
    b.connectStereo (hall, out);

    b.module (wave).builtInWavetable = WavetableBank::vowelOrbit;
    // Moves the cutoff from which pressure opens the filter, so it sets the tone of an untouched
    // note as well as the starting point of a pressed one.
    b.addMacro ("Cutoff", {{filter, "cutoff", 200, 4000}});
    b.addMacro ("Hall", {{hall, "mix", 0, 0.7f}});
    return b.finish();
}

// The grain oscillator already produces stereo, so this voice runs in pairs from its source,
// unlike the ones that become stereo only in their effects.
DocumentState grainCloud()
{
    PatchBuilder b ("Grain Cloud");
    b.patch().voices = 4;
    const auto midi = b.add (kinds::midiIn);
    const auto grains =
        b.add (kinds::granularOscillator,
               {{"size", 90}, {"density", 40}, {"jitter", 0.5f}, {"scatter", 0.3f}, {"spread", 0.8f}, {"level", 0.5f}});
    // A random source with a high "glide" gives a smooth wandering curve. It steers the position
    // from which grains are taken and leaves the pitch alone.
    const auto wander = b.add (kinds::random, {{"rate", 0.4f}, {"glide", 0.9f}, {"amount", 0.35f}, {"motion", 1}});
    b.newRow();
    const auto amp =
        b.add (kinds::adsrEnvelope, {{"attack", 0.6f}, {"decay", 1}, {"sustain", 0.8f}, {"release", 2.5f}});
    const auto vca = b.add (kinds::vca);
    const auto space = b.add (kinds::diffuser, {{"size", 0.8f}, {"decay", 6}, {"mix", 0.45f}});
    const auto out = b.add (kinds::audioOutput, {{"level", -6.5f}});
    b.addNotes ("Grain Cloud\n\nOverlapping grains of the built-in tone, their position wandering slowly, "
                "spread across the stereo field and into a diffuse space. Load a sample into the Granular "
                "Oscillator to play grains of your own sound.\n\nMacro 1 sets the grain size, macro 2 the "
                "density, macro 3 the space.");

    b.connect (midi, "NOTE", grains, "PITCH");
    // The gate goes to the grain oscillator as well as the envelope. The envelope's release of 2.5
    // shapes the fade through the VCA.
    b.connect (midi, "GATE", grains, "GATE");
    b.connect (midi, "GATE", amp, "GATE");
    b.connect (wander, "FLOW", grains, "POS");
    b.connectStereo (grains, vca);
    b.connect (amp, "ENV", vca, "CV");
    b.connectStereo (vca, space);
    b.connectStereo (space, out);

    b.addMacro ("Grain Size", {{grains, "size"}});
    b.addMacro ("Density", {{grains, "density"}});
    b.addMacro ("Space", {{space, "mix", 0, 0.8f}});
    return b.finish();
}
} // namespace

// The order of the rows is kept when the lists are joined and filtered. Two rows may share a
// category, as the two under "Keys" do, but their names must differ, since category and name
// together form the file path.
std::vector<FactoryPreset> instrumentPresets()
{
    const auto standalone = Edition::standalone;
    return {
        {standalone, {}, initPresetName, "init, starting point", initInstrument},
        {standalone, "Keys", "Velvet Keys", "keys, electric piano, chorus, polyphonic", velvetKeys},
        {standalone, "Keys", "Glass Waves", "keys, wavetable, delay, polyphonic", glassWaves},
        {standalone, "Pads", "Slow Strings", "pad, strings, detuned, chorus, hall", slowStrings},
        {standalone, "Leads", "Folded Lead", "lead, mono, legato, wavefolder, echo", foldedLead},
        {standalone, "MPE", "Pressure Voice", "MPE, expressive, wavetable, pressure, polyphonic", pressureVoice},
        {standalone, "Textures", "Grain Cloud", "texture, granular, ambient, stereo", grainCloud},
    };
}
} // namespace tessivane::factory
