#pragma once

#include "engine/CompiledGraph.h"

#include <vector>

// How a module's processor turns the cables into an input socket into a value for the current sample.
//
// Every output of a node holds a left lane (outputValues) and a right lane (companionValues). What
// they mean depends on the output's state in this sample: a stereo output carries (left, right), a
// note output carries the note number (its partner lane reads as note / 127), any other output a mono
// value read into both lanes. Stereo and note samples carry the flag of CableSample; the flag keeps a
// feedback cable from clamping them and tells a note input that lane 0 already is a note number.
//
// The voice argument is the reading node's own voice index for a voice of a polyphonic module, and the
// engine's focus voice for a single-voice module. No reader allocates, locks or returns a value that
// is not finite.
namespace tessivane
{
using NodeList = std::vector<GraphEngine::ModuleNode>;

// The sample of one node output as it stands now (or as a delay ring keeps it).
CableSample nodeOutputSample (const GraphEngine::ModuleNode& node, int port) noexcept;

// One cable, by its read mode; gate cables pass through their hysteresis (on above 0.1, off at or
// below 0.05) and return (1, 1) or (0, 0).
CableSample readCableSource (const NodeList& nodes, int voice, const GraphEngine::SourceRecord& record) noexcept;

// A plain value: the right lane of one cable (so a note reads as note / 127, a stereo pair as its
// right side), the sum of several, the highest of several gates, or `defaultValue` when unpatched.
float readInput (const NodeList& nodes, int voice, const GraphEngine::InputBinding& input, float defaultValue) noexcept;

// The whole sample of input `inputIndex` of `node`, flag included; (default, default) when unpatched.
CableSample readControlInput (const NodeList& nodes, const GraphEngine::ModuleNode& node, int inputIndex, int voice,
                              float defaultValue) noexcept;

// Every cable read at the voice (limited to the source's voices), gates through their hysteresis.
CableSample readGateInput (const NodeList& nodes, int voice, const GraphEngine::InputBinding& input) noexcept;

// A note number: notes pass unchanged, control values are volts per octave around C4 (60 + 12 v);
// 60 when unpatched.
float readNoteInput (const NodeList& nodes, int voice, const GraphEngine::InputBinding& input) noexcept;

// readNoteInput with the shortcuts for a single note source and for plain values.
float readPitchInput (const NodeList& nodes, const GraphEngine::ModuleNode& node, int inputIndex, int voice) noexcept;

// The voice argument a node passes to the readers.
inline int readerVoice (const GraphEngine::ModuleNode& node, int focusVoice) noexcept
{
    return node.voices > 1 ? node.voiceIndex : focusVoice;
}
} // namespace tessivane
