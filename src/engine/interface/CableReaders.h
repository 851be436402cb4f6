#pragma once

#include "base/FiniteValues.h"
#include "engine/interface/ModuleNode.h"
#include "engine/interface/OutputLanes.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include <vector>

// How a module's processor turns the cables into an input socket into a value for the current sample.
//
// Every output of a node holds a left lane (ModuleNode::output) and a right lane (companion), one value
// per run position, and the node's masks say what they carry at each position: a stereo output carries (left, right), a
// note output carries the note number (its partner lane reads as note / 127), any other output a mono
// value read into both lanes. Stereo and note samples carry the flag of CableSample; the flag keeps a
// feedback cable from clamping them and tells a note input that lane 0 already is a note number.
//
// The voice argument is the reading node's own voice index for a voice of a polyphonic module, and the
// engine's focus voice for a single-voice module. No reader allocates, locks or returns a value that
// is not finite: what a node's outputs hold is finite already (the pass guards what a node writes, see
// guardOutputs in WholeRunGuard.h, and the delay rings keep what it guarded), so a reader takes a value
// as it is and guards only what it works out itself, a sum that may overflow.
//
// The position argument says which sample a reader reads: a source earlier in the order than the
// reading node has already rendered the run position; a source at or after it has not, so it reads
// as it stood one sample before (the last position of the previous run at position 0), as a node that
// is processed later in the same sample would.
namespace tessivane
{
struct CablePosition
{
    int sample = 0;                               // run position being read
    int reader = std::numeric_limits<int>::max(); // index of the reading node
    int previousEnd = 0;                          // run position of the previous run's last sample
};

// A note output's partner lane as a plain value: the note number times this (1 / 127).
inline constexpr float noteToControl = 0.007874016f;

// The sample of one node output as it stands now (or as a delay ring keeps it).
inline CableSample nodeOutputSample (const ModuleNode& node, int port, int position = 0) noexcept
{
    if (port < 0 || port >= node.outputCount)
        return {};
    const auto bit = std::uint64_t{1} << port;
    const auto masks = outputShapeAt (node, position);
    const float left = node.output (port)[position];
    if ((masks.stereo & bit) != 0)
        return {left, node.companion (port)[position], true};
    if ((masks.notes & bit) != 0)
        return {left, left * noteToControl, true};
    return {left, left, false};
}

// A gate's hysteresis: it rises above gateOnAbove and falls at or below gateOffAtOrBelow.
inline constexpr float gateOnAbove = 0.1f;
inline constexpr float gateOffAtOrBelow = 0.05f;

// One cable, by its read mode; gate cables pass through their hysteresis (on above 0.1, off at or
// below 0.05) and return (1, 1) or (0, 0).
CableSample readCableSource (const NodeList& nodes, int voice, const SourceRecord& record,
                             CablePosition at = {}) noexcept;

// readInput for an input read cable by cable (its binding's count is 0 and it has a cable).
float readCabledInput (const NodeList& nodes, int voice, const InputBinding& input, float defaultValue,
                       CablePosition at) noexcept;

// A plain value: the right lane of one cable (so a note reads as note / 127, a stereo pair as its
// right side), the sum of several, the highest of several gates, or `defaultValue` when unpatched.
// The common cases (no cable, one plain source) are read here, without a call.
inline float readInput (const NodeList& nodes, int voice, const InputBinding& input, float defaultValue,
                        CablePosition at = {}) noexcept
{
    if (input.count == 1)
        return input.value[at.sample];
    if (input.count == 0 && input.sources.empty())
        return defaultValue;
    return readCabledInput (nodes, voice, input, defaultValue, at);
}

// The whole sample of input `inputIndex` of `node`, flag included; (default, default) when unpatched.
CableSample readControlInput (const NodeList& nodes, const ModuleNode& node, int inputIndex, int voice,
                              float defaultValue, CablePosition at = {}) noexcept;

// Every cable read at the voice (limited to the source's voices), gates through their hysteresis.
CableSample readGateInput (const NodeList& nodes, int voice, const InputBinding& input, CablePosition at = {}) noexcept;

// A note number: notes pass unchanged, control values are volts per octave around C4 (60 + 12 v);
// 60 when unpatched.
float readNoteInput (const NodeList& nodes, int voice, const InputBinding& input, CablePosition at = {}) noexcept;

// readNoteInput with the shortcuts for a single note source and for plain values.
float readPitchInput (const NodeList& nodes, const ModuleNode& node, int inputIndex, int voice,
                      CablePosition at = {}) noexcept;

// readPitchInput at run positions at.sample .. at.sample + count - 1: a single note or control source
// rendered before the reader, whose shape holds all run, is read as its lane, in place where it carries
// notes (the lane from at.sample on is returned); otherwise the values go into `scratch`, returned.
const float* readPitchRun (const NodeList& nodes, const ModuleNode& node, int inputIndex, int voice, CablePosition at,
                           int count, float* scratch) noexcept;

// The run position at which the reader at `at` sees the node `source` (an index in the node list).
inline int sourcePosition (int source, CablePosition at) noexcept
{
    if (source < at.reader)
        return at.sample;
    return at.sample > 0 ? at.sample - 1 : at.previousEnd;
}

// An input read over one run the way readInput reads it, with what stays the same over the run
// resolved once: an input without a cable reads as its default without touching the bindings, a single
// plain source through its one pointer, a single cable from one node without the checks that hold for
// the whole run.
class RunInput
{
public:
    RunInput (const NodeList& nodes, const InputBinding& input, int voice, float defaultValue,
              CablePosition at) noexcept;

