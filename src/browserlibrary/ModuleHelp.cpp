/*
 * Answers what the help shows for a module kind by scanning constant tables: the ones each family
 * brings through familyHelp, and a shared table of explanations keyed by title. suggestions
 * collects the rows stored for the kind, swaps some of them for host-track connections in the
 * effect edition, sorts stereo pairs behind single cables and appends a whole-voice entry where
 * the kind allows one. Each row passes through makeSuggestion, which finds the explanation from
 * the title. No function here keeps state between calls, so they can be called in any order.
 */
#include "browserlibrary/ModuleHelp.h"

#include "browserlibrary/ModuleBrowserCatalogue.h"
#include "catalogue/DefinitionLookup.h"
#include "faces/HelpSuggestions.h"
#include "model/VoicePlan.h"

#include <algorithm>
#include <cstring>

namespace tessivane::ui
{
namespace
{
// The explanation of a suggestion's title wherever the kind's family gives none of its own.
struct TitledExplanation
{
    // The lookup key, compared byte for byte and case-sensitively with a suggestion's title. A
    // title reworded in a family's rows or further down in this file has to be reworded here too,
    // or this explanation is no longer found for it.
    const char* title;
    // Held as UTF-8 bytes. explanationFor decodes them with juce::String::fromUTF8, because
    // juce::String's plain constructor from char text expects ASCII.
    const char* text;
};

// The compiler counts the rows, so one can be added anywhere. The search runs from the top and
// stops at the first equal title, so a repeated title would hide the later row. Characters outside
// ASCII are spelled as hex escapes, and such an escape runs on over any hex digits that follow it:
// the letter s ends it, but a digit or a letter from a to f would be drawn in, and the literal
// would have to be split at that point.
const TitledExplanation explanations[] = {
    {"Add glide to keyboard pitch", "Set Up and Down to choose how quickly rising and falling notes slide."},
    {"Add room ambience to the track",
     "Feed both channels to Room Reverb and patch its stereo output to the rack output."},
    {"Add the envelope to B", "Turn B below zero to subtract the envelope."},
    {"Analyze broadband noise", "Sweep Frequency Tuning and vary Selectivity to hear the measurement band narrow."},
    {"Animate a filter cutoff",
     "Draw or type a value for each step. Positive values raise the cutoff and negative values lower it."},
    {"Animate pulse width", "Select Square and raise PWM to hear the pulse change shape."},
    {"Animate the folds", "A slow wave changes the folding amount and the harmonics it adds."},
    {"Band-limit noise", "Feed noise through the high-pass and low-pass sections, then bring their cutoffs closer."},
    {"Bend the pitch", "A small modulation amount gives a gentle bend. Increase it for a wider interval."},
    {"Bend the repeats", "A slow, shallow time sweep gives the repeats a pitch wobble."},
    {"Brighten each note", "Lower the filter cutoff to hear the envelope open it with each attack."},
    {"Bring the chorus in and out", "Keep the LFO slow to blend the modulated sound with the dry tone."},
    {"Build a playable voice", "MIDI notes set pitch and gate the ADSR. The envelope shapes the oscillator through a "
                               "VCA connected to both output channels."},
    {"Carve a band out of noise", "Select Band Pass on the filter and sweep Cutoff to move the band."},
    {"Centre the bass in the final mix",
     "Connect both mixer outputs and set Mono Below to the frequency where the stereo image should begin to narrow."},
    {"Change material brightness on each hit", "The drum envelope sweeps brightness as the strike decays."},
    {"Clock the random steps", "Each incoming clock picks the next value."},
    {"Clock the sampler", "The value stays fixed between clock edges in Sample mode."},
    {"Compare two modulation signals", "Feed the positive and negative halves of an LFO to A and B."},
    {"Compare two wave shapes", "View sine and saw from the same oscillator on the first two traces."},
    {"Control the return level", "Patch an envelope here to shape how much delayed signal returns."},
    {"Crossfade two wave shapes", "Patch sine and saw to the first two corners, then drag the pad between them."},
    {"Draw a filter sweep", "Draw a contour and listen to it move the cutoff on each cycle."},
    {"Draw an X-Y figure", "Switch to X-Y and vary the tuning of a second oscillator to change the figure."},
    {"Drive the clipper with a burst", "Use the contour to vary the drive as each triggered burst decays."},
    {"Drive the clipper with an envelope", "Trigger the ADSR to vary the amount of clipping across a note."},
    {"Drive the filter with a saw", "Use the driven input and sweep the cutoff to hear the harmonics fall away."},
    {"Echo a clap", "Tap the clap pad and set Feedback to choose how long the repeats last."},
    {"Feed Audio Output",
     "Set Audio Output to unity gain to preserve the ceiling. In Tessivane FX, set its Mix to 100%."},
    {"Feed the Limiter", "Connect both Bass Mono outputs so the limiter can catch peaks after the stereo processing."},
    {"Filter a keyboard range",
     "Patch pitch and gate together. Choose Filter and set the range of keys that should pass."},
    {"Filter an oscillator", "Choose Low Pass and lower Cutoff to darken the tone."},
    {"Find a band in noise", "Sweep the analyzer tuning to pick out a narrow frequency band."},
    {"Fit a sequence to a scale", "Choose Note input, then set Root and Scale."},
    {"Fold a modulation wave upward", "Choose Full Wave to turn both halves of a bipolar LFO positive."},
    {"Follow the sidechain level",
     "Route audio to the host sidechain. Attack and Release set how quickly the follower responds."},
    {"Gate an envelope when A exceeds B", "The comparator holds the gate high while A is above B."},
    {"Give a tone a plucked shape", "Use a short attack and raise Decay for a longer tail."},
    {"Glide the filter at random", "Flow smooths the transitions between random values."},
    {"Hard-sync two oscillators",
     "Change this oscillator\xe2\x80\x99s tuning while the incoming waveform resets its phase."},
    {"Hold a reverb tail", "Hold the first gate button while a tail is sounding to freeze it."},
    {"Hold an envelope open", "Set button one to Momentary. Hold it for sustain and release it for the tail."},
    {"Hold the captured audio", "Let audio play through the module, then hold the gate button to freeze the buffer. "
                                "Move Lookback and Tune to reshape the grains."},
    {"Inspect the generator waveform", "Adjust the scope\xe2\x80\x99s sweep to see a few cycles of the signal."},
    {"Limit the final mix",
     "Connect both mixer outputs. Raise Input until the gain-reduction trace responds to the loudest hits."},
    {"Listen through both speakers", "Connect the signal to both channels of Audio Output."},
    {"Listen to the amplified voice", "Send both sides of the VCA to the rack output."},
    {"Listen to the sine wave", "Move the cable from SIN to SAW to hear the extra harmonics."},
    {"Measure a sine against itself",
     "Feed the same sine to the signal and reference inputs for a steady phase relationship."},
    {"Mix a stereo source", "Bring both outputs of the granular oscillator into strip A."},
    {"Mix an oscillator", "Set the level of strip A to balance it against the other sources."},
    {"Modulate the principal oscillator\xe2\x80\x99s phase",
     "Listen to SIN, then try OUT to hear the result through the wavefolder."},
    {"Modulate the wavetable oscillator\xe2\x80\x99s phase",
     "Change the modulator\xe2\x80\x99s tuning to hear different sidebands as you scan Position."},
    {"Move a sound into the room", "Use a slow, shallow wave to vary the reverb mix."},
    {"Move across the pad", "Modulate X while setting Y by hand."},
    {"Move the echo taps", "Turn sync off and lower LFO Amount for a gentle change in tap spacing."},
    {"Open a filter with loudness", "Louder input opens the cutoff. Release sets how slowly it closes."},
    {"Open the filter with pressure", "Lower the filter cutoff, then press harder on a held note to brighten it."},
    {"Open the ladder with an envelope", "Lower Cutoff and trigger the ADSR to hear the attack brighten the sound."},
    {"Pan strip A", "A slow wave moves the channel across the stereo image."},
    {"Pan the output", "Lower LFO Amount for a gentle movement between speakers."},
    {"Pass the track through in stereo", "Patch both incoming channels to the rack output."},
    {"Ping the filter", "Raise resonance and send sequencer gates to excite the filter."},
    {"Play a Euclidean rhythm", "Start the sequencer and vary Hits and Offset to change the rhythm."},
    {"Play a drum at each impact", "Flick the puck and listen for a kick when it hits a wall."},
    {"Play a kick from pad one", "The first pad triggers the kick independently of the other pads."},
    {"Play a plucked comb from MIDI", "Each key sets the comb pitch and sends a short excitation pulse."},
    {"Play a sample from the keyboard", "Load a sample. Each note starts playback at its own pitch."},
    {"Play a slower kick", "Use the quarter-rate division to trigger a kick every fourth pulse."},
    {"Play hits with keyboard velocity", "Each note triggers a hit. Play harder to accent it."},
    {"Play reverse swells with a gate", "Keep Direction on Forward and hold the gate to reverse the wet tail. Increase "
                                        "Reverse Time for longer swells. Use 100% Mix on a send."},
    {"Play the pattern on an oscillator", "Each note sets the pitch. Use the gate to articulate individual steps."},
    {"Play the pin rhythm through a spring", "Enable pins on lane A and listen to the spring ring after each pulse."},
    {"Play the quantized notes", "The oscillator follows the selected scale."},
    {"Play the sliding pitch", "Send the smoothed notes to the oscillator."},
    {"Play the transposed pitch", "Send the shifted notes to the oscillator."},
    {"Pulse the resonance",
     "Set Resonance near the middle and adjust the LFO Amount to hear the emphasis rise and fall."},
    {"Push the cassette transport",
     "Use Worn and raise Wobble for deep pitch drift and dropouts. A slow LFO varies how hard the transport wobbles."},
    {"Recall a snapshot from a gate button", "Save a snapshot in slot 1. Press the first Gate Button to recall it."},
    {"Reshape an LFO",
     "Choose Bipolar for a signal that swings above and below zero. Try S-Curve and watch the live dot."},
    {"Restart the drawing on a note", "Each keyboard trigger restarts the waveform after its Delay."},
    {"Restart the wave on a note", "Each keyboard trigger returns the wave to its starting point."},
    {"Run a step sequencer", "Each output pulse advances one step. Adjust Rate or enable sync."},
    {"Sample noise", "Capture a new noise value at each rising clock edge."},
    {"Scale an LFO", "Select Multiply and adjust Constant B to set the modulation depth."},
    {"Scan the filter spectrum", "Sweep Position to move between the harmonic shapes of the table."},
    {"Scan the harmonics of a saw", "Run a sweep and watch the analyzer respond as its band crosses each harmonic."},
    {"Scan the wavetable", "A slow LFO moves through the frames of the selected table."},
    {"Scatter closed hi-hats", "Activity changes the density of the ticks that trigger the hats."},
    {"See an envelope", "Trigger the ADSR to trace the attack, decay, sustain and release."},
    {"See the modulation wave", "Set the visualizer to Scope and adjust Rate and Amount."},
    {"See the rectified wave", "Compare the output trace with the original modulation."},
    {"See what each band changes", "Feed in noise and drag a band handle to compare the input and output spectra. Use "
                                   "Q to adjust how wide the band is, or switch to Sliders to hide the graph."},
    {"Send a kick to a separate DAW channel",
     "Enable output 2 in the host. Its left input feeds both sides for a mono source."},
    {"Send a step sequence as MIDI",
     "Pitch chooses the note and gate sets its duration. Select the receiving MIDI port or track."},
    {"Send a stereo mix to Main", "Keep the mixer\xe2\x80\x99s left and right channels on the main bus."},
    {"Send notes and gates as MIDI", "Send pitch and gate together. Select a MIDI destination to hear the notes."},
    {"Send the tone to the amplifier", "A mono tone on the left input feeds both sides of the amplifier."},
    {"Sequence a hosted instrument", "Load an instrument. The sequencer supplies its note pitch and gate."},
    {"Sequence your snapshots",
     "Patch POS to SELECT. Set Steps to the number of saved snapshots and clock the Sequential Switch."},
    {"Set the LFO depth on A", "Use A to scale the wave or turn it below zero to invert it."},
    {"Set the pace with an external clock", "Each pulse from Clock Utilities advances one step."},
    {"Shape each step with an envelope",
     "Feed the pattern\xe2\x80\x99s gates to the ADSR. Connect the envelope to a VCA for rests and releases."},
    {"Shape strip A with an envelope", "Trigger the ADSR to move the channel level."},
    {"Shape the filtered tone\xe2\x80\x99s volume",
     "Use the amplifier\xe2\x80\x99s Gain to set the level after filtering."},
    {"Shape the low-pass level",
     "Trigger the ADSR to articulate the low-pass output with the filter\xe2\x80\x99s own VCA."},
    {"Shape the spectrum",
     "Drag a numbered handle sideways for frequency and up or down for gain. Use the Q knob to set the band's width."},
    {"Shape the volume of each note", "Raise Attack for a gradual fade-in or Release for a longer tail."},
    {"Shape volume with strike", "Play harder for a louder attack. The Strike knob sets the maximum level."},
    {"Start the envelope with a key", "Hold a key to sustain the envelope. Release it to start the fade."},
    {"Steer the puck by tilting your device", "Set Tilt to Device and tip your iPhone or iPad to push the puck."},
    {"Step between bit depths", "Clock the Random module for rhythmic changes in quantization."},
    {"Step the cutoff", "Send the held values to a filter for a stepped sweep."},
    {"Sum two wave shapes", "Combine sine and saw from the same oscillator at unity gain."},
    {"Sweep a band", "Raise Band 1 Gain to hear the sweep. Each band has its own Frequency, Gain and Q inputs."},
    {"Sweep a filter as the puck moves", "The puck\xe2\x80\x99s horizontal position moves the cutoff."},
    {"Sweep from dark to bright",
     "Patch a slow bipolar LFO to TILT. Move Cutoff to choose where the lows and highs trade places."},
    {"Sweep the echoes from left to right",
     "Center Pan and send a slow bipolar LFO to PAN. Lower the LFO Amount for a narrower sweep."},
    {"Sweep the filter", "Turn Rate down for a slower sweep. Amount sets how far the cutoff moves."},
    {"Sweep the four peaks", "Modulate the filter frequency while keeping the peak spacing fixed."},
    {"Sweep the frequency shift", "Start with low LFO Amount for a narrow sweep in hertz."},
    {"Sweep the wavefolder", "Reduce the LFO amount for a subtle change in harmonics."},
    {"Sweep with both contours", "Change the combination of A and B to reshape the filter movement."},
    {"Sweep with the combined signal", "Use Master to set the overall movement of the cutoff."},
    {"Switch between sine and saw", "Set Steps to two and patch a clock to alternate wave shapes."},
    {"Tap a snare hit", "Set button one to Trigger and tap it to play the snare."},
    {"Tilt to sweep the filter",
     "Choose Device on iPhone or iPad and tilt the screen. In Manual, turn X or map it with MIDI Learn."},
    {"Trace an oscillator", "Set Time / Div to show several cycles of the waveform."},
    {"Trace the detected level", "View the envelope as the analysis band moves."},
    {"Transpose the pattern from a keyboard", "Play C4 for the original pitch or G4 to shift up seven semitones. CV "
                                              "also works, with +1 raising the pattern an octave."},
    {"Transpose your keyboard", "Set the shift in semitones to move incoming notes up or down."},
    {"Trigger a burst with a key", "Raise Delay to hear the envelope start after the key press."},
    {"Trigger contour A", "Select Trigger for Mode A and play the keyboard."},
    {"Try it on a snare hit", "Tap the snare pad to hear how the processor responds to a short hit."},
    {"Try it on an oscillator", "Feed in a steady tone so changes to the sound are easy to hear."},
    {"Turn the device to pan", "Choose Device on iPhone or iPad and rotate it around its Z axis. In Manual, turn Gyro "
                               "Z or assign it to a macro."},
    {"Use a sine carrier", "Tune the Simple Oscillator to hear the sum and difference tones move."},
    {"Use the mod wheel for brightness", "Move the mod wheel while a tone is patched through the filter."},
    {"Use the reshaped modulation", "Draw a flat section to hold modulation steady over part of the input range."},
    {"Use the scaled modulation", "Patch the result to cutoff to hear the effect of the multiplier."},
    {"Vary the diffusion", "Patch a slow LFO to COEFF. Try two All-Pass Filters in series with different Time settings "
                           "to build up the reflections."},
    {"Vary the flange depth", "Use a slow wave to move between shallow and deep comb sweeps."},
    {"Vary the interval between repeats",
     "Modulate Shift to change the pitch interval on each trip through the delay."},
    {"Vary the phase sweep", "Modulate Depth to change how far the notches travel."},
    {"Vary the sample start", "Use stepped random values to pick different starting points inside the sample region."},
    {"Vary the spring damping", "Sweep Damping slowly to change the brightness of the tail."},
    {"Wander through a sample", "Load a sample and use a gliding random signal to move the grain position."},
    {"Watch the detector settle", "Increase Time Constant to smooth the detector trace."},
    {"Wobble the tape speed", "Turn sync off and use a slow, shallow wave to move delay time."},
    {"Process the track in stereo", "Bring both channels of the host track into the processor."},
};

// Has to stay the same text as the last row of the table above, because explanationFor finds that
// row by its title. suggestions gives this title to the rows it swaps for the host track, except
// on the audio output, which has a title of its own.
const char* const trackInStereoTitle = "Process the track in stereo";

// Compares the characters and not the pointers, since equal literals in different source files
// need not share an address. The match is exact, so a difference in case or spacing makes two
// names different.
bool sameText (const char* a, const char* b) noexcept
{
    // Two nulls are equal and a null never equals a text, so two connections without second
    // sockets match, while one with "R" there differs from one with none. This has to come before
    // strcmp, whose behaviour on a null pointer is undefined.
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp (a, b) == 0;
}

// Looks in two places, the more specific one first. A family's entry must match both kind and
// title, so the same title can read differently for two kinds, while the shared table asks for the
// title alone.
juce::String explanationFor (const char* title, Kind kind)
{
    // Goes through every family, not just the one whose rows hold the suggestion, and the first
    // match ends the search.
    for (const auto& family : familyHelp())
        for (const auto& entry : family.explanations)
            if (entry.kind == kind && sameText (entry.title, title))
                return juce::String::fromUTF8 (entry.text);
    // Reached only when no family explains this title for this kind. Kinds that share a title such
    // as "Try it on an oscillator" then all get the same sentence.
    for (const auto& entry : explanations)
        if (sameText (entry.title, title))
            return juce::String::fromUTF8 (entry.text);
    // A title without an entry gives an empty string and no error, so the suggestion still carries
    // its title and connection.
    return {};
}

// The title serves twice, as the text shown and as the key for the explanation, so a swapped row
// must pass its new title to get the text that fits it. The kind is the one whose help is being
// built, which can be at either end of the connection.
moduleHelp::Suggestion makeSuggestion (const char* title, Kind kind, HelpConnection connection)
{
    // The title and explanation become strings that the suggestion owns, while the connection
    // keeps bare pointers to its socket names. Those names must outlive the suggestion, as string
    // literals do.
    return {juce::String::fromUTF8 (title), explanationFor (title, kind), connection};
}

// In the effect edition the processors try the host track rather than a test tone or a drum hit,
// and the Audio Output passes the track through rather than a voice.
bool replacedByTrack (const HelpSuggestionRow& stored, Edition edition) noexcept
{
    // Outside the effect edition the stored rows stay as they are, whatever their titles.
    if (edition != Edition::effect)
        return false;
    // The audio output returns here for any title, so its voice row is the only one swapped and
    // the two titles below are not tried for it.
    if (stored.kind == kinds::audioOutput)
        return sameText (stored.title, "Listen to the amplified voice");
    // Rows are picked by exact title, so a similar one such as "Tap a snare hit" is kept. If
    // either title is reworded in the stored rows, it has to change here as well, or the effect
    // edition goes on offering the test tone or drum hit.
    return sameText (stored.title, "Try it on an oscillator") || sameText (stored.title, "Try it on a snare hit");
}
} // namespace

// Written out by hand because comparing the socket pointers would test addresses. Through
// sameText, a connection built here can equal one built elsewhere from its own literals.
bool HelpConnection::operator== (const HelpConnection& other) const noexcept
{
    // Direction and order count: L then R does not equal R then L. The flag counts too, so a plain
    // cable from NOTE to PITCH differs from the suggestion that builds a whole voice around the
    // same two sockets.
    return fromKind == other.fromKind && sameText (fromSocket, other.fromSocket) &&
           sameText (fromSocket2, other.fromSocket2) && toKind == other.toKind && sameText (toSocket, other.toSocket) &&
           sameText (toSocket2, other.toSocket2) && completeVoice == other.completeVoice;
}

namespace moduleHelp
{
juce::String title (Kind kind, PatchLabelStyle style)
{
    // Takes the name from the same function that the module search matches against, so for one
    // style the title shown here is also a title that can be searched for. The definition is used
    // without a check, so the kind must be one the lookup can resolve.
    return moduleTileTitle (findModuleDefinition (kind, 0, false), style);
}

juce::String summary (Kind kind)
{
    // The first entry for the kind wins, in family order, so a second entry for the same kind
    // would never be shown.
    for (const auto& family : familyHelp())
        for (const auto& entry : family.summaries)
            if (entry.kind == kind)
                return juce::String::fromUTF8 (entry.text);
    // Reached only when no family has a summary for the kind, so a newly added kind shows its
    // catalogue description until a summary is written for it.
    return findModuleDefinition (kind, 0, false).description;
}

// Works in three steps whose order matters: collect the stored rows, sort them, then append the
// whole-voice entry. Each call builds a new list, which is empty for a kind that has no stored
// rows and passes neither of the voice tests.
std::vector<Suggestion> suggestions (Kind kind, Edition edition)
{
    std::vector<Suggestion> list;
    for (const auto& family : familyHelp())
        for (const auto& stored : family.suggestions)
        {
            // All families are scanned, so the rows of one kind may be spread over several of
            // them. They are collected in family order, then in row order within a family.
            if (stored.kind != kind)
                continue;
            // The swap happens during collection, so the new row takes the old one's place and is
            // then sorted by its own sockets. A single cable can turn into a stereo pair this way
            // and end up behind the remaining single cables.
            if (replacedByTrack (stored, edition))
            {
                // The audio output carries the track out of the rack instead of processing it, so
                // it gets different wording. Both titles have a row in the shared table.
                const bool output = kind == kinds::audioOutput;
                // Wires L to L and R to R from the host's input, so a kind whose stored row is
                // swapped needs inputs with exactly these names. The last value is false because
                // this is a pair of cables and not a whole voice.
                list.push_back (makeSuggestion (output ? "Pass the track through in stereo" : trackInStereoTitle, kind,
                                                {kinds::audioInput, "L", "R", kind, "L", "R", false}));
                // Leaves out the stored row. Without this, the list would show both the test
                // source and the track that takes its place.
                continue;
            }
            // Copies the ends as stored, so the kind can be the source in one row and the target
            // in another. Stored rows always become plain cables; the whole-voice flag is set only
            // for the entries appended at the end.
            list.push_back (makeSuggestion (stored.title, kind,
                                            {stored.fromKind, stored.fromSocket, stored.fromSocket2, stored.toKind,
                                             stored.toSocket, stored.toSocket2, false}));
        }
    // Stereo or not is the only sort key, and one second socket at either end is enough to count
    // as stereo. The stable sort keeps table order within each group: stereo A, single B, stereo
    // C, single D come out as B, D, A, C. With std::sort the order inside a group would not be
    // guaranteed.
    std::stable_sort (list.begin(), list.end(),
                      [] (const Suggestion& a, const Suggestion& b)
                      { return !a.connection.isStereoPair() && b.connection.isStereoPair(); });

    // Appended after the sort because its second sockets are null: sorted with the rest, it would
    // land among the single cables, ahead of the stereo pairs. The tests are exclusive, so a kind
    // that passed both would get only the playable voice. An oscillator is the target here, fed
    // from the MIDI input's NOTE into its PITCH, while a note source is the origin and sends its
    // own NOTE to an oscillator's PITCH.
    if (isVoiceOscillatorKind (kind))
        list.push_back (makeSuggestion ("Build a playable voice", kind,
                                        {kinds::midiIn, "NOTE", nullptr, kind, "PITCH", nullptr, true}));
    else if (isVoiceNoteSourceKind (kind))
        list.push_back (makeSuggestion ("Build a sequenced voice", kind,
                                        {kind, "NOTE", nullptr, kinds::oscillator, "PITCH", nullptr, true}));
    return list;
}
} // namespace moduleHelp
} // namespace tessivane::ui
