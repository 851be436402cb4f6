// The performance kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// Only the Snapshot Switch has a summary here. The adjacent literals join into one string, so each
// piece but the last keeps its trailing space; without it two words would run together.
const HelpSummaryRow summaries[] = {
    {kinds::snapshotSwitch, "Save variations in the Snapshots sidebar. Click a snapshot button, send a rising gate to "
                            "its numbered TRIG input, or use 0 to 1 CV at SELECT to scan the saved snapshots. Set "
                            "Morph Time to glide between the saved parameter values."},
};
// The three pad kinds repeat the same two titles because a row serves one kind, so a change to one
// pad connection usually belongs in all three. Paired sockets match by position: NOTE goes to
// PITCH and GATE to GATE, as tilt's X goes to X FORCE and Y to Y FORCE. Swapping the names on one
// side alone would cross the cables. A null second output goes with a null second input and leaves
// a single connection.
const HelpSuggestionRow suggestions[] = {
    {kinds::pads, "Play a kick from pad one", kinds::pads, "T1", nullptr, kinds::kick, "TRIG", nullptr},
    {kinds::pads, "Send notes and gates as MIDI", kinds::pads, "NOTE", "GATE", kinds::midiOut, "PITCH", "GATE"},
    {kinds::pads4, "Play a kick from pad one", kinds::pads4, "T1", nullptr, kinds::kick, "TRIG", nullptr},
    {kinds::pads4, "Send notes and gates as MIDI", kinds::pads4, "NOTE", "GATE", kinds::midiOut, "PITCH", "GATE"},
    {kinds::pads8, "Play a kick from pad one", kinds::pads8, "T1", nullptr, kinds::kick, "TRIG", nullptr},
    {kinds::pads8, "Send notes and gates as MIDI", kinds::pads8, "NOTE", "GATE", kinds::midiOut, "PITCH", "GATE"},
    {kinds::gateButtons, "Hold an envelope open", kinds::gateButtons, "G1", nullptr, kinds::adsrEnvelope, "GATE",
     nullptr},
    {kinds::gateButtons, "Tap a snare hit", kinds::gateButtons, "G1", nullptr, kinds::snare, "TRIG", nullptr},
    {kinds::bouncePad, "Play a drum at each impact", kinds::bouncePad, "BOUNCE", nullptr, kinds::kick, "TRIG", nullptr},
    {kinds::bouncePad, "Sweep a filter as the puck moves", kinds::bouncePad, "X", nullptr, kinds::multimodeFilter,
     "FREQ", nullptr},
    {kinds::bouncePad, "Steer the puck by tilting your device", kinds::tilt, "X", "Y", kinds::bouncePad, "X FORCE",
     "Y FORCE"},
    {kinds::snapshotSwitch, "Sequence your snapshots", kinds::sequentialSwitch, "POS", nullptr, kinds::snapshotSwitch,
     "SELECT", nullptr},
    {kinds::snapshotSwitch, "Recall a snapshot from a gate button", kinds::gateButtons, "G1", nullptr,
     kinds::snapshotSwitch, "TRIG 1", nullptr},
};
} // namespace

FamilyHelp performanceHelp() noexcept
{
    // The empty third list means that no title above gets an explanation of this family's own.
    return {summaries, suggestions, {}};
}
} // namespace tessivane