    // The value at run position `position`, as readInput reads it.
    float operator() (int position) const noexcept
    {
        if (way == Way::constant)
            return fixed;
        if (way == Way::direct)
            return direct[position];
        if (way == Way::lanes)
            return direct[position] * secondScale;
        if (way == Way::gate)
            return gateAt (position);
        return sampleOfCable (position).second;
    }

    // The whole sample at run position `position`, flag included, as readControlInput reads it.
    CableSample sample (int position) const noexcept
    {
        if (way == Way::constant)
            return {fixed, fixed, false};
        if (way == Way::direct)
        {
            const float value = direct[position];
            return {value, value, false};
        }
        if (way == Way::lanes)
            return {first[position], direct[position] * secondScale, pair};
        if (way == Way::gate)
        {
            const float value = gateAt (position);
            return {value, value, false};
        }
        return sampleOfCable (position);
    }

    // The values at run positions start .. start + count - 1 into `out`, as operator() reads them, with
    // the way of reading chosen once for the run.
    void values (int start, int count, float* out) const noexcept;

    // The same values where a copy is not needed: the source's own lane from run position `start` on
    // where the input reads one lane as it is, else `scratch` filled by values().
    const float* valuesAt (int start, int count, float* scratch) const noexcept
    {
        if (way == Way::direct || (way == Way::lanes && secondScale == 1.0f))
            return direct + start;
        values (start, count, scratch);
        return scratch;
    }

    // Whether every value values() would read over the run lies above 0.5 (`high`) or at or below it,
    // told without reading them into an array where the way of reading allows (false otherwise, and
    // then nothing was read). Where it answers true the run counts as read: a gate's hysteresis
    // stands where values() leaves it.
    bool holdsOneSide (int start, int count, bool high) const noexcept;

    // Whether every position of the run reads the same value (the input has no cable), and that value.
    bool isConstant() const noexcept { return way == Way::constant; }
    float constantValue() const noexcept { return fixed; }

private:
    enum class Way
    {
        constant,
        direct,      // one plain source: `direct` is its values
        lanes,       // one cable from a source rendered before the reader, carrying one shape all run:
                     // `first` its left lane, `direct` the lane a plain read takes (times secondScale)
        gate,        // the same for a gate cable: `direct` is the left lane its hysteresis follows
        singleCable, // one cable from one voice, read sample by sample
        general
    };

    CableSample sampleOfCable (int position) const noexcept;
    float gateAt (int position) const noexcept;
    void gateValues (int start, int count, float* out) const noexcept;
    bool sumVoices (int start, int count, float* out) const noexcept;
    void takeLanes (const SourceRecord& record) noexcept;

    Way way = Way::constant;
    float fixed = 0.0f;
    const float* direct = nullptr;
    const float* first = nullptr;
    float secondScale = 1.0f; // 1 / 127 for a note read as a plain value
    bool pair = false;        // the cable carries stereo pairs or notes (their flag)
    const NodeList* nodes = nullptr;
    const InputBinding* input = nullptr;
    int voice = 0;
    int sourceVoice = 0;                // the source's voice a single cable reads
    const ModuleNode* source = nullptr; // that voice's node, when the cable reads its lanes as they are
    int sourceIndex = 0;                // its index in the node list
    CablePosition run;
};

// Whether input `input` of the node at `at.reader` reads one value at every position of the run, known
// without reading the run: it has no cable, or its one cable comes from a node rendered before the
// reader in this run that rested on a value in that output (ModuleNode::restedRun), read without a delay
// or a feedback hold. Then `value` is what RunInput (nodes, input, voice, defaultValue, at) reads at
// every position and `flagged` whether its samples carry the pair or note flag. A gate cable's
// hysteresis takes the value as reading the run would (its state moves as the run's read moves it).
// (StillInputs.cpp, for an input with a cable)
[[nodiscard]] bool readsStillCable (const NodeList& nodes, const InputBinding& input, int voice, CablePosition at,
                                    float& value, bool& flagged) noexcept;
[[nodiscard]] inline bool readsStillInput (const NodeList& nodes, const InputBinding& input, int voice,
                                           float defaultValue, CablePosition at, float& value, bool& flagged) noexcept
{
    if (input.count == 0 && input.sources.empty())
    {
        value = defaultValue;
        flagged = false;
        return true;
    }
    return readsStillCable (nodes, input, voice, at, value, flagged);
}

// Whether a cable's source names nodes of the list, and how many voices of it the cable reads.
inline bool isResolved (const NodeList& nodes, const SourceRecord& record) noexcept
{
    return record.sourceFirstNode >= 0 && record.sourcePort >= 0 && record.sourcePort < maxNodeOutputs &&
           (std::size_t)record.sourceFirstNode + (std::size_t)std::max (record.sourceVoices, 1) <= nodes.size();
}
inline int sourceVoiceCount (const SourceRecord& record) noexcept
{
    return std::clamp (record.sourceVoices, 1, (int)std::tuple_size_v<decltype (NodeRuntime::GateInput::high)>);
}

// The voice argument a node passes to the readers.
inline int readerVoice (const ModuleNode& node, int focusVoice) noexcept
{
    return node.voices > 1 ? node.voiceIndex : focusVoice;
}
} // namespace tessivane
