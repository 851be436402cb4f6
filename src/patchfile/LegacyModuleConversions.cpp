#include "patchfile/LegacyModuleConversions.h"

#include "catalogue/Kinds.h"
#include "model/KindRoles.h"
#include "model/SocketLookup.h"
#include "patchfile/FileKinds.h"
#include "patchfile/XmlValues.h"

#include <array>
#include <cmath>
#include <optional>

namespace tessivane
{
namespace
{
using namespace filekinds;

constexpr float amplifierGainWhenAbsent = 0.8f;
constexpr float amplifierGainCap = 2.0f;
constexpr double frequencyShiftLimit = 5000.0;
constexpr int legatoPosition = 2;
constexpr int keyPriorityPosition = 3;

// The position of a parameter, by its id in the module's current definition. Nothing when the
// definition has no such parameter, which leaves a conversion nothing to change.
std::optional<size_t> parameterPosition (const Module& module, juce::StringRef id)
{
    const auto& parameters = definitionOf (module).parameters;
    for (size_t p = 0; p < parameters.size() && p < (size_t)maxParametersPerModule; ++p)
        if (parameters[p].id == id)
            return p;
    return std::nullopt;
}

float* parameter (Module& module, juce::StringRef id)
{
    const auto position = parameterPosition (module, id);
    return position.has_value() ? &module.parameters[*position] : nullptr;
}

void setParameter (Module& module, juce::StringRef id, float value)
{
    if (auto* stored = parameter (module, id))
        *stored = value;
}

// Halves go to the even neighbour; callers have checked that the value is finite and small.
int nearestInteger (double value)
{
    return (int)std::nearbyint (value);
}

bool isWithin (double value, double minimum, double maximum)
{
    return std::isfinite (value) && value >= minimum && value <= maximum;
}

bool hasAnyAttribute (const juce::XmlElement& element, std::initializer_list<const char*> names)
{
    for (const auto* name : names)
        if (element.hasAttribute (name))
            return true;
    return false;
}

// Gain and a separate boost in dB became one gain of up to 200 %.
juce::String convertAmplifierGain (const juce::XmlElement& element, Module& module, LegacyMarks& marks)
{
    if (element.hasAttribute ("gainUnit"))
        return {};
    auto* gain = parameter (module, "gain");
    if (gain == nullptr)
        return {};

    const auto boost = readNumber (element, "boost", 0.0);
    const float oldGain = element.hasAttribute ("gain") ? *gain : amplifierGainWhenAbsent;
    if (!isWithin (boost, 0.0, 12.0) || !isWithin (oldGain, 0.0, 1.0))
        return "Invalid legacy Amplifier gain.";

    const float factor = std::pow (10.0f, (float)boost / 20.0f);
    *gain = std::min (oldGain * factor, amplifierGainCap);
    marks.amplifierGainFactors[module.id] = factor;
    return {};
}

// The manual position was stored under "x" and "y" and so overwrote the module position; a position
// small enough to be a manual value is taken as one.
void convertTiltPosition (const juce::XmlElement& element, Module& module)
{
    if (hasAnyAttribute (element, {"manualX", "manualY"}))
        return;
    if (isWithin (module.x, -1.0, 1.0) && isWithin (module.y, -1.0, 1.0))
    {
        setParameter (module, "x", module.x);
        setParameter (module, "y", module.y);
    }
}

void convertWakeFilter (const juce::XmlElement& element, Module& module, LegacyMarks& marks)
{
    if (element.getStringAttribute ("type") != "eddy-filter")
        return;
    // Drive now runs from 1 to 5.
    if (auto* drive = parameter (module, "drive"); drive != nullptr && *drive >= 0.0f && *drive < 1.0f)
        *drive = 1.0f;
    marks.olderWakeFilters.insert (module.id);
}

void convertPitchShifterMode (const juce::XmlElement& element, Module& module, LegacyMarks& marks)
{
    if (!readBoolean (element, "threeModes", false))
        marks.pitchShiftersWithTwoModes.insert (module.id);
    if (!element.hasAttribute ("mode"))
        setParameter (module, "mode", 1.0f);
}

// The fine shift became part of the one shift value.
juce::String convertFrequencyShifter (const juce::XmlElement& element, Module& module, LegacyMarks& marks)
{
    if (!hasAnyAttribute (element, {"fine", "spread", "delay"}))
        return {};
    const auto fine = readNumber (element, "fine", 0.0);
    if (!isWithin (fine, -50.0, 50.0))
        return "Invalid legacy Frequency Shifter fine shift.";

    if (auto* shift = parameter (module, "shift"); shift != nullptr && std::abs (*shift) <= frequencyShiftLimit)
        *shift = (float)juce::jlimit (-frequencyShiftLimit, frequencyShiftLimit, (double)*shift + fine);
    marks.frequencyShifterFineShifts[module.id] = fine != 0.0;
    return {};
}

// The destination moves to the cables after the read (the cable pass).
juce::String convertAudioMultiOut (const juce::XmlElement& element, Module& module, LegacyMarks& marks)
{
    if (!hasAnyAttribute (element, {"destination", "fallback"}))
        return {};
    const auto destination = readNumber (element, "destination", 1.0);
    if (!isWithin (destination, 0.0, 8.0))
        return "Invalid legacy Audio Multi Out destination.";
    marks.audioMultiOutDestinations[module.id] = nearestInteger (destination);
    return {};
}

// Three styles became two: the first two merged (without chaos), the third moved down.
void convertGeigerStyles (const juce::XmlElement& element, Module& module, LegacyMarks& marks)
{
    if (readBoolean (element, "twoStyles", false))
        return;
    if (auto* style = parameter (module, "style"))
    {
        if (*style == 1.0f)
        {
            *style = 0.0f;
            setParameter (module, "chaos", 0.0f);
        }
        else if (*style == 2.0f)
        {
            *style = 1.0f;
        }
    }
    marks.geigerCountersWithThreeStyles.insert (module.id);
}

// The dial was a multiplier of the decade that "range" chose; it is now the frequency itself.
juce::String convertTrioTuning (const juce::XmlElement& element, Module& module, LegacyMarks& marks)
{
    if (readBoolean (element, "octaveTuning", false))
    {
        if (!readBoolean (element, "subHzTuning", false))
            marks.olderTrioTunings.insert (module.id);
        return {};
    }

    const auto dial = readNumber (element, "dial", 44.0);
    const auto range = readNumber (element, "range", 1.0);
    if (!isWithin (dial, 10.0, 100.0) || !isWithin (range, 0.0, 3.0))
        return "Invalid legacy Trio tuning.";

    const auto octaves = juce::jlimit (0, 3, nearestInteger (range));
    setParameter (module, "range", (float)range);
    setParameter (module, "dial", (float)(dial * std::pow (10.0, range) / std::ldexp (1.0, octaves)));
    marks.olderTrioTunings.insert (module.id);
    return {};
}

// The older pulse palette had more entries; only its last two survive, as 5 and 6.
void convertPinSequencerPalette (const juce::XmlElement& element, Module& module)
{
    if (readInteger (element, "pulsePalette", 0) > 1)
        return;
    for (const auto* id : {"pulseA", "pulseB", "pulseC", "pulseD"})
    {
        auto* pulse = parameter (module, id);
        if (pulse == nullptr)
            continue;
        if (*pulse == 11.0f)
            *pulse = 5.0f;
        else if (*pulse == 12.0f)
            *pulse = 6.0f;
        else if (*pulse >= 5.0f)
            *pulse = 0.0f;
    }
}

void convertAnalyzerFunction (Module& module)
{
    if (auto* function = parameter (module, "function"); function != nullptr && *function == 2.0f)
        *function = 0.0f;
}

// A tempo in beats per minute became a rate in Hz with a free/sync switch and a host transport flag.
juce::String convertSequencerTempo (const juce::XmlElement& element, Module& module, LegacyMarks& marks)
{
    if (!element.hasAttribute ("rate"))
    {
        const auto tempo = (float)readNumber (element, "tempo", 120.0);
        if (!isWithin (tempo, 20.0, 300.0))
            return "Invalid legacy sequencer tempo.";
        setParameter (module, "rate", tempo / 15.0f);
        setParameter (module, "sync", 0.0f);
        if (module.kind == kinds::stepSequencer && !element.hasAttribute ("length"))
            setParameter (module, "length", 8.0f);
        marks.sequencersWithTempo.insert (module.id);
    }

    if (!element.hasAttribute ("host"))
        if (const auto* sync = parameter (module, "sync"))
            setParameter (module, "host", *sync > 0.5f ? 1.0f : 0.0f);
    return {};
}

void convertPitchShifterControls (const juce::XmlElement& element, Module& module, LegacyMarks& marks,
                                  juce::String& failure)
{
    // A controller on the mode followed the older two-mode convention in files that had two modes.
    if (const auto mode = parameterPosition (module, "mode"); mode.has_value() && module.cc[*mode] >= 0)
        module.binaryModeCC =
            marks.pitchShiftersWithTwoModes.count (module.id) != 0 || readBoolean (element, "binaryModeCC", false);

    if (element.hasAttribute ("formantMode"))
        return;
    const auto formants = readNumber (element, "formants", 0.0);
    if (!isWithin (formants, 0.0, 1.0))
    {
        failure = "Invalid legacy formant mode.";
        return;
    }
    if (const auto position = parameterPosition (module, "formantMode"))
    {
        module.parameters[*position] = formants > 0.5 ? 2.0f : 1.0f;
        module.locks[*position] = readBoolean (element, "lock_formants", false);
        module.cc[*position] = readInteger (element, "cc_formants", -1);
    }
    marks.pitchShiftersWithFormantSwitch.insert (module.id);
}

// One older MIDI In attribute into its current parameter, found by position. False when the older
// value cannot be converted.
bool convertMidiInArticulation (const juce::XmlElement& element, Module& module, const juce::String& olderName,
                                int position, std::set<int>& mark)
{
    const auto& parameters = definitionOf (module).parameters;
    if (!element.hasAttribute (olderName) || (size_t)position >= parameters.size() ||
        element.hasAttribute (parameters[(size_t)position].id))
        return true;

    const auto older = (float)readNumber (element, olderName, 0.0);
    if (!isWithin (older, 0.0, 3.0))
        return false;

    const auto p = (size_t)position;
    module.parameters[p] =
        position == legatoPosition ? (older < 1.5f ? 1.0f : 0.0f) : (float)(std::max (nearestInteger (older), 1) - 1);
    module.locks[p] = readBoolean (element, "lock_" + olderName, false);
    module.cc[p] = readInteger (element, "cc_" + olderName, -1);
    mark.insert (module.id);
    return true;
}

juce::String convertMidiIn (const juce::XmlElement& element, Module& module, LegacyMarks& marks)
{
    if (!convertMidiInArticulation (element, module, "retrigger", legatoPosition, marks.midiInsWithRetrigger) ||
        !convertMidiInArticulation (element, module, "priority", keyPriorityPosition, marks.midiInsWithPriority))
        return "Invalid legacy MIDI In articulation.";
    if (hasAnyAttribute (element, {"portamento", "glideTime"}))
        marks.midiInsWithOlderGlide.insert (module.id);
    return {};
}
} // namespace

juce::String convertAfterInputCount (const juce::XmlElement& element, Module& module, GraphReadContext& context)
{
    auto& marks = context.marks;
    if (isAdvancedMixerKind (module.kind) && element.hasAttribute ("inputs") && module.extraInputs + 2 >= 5 &&
        !element.hasAttribute ("master"))
        marks.advancedMixersWithOlderLayout.insert (module.id);
    // The standalone edition's Audio Output has no mix; the effect edition reads its default for it.
    if (module.kind == kinds::audioOutput && context.edition == Edition::effect && !element.hasAttribute ("mix"))
        marks.audioOutputsWithoutMix.insert (module.id);
    return {};
}

juce::String convertAfterParameters (const juce::XmlElement& element, Module& module, GraphReadContext& context)
{
    auto& marks = context.marks;
    // Each case converts one kind's own older stored form.
    switch (module.kind)
    {
        case kinds::vca:
            return convertAmplifierGain (element, module, marks);
        case kinds::tilt:
            convertTiltPosition (element, module);
            return {};
        case kinds::fourBandParametricEq:
            if (!element.hasAttribute ("frequency4"))
                marks.parametricEqsWithoutFrequency4.insert (module.id);
            else if (!element.hasAttribute ("bypass1"))
                marks.parametricEqsWithoutBypass1.insert (module.id);
            return {};
        case kinds::tiltwerk:
            if (element.hasAttribute ("mode") && !element.hasAttribute ("soft-clip"))
                marks.olderTiltwerks.insert (module.id);
            return {};
        case kinds::dropsVcf:
            convertWakeFilter (element, module, marks);
            return {};
        case kinds::pitchShifter:
            convertPitchShifterMode (element, module, marks);
            return {};
        case kinds::frequencyShifter:
            return convertFrequencyShifter (element, module, marks);
        case kinds::audioMultiOut:
            return convertAudioMultiOut (element, module, marks);
        case kinds::geigerCounter:
            convertGeigerStyles (element, module, marks);
            return {};
        case kinds::trioGenerator203:
            return convertTrioTuning (element, module, marks);
        case kinds::vuraradiz:
            convertPinSequencerPalette (element, module);
            return {};
        case kinds::analyzer2107:
            convertAnalyzerFunction (module);
            return {};
        case kinds::stepSequencer:
        case kinds::euclideanSequencer:
            return convertSequencerTempo (element, module, marks);
        default:
            return {};
    }
}

juce::String convertAfterCompanions (const juce::XmlElement& element, Module& module, GraphReadContext& context)
{
    if (module.kind == kinds::pitchShifter)
    {
        juce::String failure;
        convertPitchShifterControls (element, module, context.marks, failure);
        return failure;
    }
    if (module.kind == kinds::midiIn)
        return convertMidiIn (element, module, context.marks);
    return {};
}

juce::String convertAfterBypass (const juce::XmlElement& element, Module& module, GraphReadContext& context)
{
    // Only the Chorus had an off mode, from files before its three modes.
    if (module.kind != kinds::chorus || readBoolean (element, "threeModes", false))
        return {};

    // Modes were 0 (off), 1, 2 and 3; off became the bypass switch.
    const auto mode = readNumber (element, "mode", 1.0);
    if (!isWithin (mode, 0.0, 3.0))
        return "Invalid legacy Chorus mode.";
    const auto nearest = nearestInteger (mode);
    if (nearest == 0)
        module.bypassed = true;
    setParameter (module, "mode", (float)(std::max (nearest, 1) - 1));
    context.marks.chorusesWithTwoModes.insert (module.id);
    return {};
}

void convertAfterMinimised (const juce::XmlElement&, Module& module, GraphReadContext& context)
{
    // A minimised Visualizer showed only its graph; that is now a display option of its own.
    if (module.kind != kinds::visualizer || !module.minimized)
        return;
    context.marks.minimisedVisualizers.insert (module.id);
    module.visualizerGraphOnly = true;
    module.minimized = false;
}

void markBeforeAppend (const juce::XmlElement& element, const Module& module, GraphReadContext& context)
{
    if (module.kind == kinds::pads && element.hasAttribute ("velocity") && !element.hasAttribute ("outputs"))
        context.marks.olderPads.insert (module.id);
}
} // namespace tessivane
