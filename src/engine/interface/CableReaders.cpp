#include "engine/interface/CableReaders.h"

#include "base/FiniteValues.h"
#include "dsp/RunScans.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessivane
{
namespace
{

// Larger control values would overflow 60 + 12 v.
constexpr float controlLimit = 2.1267647e37f;
constexpr int gateStates = (int)std::tuple_size_v<decltype (NodeRuntime::GateInput::high)>;

CableSample finiteLanes (CableSample sample) noexcept
{
    sample.value = finiteOrZero (sample.value);
    sample.second = finiteOrZero (sample.second);
    return sample;
}

CableSample bothLanes (float value) noexcept
{
    return {value, value, false};
}

float noteFromControl (double control) noexcept
{
    const auto limited = std::clamp (control, (double)-controlLimit, (double)controlLimit);
    return (float)(60.0 + 12.0 * limited);
}

// One source node as the record reads it: silence for a skipped voice, the delay ring when the cable
// is delayed and, on a feedback cable, plain values held to -1..1.
CableSample readSourceNode (const NodeList& nodes, const SourceRecord& record, int voice, CablePosition at) noexcept
{
    const int index = record.sourceFirstNode + voice;
    const auto& source = nodes[(std::size_t)index];
    if (record.skipInactive && source.voiceInactive)
        return {};

    CableSample sample;
    const auto* ring = record.delay > 0 ? source.outputDelay (record.sourcePort) : nullptr;
    if (ring != nullptr && ring->length() > 0)
    {
        // `delay` samples back: still in the lanes when it lies in this run, else in the ring, which
        // holds every sample up to the previous run's last.
        const auto length = (std::int64_t)ring->length();
        const auto delay = std::min<std::int64_t> (record.delay, length);
        if (delay <= at.sample)
        {
            sample = nodeOutputSample (source, record.sourcePort, at.sample - (int)delay);
        }
        else
        {
            auto position = ring->writePosition - (delay - at.sample);
            if (position < 0)
                position += length;
            sample = ring->samples[(std::size_t)position];
        }
    }
    else
    {
        sample = nodeOutputSample (source, record.sourcePort, sourcePosition (index, at));
    }

    if (record.feedback && !sample.flag)
    {
        sample.value = std::clamp (sample.value, -1.0f, 1.0f);
        sample.second = std::clamp (sample.second, -1.0f, 1.0f);
    }
    return sample;
}

// The hysteresis of one gate state: a new rise needs more than 0.1, a fall 0.05 or less.
bool followGate (NodeRuntime::GateInput* gate, int state, float value) noexcept
{
    if (gate == nullptr)
        return value > gateOnAbove;
    auto& high = gate->high[(std::size_t)std::clamp (state, 0, gateStates - 1)];
    high = high ? value > gateOffAtOrBelow : value > gateOnAbove;
    return high;
}

CableSample sumOfVoices (const NodeList& nodes, const SourceRecord& record, CablePosition at) noexcept
{
    const int voices = sourceVoiceCount (record);
    const auto& first = nodes[(std::size_t)record.sourceFirstNode];
    const bool fullRead = ((first.stereoCapableOutputs >> record.sourcePort) & 1u) != 0;

    if (record.delay == 0 && !fullRead)
    {
        // Plain mono audio: the common case of a polyphonic voice into a single-voice module.
        float total = 0.0f;
        for (int v = 0; v < voices; ++v)
        {
            const int index = record.sourceFirstNode + v;
            total += nodeOutputSample (nodes[(std::size_t)index], record.sourcePort, sourcePosition (index, at)).value;
        }
        return bothLanes (finiteOrZero (total));
    }

    CableSample sum;
    for (int v = 0; v < voices; ++v)
    {
        const auto sample = readSourceNode (nodes, record, v, at);
        sum.value += sample.value;
        sum.second += sample.second;
        sum.flag = sum.flag || sample.flag;
    }
    return finiteLanes (sum);
}

CableSample loudestVoice (const NodeList& nodes, const SourceRecord& record, CablePosition at) noexcept
{
    CableSample kept;
    for (int v = 0; v < sourceVoiceCount (record); ++v)
    {
        const auto sample = readSourceNode (nodes, record, v, at);
        if (sample.value > kept.value)
            kept = sample;
    }
    return kept;
}

// Lane-wise sum of several samples with their flags combined, or the highest lane 0 of several gates.
template <typename ReadOne>
CableSample combineSources (const InputBinding& input, ReadOne&& readOne) noexcept
{
    if (input.sources.front().gateInput != nullptr)
    {
        float highest = -std::numeric_limits<float>::infinity();
        for (const auto& record : input.sources)
            highest = std::max (highest, readOne (record).value);
        return bothLanes (finiteOrZero (highest));
    }

    CableSample sum;
    for (const auto& record : input.sources)
    {
        const auto sample = readOne (record);
        sum.value += sample.value;
        sum.second += sample.second;
        sum.flag = sum.flag || sample.flag;
    }
    return finiteLanes (sum);
}

float directSum (const InputBinding& input, int position) noexcept
{
    if (input.count == 1)
        return input.value[position];
    float total = 0.0f;
    for (std::int32_t i = 0; i < input.count; ++i)
        total += input.values[i][position];
    return finiteOrZero (total);
}

// Each cable read at the voice, limited to the voices its source has.
CableSample readAtVoice (const NodeList& nodes, const SourceRecord& record, int voice, CablePosition at) noexcept
{
    if (!isResolved (nodes, record))
        return {};
    return readSourceNode (nodes, record, std::clamp (voice, 0, sourceVoiceCount (record) - 1), at);
}
} // namespace

CableSample readCableSource (const NodeList& nodes, int voice, const SourceRecord& record, CablePosition at) noexcept
{
    if (!isResolved (nodes, record))
        return {};

    switch (record.readMode)
    {
        case ReadMode::singleVoice:
            return readSourceNode (nodes, record, std::clamp (record.sourceVoice, 0, sourceVoiceCount (record) - 1),
                                   at);
        case ReadMode::combineControl:
            return readSourceNode (nodes, record, std::clamp (voice, 0, sourceVoiceCount (record) - 1), at);
        case ReadMode::combineAudio:
            return sumOfVoices (nodes, record, at);
        case ReadMode::combineEvent:
            return loudestVoice (nodes, record, at);
        case ReadMode::gateVoice:
        {
            const int source = std::clamp (record.sourceVoice, 0, sourceVoiceCount (record) - 1);
            const float value = readSourceNode (nodes, record, source, at).value;
            return bothLanes (followGate (record.gateInput.get(), record.sourceVoice, value) ? 1.0f : 0.0f);
        }
        case ReadMode::gateAllVoices:
        {
            bool any = false;
            for (int v = 0; v < sourceVoiceCount (record); ++v)
                any = followGate (record.gateInput.get(), v, readSourceNode (nodes, record, v, at).value) || any;
            return bothLanes (any ? 1.0f : 0.0f);
        }
    }
    return {};
}

namespace
{
// The whole sample of an input, flag included; (default, default) when unpatched.
CableSample readWholeInput (const NodeList& nodes, int voice, const InputBinding& input, float defaultValue,
                            CablePosition at) noexcept
{
    if (input.count > 0)
        return bothLanes (directSum (input, at.sample));
    if (input.sources.empty())
        return bothLanes (defaultValue);
    if (input.sources.size() == 1)
        return readCableSource (nodes, voice, input.sources.front(), at);
    // Several gates give their highest value in both lanes; other cables their lane-wise sum.
    return combineSources (input,
                           [&] (const SourceRecord& record) { return readCableSource (nodes, voice, record, at); });
}
} // namespace

float readCabledInput (const NodeList& nodes, int voice, const InputBinding& input, float defaultValue,
                       CablePosition at) noexcept
{
    return readWholeInput (nodes, voice, input, defaultValue, at).second;
}

CableSample readControlInput (const NodeList& nodes, const ModuleNode& node, int inputIndex, int voice,
                              float defaultValue, CablePosition at) noexcept
{
    if (inputIndex < 0 || inputIndex >= node.inputCount)
        return bothLanes (defaultValue);
    return readWholeInput (nodes, voice, node.input (inputIndex), defaultValue, at);
}

CableSample readGateInput (const NodeList& nodes, int voice, const InputBinding& input, CablePosition at) noexcept
{
    if (input.sources.empty())
        return {};
    return combineSources (input,
                           [&] (const SourceRecord& record)
                           {
                               const auto sample = readAtVoice (nodes, record, voice, at);
                               if (record.gateInput == nullptr)
                                   return sample;
                               const int state = std::clamp (voice, 0, sourceVoiceCount (record) - 1);
                               return bothLanes (followGate (record.gateInput.get(), state, sample.value) ? 1.0f
                                                                                                          : 0.0f);
                           });
}

float readNoteInput (const NodeList& nodes, int voice, const InputBinding& input, CablePosition at) noexcept
{
    if (input.sources.empty())
        return 60.0f;

    if (input.sources.size() == 1)
    {
        const auto sample = readAtVoice (nodes, input.sources.front(), voice, at);
        return sample.flag ? sample.value : noteFromControl (sample.value);
    }

    double notes = 0.0;
    double controls = 0.0;
    bool sawNote = false;
    for (const auto& record : input.sources)
    {
        const auto sample = readAtVoice (nodes, record, voice, at);
        if (sample.flag)
        {
            notes += sample.value;
            sawNote = true;
        }
        else
        {
            controls += sample.value;
        }
    }
    if (!sawNote)
        return noteFromControl (controls);
    const double limit = std::numeric_limits<float>::max();
    return (float)std::clamp (notes + 12.0 * controls, -limit, limit);
}

RunInput::RunInput (const NodeList& nodeList, const InputBinding& binding, int readerVoice, float defaultValue,
                    CablePosition at) noexcept
    : fixed (defaultValue)
    , nodes (&nodeList)
    , input (&binding)
    , voice (readerVoice)
    , run (at)
{
    if (binding.count == 1)
    {
        way = Way::direct;
        direct = binding.value;
    }
    else if (binding.count > 1)
        way = Way::general;
    else if (binding.sources.empty())
        way = Way::constant;
    else
        way = Way::general;

    // One cable from one voice of its source: the voice is chosen here, once, and without a delay or
    // a feedback hold the cable reads the source node's lanes directly.
    if (way == Way::general && binding.sources.size() == 1 && isResolved (nodeList, binding.sources.front()))
    {
        const auto& record = binding.sources.front();
        const int last = sourceVoiceCount (record) - 1;
        if (record.readMode == ReadMode::singleVoice || record.readMode == ReadMode::gateVoice)
        {
            way = Way::singleCable;
            sourceVoice = std::clamp (record.sourceVoice, 0, last);
        }
        else if (record.readMode == ReadMode::combineControl)
        {
            way = Way::singleCable;
            sourceVoice = std::clamp (readerVoice, 0, last);
        }
        if (way == Way::singleCable && record.delay == 0 && !record.feedback)
        {
            sourceIndex = record.sourceFirstNode + sourceVoice;
            source = &nodeList[(std::size_t)sourceIndex];
            takeLanes (record);
        }
    }
}

// A source rendered before the reader has its whole run in its lanes by now, and unless it changed
// what its output carries inside the run, one shape says how to read every position of it.
void RunInput::takeLanes (const SourceRecord& record) noexcept
{
    if (sourceIndex >= run.reader || source->shapeVaries || record.sourcePort >= source->outputCount ||
        (record.skipInactive && source->voiceInactive))
        return;
    const auto bit = std::uint64_t{1} << record.sourcePort;
    first = source->output (record.sourcePort);
    direct = first;
    if (record.readMode == ReadMode::gateVoice)
    {
        way = Way::gate;
        return;
    }
    way = Way::lanes;
    if ((source->stereoOutputs & bit) != 0)
    {
        direct = source->companion (record.sourcePort);
        pair = true;
    }
    else if ((source->currentNoteOutputs & bit) != 0)
    {
        secondScale = noteToControl; // as nodeOutputSample reads a note
        pair = true;
    }
}

float RunInput::gateAt (int position) const noexcept
{
    const auto& record = input->sources.front();
    return followGate (record.gateInput.get(), record.sourceVoice, direct[position]) ? 1.0f : 0.0f;
}

// The gate's hysteresis over the run with its state held in a register: the state is looked up once,
// and each sample is one compare against the threshold the previous sample chose. A run with no value
// inside the hysteresis band (off, on] reads the same whatever came before (each value alone says high
// or low), so it takes the plain threshold's loop, several values a step.
void RunInput::gateValues (int start, int count, float* out) const noexcept
{
    const auto& record = input->sources.front();
    auto* gate = record.gateInput.get();
    const float* values = direct + start;
    const auto threshold = [values, out, count]
    {
        for (int i = 0; i < count; ++i)
            out[i] = values[i] > gateOnAbove ? 1.0f : 0.0f;
    };
    if (gate == nullptr)
    {
        threshold();
        return;
    }
    auto& state = gate->high[(std::size_t)std::clamp (record.sourceVoice, 0, gateStates - 1)];
    int inBand = 0;
    for (int i = 0; i < count; ++i)
        inBand += (int)(values[i] > gateOffAtOrBelow) & (int)(values[i] <= gateOnAbove);
    if (inBand == 0)
    {
        threshold();
        if (count > 0)
            state = out[count - 1] != 0.0f;
        return;
    }
    bool high = state;
    for (int i = 0; i < count; ++i)
    {
        high = values[i] > (high ? gateOffAtOrBelow : gateOnAbove);
        out[i] = high ? 1.0f : 0.0f;
    }
    state = high;
}

bool RunInput::holdsOneSide (int start, int count, bool high) const noexcept
{
    if (way == Way::constant)
        return (fixed > 0.5f) == high;
    if (way == Way::direct || (way == Way::lanes && secondScale == 1.0f))
        return allOnOneSide (direct + start, count, 0.5f, high);
    if (way != Way::gate)
        return false;
    // A gate reads 1 or 0. Values all above the hysteresis band (or all at or below it) read high (or
    // low) whatever came before, and leave the gate there.
    const auto& record = input->sources.front();
    auto* gate = record.gateInput.get();
    const float* values = direct + start;
    if (!allOnOneSide (values, count, high ? gateOnAbove : gateOffAtOrBelow, high))
        return false;
    if (gate != nullptr && count > 0)
        gate->high[(std::size_t)std::clamp (record.sourceVoice, 0, gateStates - 1)] = high;
    return true;
}

// One cable that sums every voice of its source (an audio input of a one-voice module), as sumOfVoices
// reads it position by position: each voice's lane added in voice order, so each position's sum is
// the same to the bit. Only for voices rendered before the reader whose shape holds all run, read
// without a delay ring; false (nothing written) otherwise.
bool RunInput::sumVoices (int start, int count, float* out) const noexcept
{
    if (input->count != 0 || input->sources.size() != 1)
        return false;
    const auto& record = input->sources.front();
    if (record.readMode != ReadMode::combineAudio || !isResolved (*nodes, record))
        return false;
    const int voices = sourceVoiceCount (record);
    const int port = record.sourcePort;
    const auto& firstVoice = (*nodes)[(std::size_t)record.sourceFirstNode];
    const bool fullRead = ((firstVoice.stereoCapableOutputs >> port) & 1u) != 0;
    if (record.sourceFirstNode + voices > run.reader)
        return false;
    for (int v = 0; v < voices; ++v)
    {
        const auto& source = (*nodes)[(std::size_t) (record.sourceFirstNode + v)];
        if (port >= source.outputCount || source.shapeVaries ||
            (fullRead && record.delay > 0 && source.outputDelay (port) != nullptr))
            return false;
    }
    if (!fullRead && record.delay != 0)
        return false;

    std::fill_n (out, count, 0.0f);
    const auto bit = std::uint64_t{1} << port;
    for (int v = 0; v < voices; ++v)
    {
        const auto& source = (*nodes)[(std::size_t) (record.sourceFirstNode + v)];
        const float* left = source.output (port) + start;
        if (!fullRead)
        {
            // Plain mono audio: the left lanes, as they are.
            for (int i = 0; i < count; ++i)
                out[i] += left[i];
            continue;
        }
        if (record.skipInactive && source.voiceInactive)
        {
            for (int i = 0; i < count; ++i)
                out[i] += 0.0f;
            continue;
        }
        const bool pair = (source.stereoOutputs & bit) != 0;
        const bool note = !pair && (source.currentNoteOutputs & bit) != 0;
        const float* second = pair ? source.companion (port) + start : left;
        if (note)
            for (int i = 0; i < count; ++i)
                out[i] += left[i] * noteToControl; // as nodeOutputSample reads a note
        else if (record.feedback && !pair)
            for (int i = 0; i < count; ++i)
                out[i] += std::clamp (second[i], -1.0f, 1.0f);
        else
            for (int i = 0; i < count; ++i)
                out[i] += second[i];
    }
    for (int i = 0; i < count; ++i)
        out[i] = finiteOrZero (out[i]);
    return true;
}

void RunInput::values (int start, int count, float* out) const noexcept
{
    if (way == Way::constant)
    {
        std::fill_n (out, count, fixed);
        return;
    }
    if (way == Way::direct || (way == Way::lanes && secondScale == 1.0f))
    {
        std::copy_n (direct + start, count, out);
        return;
    }
    if (way == Way::lanes)
    {
        const float scale = secondScale;
        for (int i = 0; i < count; ++i)
            out[i] = direct[start + i] * scale;
        return;
    }
    if (way == Way::gate)
    {
        gateValues (start, count, out);
        return;
    }
    if (way == Way::general && sumVoices (start, count, out))
        return;
    if (way != Way::singleCable || source == nullptr || (input->sources.front().skipInactive && source->voiceInactive))
    {
        for (int i = 0; i < count; ++i)
            out[i] = (*this) (start + i);
        return;
    }
    const auto& record = input->sources.front();
    // One cable read straight from its source node's lanes, as sampleOfCable reads it.
    const bool gate = record.readMode == ReadMode::gateVoice;
    for (int i = 0; i < count; ++i)
    {
        const CablePosition at{start + i, run.reader, run.previousEnd};
        const auto sample = nodeOutputSample (*source, record.sourcePort, sourcePosition (sourceIndex, at));
        out[i] = gate ? (followGate (record.gateInput.get(), record.sourceVoice, sample.value) ? 1.0f : 0.0f)
                      : sample.second;
    }
}

CableSample RunInput::sampleOfCable (int position) const noexcept
{
    const CablePosition at{position, run.reader, run.previousEnd};
    if (way == Way::singleCable)
    {
        // As readCableSource reads the cable.
        const auto& record = input->sources.front();
        CableSample sample;
        if (source == nullptr)
            sample = readSourceNode (*nodes, record, sourceVoice, at);
        else if (!(record.skipInactive && source->voiceInactive))
            sample = nodeOutputSample (*source, record.sourcePort, sourcePosition (sourceIndex, at));
        if (record.readMode != ReadMode::gateVoice)
            return sample;
        return bothLanes (followGate (record.gateInput.get(), record.sourceVoice, sample.value) ? 1.0f : 0.0f);
    }
    return readWholeInput (*nodes, voice, *input, fixed, at);
}

float readPitchInput (const NodeList& nodes, const ModuleNode& node, int inputIndex, int voice,
                      CablePosition at) noexcept
{
    // An input the kind does not have reads as one without a cable: C4.
    const auto& input = node.input (inputIndex);
    if (input.count > 0)
        return noteFromControl (directSum (input, at.sample));
    if (input.sources.empty())
        return 60.0f;

    const auto& first = input.sources.front();
    if (input.sources.size() == 1 && first.sourceNode != nullptr && first.sourcePort >= 0 &&
        first.sourcePort < maxNodeOutputs)
    {
        const auto& source = *first.sourceNode;
        const int port = first.sourcePort;
        if (port >= source.outputCount)
            return noteFromControl (0.0);
        const int position = sourcePosition (source.firstNode + source.voiceIndex, at);
        const float value = source.output (port)[position];
        const bool isNote = ((outputShapeAt (source, position).notes >> port) & 1u) != 0;
        return isNote ? value : noteFromControl (value);
    }
    return readNoteInput (nodes, voice, input, at);
}

const float* readPitchRun (const NodeList& nodes, const ModuleNode& node, int inputIndex, int voice, CablePosition at,
                           int count, float* scratch) noexcept
{
    float* const out = scratch;
    const auto& input = node.input (inputIndex);
    const auto& sources = input.sources;
    if (input.count == 0 && sources.size() == 1 && sources.front().sourceNode != nullptr)
    {
        const auto& record = sources.front();
        const auto& source = *record.sourceNode;
        const int port = record.sourcePort;
        const int index = source.firstNode + source.voiceIndex;
        if (port >= 0 && port < source.outputCount && index < at.reader && !source.shapeVaries)
        {
            const float* lane = source.output (port) + at.sample;
            if (((source.currentNoteOutputs >> port) & 1u) != 0)
                return lane;
            for (int i = 0; i < count; ++i)
                out[i] = noteFromControl (lane[i]);
            return out;
        }
    }
    for (int i = 0; i < count; ++i)
        out[i] = readPitchInput (nodes, node, inputIndex, voice, {at.sample + i, at.reader, at.previousEnd});
    return out;
}
} // namespace tessivane
