// The reverb kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// The kind named first owns the suggestion and is also one end of it: the source when its output
// is heard, the destination when something drives it. Two sockets on each side make two cables
// matched by position, so the comb gets NOTE at PITCH and TRIG at PING. Sockets are given as label
// text, and one label can stand for different sockets at the two ends: a room reverb row joins the
// LFO's MIX output to the reverb's MIX input. Shared titles such as the snare one are repeated per
// kind, since each row has its own destination.
const HelpSuggestionRow suggestions[] = {
    {kinds::combResonator, "Play a plucked comb from MIDI", kinds::midiIn, "NOTE", "TRIG", kinds::combResonator,
     "PITCH", "PING"},
    {kinds::combResonator, "Listen through both speakers", kinds::combResonator, "WET L", "WET R", kinds::audioOutput,
     "L", "R"},
    {kinds::diffuser, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::diffuser, "L", nullptr},
    {kinds::diffuser, "Hold a reverb tail", kinds::gateButtons, "G1", nullptr, kinds::diffuser, "FREEZE", nullptr},
    {kinds::diffuser, "Listen through both speakers", kinds::diffuser, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::resonator, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::resonator, "L", nullptr},
    {kinds::resonator, "Change material brightness on each hit", kinds::snare, "ENV", nullptr, kinds::resonator,
     "BRIGHT", nullptr},
    {kinds::resonator, "Listen through both speakers", kinds::resonator, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::springReverb, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::springReverb, "L", nullptr},
    {kinds::springReverb, "Vary the spring damping", kinds::lfo, "MIX", nullptr, kinds::springReverb, "DAMP", nullptr},
    {kinds::springReverb, "Listen through both speakers", kinds::springReverb, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::roomReverb, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::roomReverb, "L", nullptr},
    {kinds::roomReverb, "Move a sound into the room", kinds::lfo, "MIX", nullptr, kinds::roomReverb, "MIX", nullptr},
    {kinds::roomReverb, "Listen through both speakers", kinds::roomReverb, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::hallReverb, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::hallReverb, "L", nullptr},
    {kinds::hallReverb, "Play reverse swells with a gate", kinds::gateButtons, "G1", nullptr, kinds::hallReverb, "REV",
     nullptr},
    {kinds::hallReverb, "Listen through both speakers", kinds::hallReverb, "L", "R", kinds::audioOutput, "L", "R"},
};
} // namespace

FamilyHelp reverbHelp() noexcept
{
    // Summaries and explanations are left empty, so this family supplies suggestions only.
    return {{}, suggestions, {}};
}
} // namespace tessivane
