/*
 * Supplies the texts, numbers and small rectangles that control painters show. What differs by
 * kind comes from the text record of controlFaceOf, whose entries may be null; a null entry means
 * "no" for a question and the general behaviour for a text or a measured value. Stored parameters
 * are the fallback for live measurements, which count only after hasCurrentLiveRecord accepts the
 * record. The functions keep no state between calls, so they can be called in any order.
 */
#include "canvasgeometry/ControlText.h"
#include "catalogue/KindPositions.h"

#include "base/CompactNumber.h"
#include "base/Rounding.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/LiveModuleFacts.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/SyncParameters.h"
#include "faces/FaceControls.h"
#include "faces/instruments/InstrumentControls.h"
#include "model/ExternalModuleState.h"
#include "model/ModuleGeometry.h"
#include "model/SequenceTransport.h"
#include "model/SocketLookup.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
const ControlTextFace& textFaceOf (Kind kind) noexcept
{
    return controlFaceOf (kind).text;
}

bool asks (ControlQuestion question, int control) noexcept
{
    return question != nullptr && question (control);
}

// The null test comes before the read of `filled`, so callers may pass no record at all. Bypassing
// a module brings back its stored values even while the record is current.
bool hasCurrentLiveRecord (const Module& module, const LiveModuleFacts* live, bool liveDataCurrent)
{
    return liveDataCurrent && live != nullptr && live->filled && !module.bypassed;
}

} // namespace

int measuredControlCount (Kind kind)
{
    return textFaceOf (kind).measuredControls;
}

bool rangeFollowsRate (Kind kind, int control) noexcept
{
    return asks (textFaceOf (kind).rangeFollowsRate, control);
}

bool showsGeneratorFrequency (Kind kind, int control) noexcept
{
    return asks (textFaceOf (kind).showsGeneratorFrequency, control);
}

bool isGainControl (Kind kind, int control) noexcept
{
    return asks (textFaceOf (kind).gain, control);
}

Parameter parameterDefinitionFor (const Module& module, int index, double sampleRate)
{
    const auto& definition = definitionOf (module);
    if (index < 0 || index >= (int)definition.parameters.size())
        return {};
    // This is a copy, so the maximum set below belongs to this call and the shared definition
    // keeps its own.
    auto parameter = definition.parameters[(size_t)index];
    if (rangeFollowsRate (module.kind, index))
    {
        // At 48000 Hz the maximum becomes 96000. A rate that is not finite counts as 0 and ends at
        // the lower limit of 2; the upper limit, 2^24, is still exact in a float.
        const auto rate = std::isfinite (sampleRate) ? sampleRate : 0.0;
        parameter.maximum = (float)juce::jlimit (2.0, 16777216.0, std::floor (std::max (2.0 * rate, 1.0)));
    }
    return parameter;
}

juce::String formatControlValue (Kind kind, int index, float secondary, float value)
{
    if (isGainControl (kind, index))
        return formatGainText (value, secondary);
    // A kind's own text function may decline by returning an empty optional, and the value then
    // falls through to the parameter definition's formatting. Gains are settled before this, as
    // they alone need `secondary`.
    if (const auto own = textFaceOf (kind).valueText)
        if (auto text = own (index, value))
            return *text;
    return parameterDefinitionForKind (kind, index).formatValue (value);
}

juce::String formatControlValue (const Module& module, int index, float value)
{
    // The gainUnit entry is read for every kind, but only a gain control's text makes use of it.
    return formatControlValue (module.kind, index, module.parameters[positions::vca::parameter::gainUnit], value);
}

float displayedControlValue (const Module& module, int index, const LiveModuleFacts* live, bool liveDataCurrent)
{
    const auto stored = index >= 0 && index < (int)module.parameters.size() ? module.parameters[(size_t)index] : 0.0f;
    // The smaller of the two counts bounds the index, so a kind can neither read past the measured
    // array nor show a measurement on a control beyond its measured ones.
    if (!hasCurrentLiveRecord (module, live, liveDataCurrent) || index < 0 ||
        index >= std::min (measuredControlCount (module.kind), (int)live->measuredValues.size()))
        return stored;
    const auto measured = live->measuredValues[(size_t)index];
    if (!std::isfinite (measured) || measured <= 0.0f)
        return stored;
    // Some kinds convert the raw measurement into the control's own scale; without such a function
    // it is shown as it is.
    const auto own = textFaceOf (module.kind).measuredValue;
    return own != nullptr ? own (module, measured) : measured;
}

float displayedGeneratorFrequency (const Module& module, const LiveModuleFacts* live, bool liveDataCurrent,
                                   double sampleRate)
{
    if (hasCurrentLiveRecord (module, live, liveDataCurrent))
        if (const auto measured = live->measuredValues[0]; std::isfinite (measured) && measured > 0.0f)
            return measured;
    const auto setting = module.parameters[positions::generator_203::parameter::dial];
    const auto dial = std::isfinite (setting) ? setting : 0.0f;
    // Before an audio device runs the rate is unknown: the dial's own setting is shown, not a limit of 0.
    const auto rateKnown = std::isfinite (sampleRate) && sampleRate > 0.0;
    // At 44100 Hz the limit is 19845 Hz; at 48000 Hz, 0.45 times the rate is 21600, so 20000
    // applies. The limits hold only for the computed frequency, as a measured one has already been
    // returned.
    const auto limit = rateKnown ? std::min (0.45 * sampleRate, 20000.0) : 20000.0;
    const auto f = std::min ((double)dial * generatorRangeFactor (module), limit);
    return f < 0.1 ? 0.1f : (float)f;
}

juce::String captionForLabelStyle (const juce::String& caption, int labelStyle)
{
    return labelStyle == 1 && caption == "CV" ? juce::String ("Control") : caption;
}

juce::String filterModeText (float value)
{
    static const char* const modes[] = {"LP12", "BP12", "HP12", "LP24", "HP24", "BP24", "NT12", "NT24", "FMT1", "FMT2"};
    // Holding the value to +/-100 first keeps the rounding within int range; the second limit then
    // picks a valid entry. 3.6 rounds to 4 and reads "HP24", and a value that is not finite reads
    // "LP12".
    const auto v = std::isfinite (value) ? juce::jlimit (-100.0f, 100.0f, value) : 0.0f;
    return modes[juce::jlimit (0, 9, juce::roundToInt (v))];
}

juce::String noteNameWithCents (double hz)
{
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const auto f = std::isfinite (hz) ? std::max (hz, 0.001) : 0.001;
    // Notes are numbered with A4 = 69. 440 Hz gives 69, octave index 5 and pitch class 9, so "A4
    // +0c"; 430 Hz lies 39.8 cents lower and reads "A4 -40c".
    const auto m = 12.0 * std::log2 (f / 440.0) + 69.0;
    const auto n = (long long)roundedHalfEven (m);
    // Rounding down rather than towards zero keeps the pitch class in 0..11 for negative notes:
    // note -1 gives octave index -1 and class 11, shown as "B-2".
    const auto octave = (long long)std::floor ((double)n / 12.0);
    const auto pitchClass = (int)(n - 12 * octave);
    const auto cents = (long long)roundedHalfEven ((m - (double)n) * 100.0);
    juce::String text (names[pitchClass]);
    text << (octave <= 0 ? "-" + juce::String (1 - octave) : juce::String (octave - 1)) << " ";
    if (cents >= 0)
        text << "+";
    return text << juce::String (cents) << "c";
}

juce::String pinSequencerTimeDigits (float value)
{
    // The limit keeps the conversion to a 64-bit integer in range. 250 shows as "00250", and a
    // longer number keeps its first five characters.
    const auto v = std::isfinite (value) ? roundedHalfEven (juce::jlimit (-1.0e12, 1.0e12, (double)value)) : 0.0;
    const auto whole = (juce::int64)v;
    auto text = juce::String (std::abs (whole));
    if (whole < 0)
        text = "-" + text;
    return text.paddedLeft ('0', 5).substring (0, 5);
}

std::array<double, 6> instrumentKnobScale (const Parameter& parameter) noexcept
{
    // The order matters: a range of 20 to 100 takes this first scale. The comparisons are exact,
    // so a range that differs slightly falls through to the last scale.
    if (parameter.maximum == 100.0f)
        return {10, 15, 20, 30, 50, 100};
    if (parameter.minimum == 20.0f)
        return {20, 100, 500, 2000, 10000, 20000};
    return {2, 10, 100, 1000, 10000, 20000};
}

juce::String scaleNumberText (double value)
{
    return value >= 1000.0 ? formatCompactNumber (value / 1000.0) + "k" : formatCompactNumber (value);
}

bool isEuclideanHit (int step, int steps, int hits, int rotation) noexcept
{
    const auto n = std::min (steps, 32);
    if (n <= 0)
        return false;
    // With 8 steps, 3 hits and no rotation, steps 0, 3 and 6 are hits, their remainders being 0, 1
    // and 2. Rotation 1 moves them to 1, 4 and 7. Adding n before the subtraction keeps the
    // dividend positive for steps from 0 up, even with a large rotation.
    const auto k = juce::jlimit (0, n, hits);
    // % takes the sign of the dividend, as the pattern is defined.
    return (((n + step - (rotation % n)) % n) * k) % n < k;
}

juce::String sequentialSwitchHint (const Module& module, std::uint32_t connectedInputs, int labelStyle)
{
    // This test comes first because with a single step the patched inputs no longer matter to the
    // hint.
    if (juce::roundToInt (
            juce::jlimit (-100.0f, 100.0f, module.parameters[positions::sequential_switch::parameter::steps])) < 2)
        return "ONE STEP: ONLY A IS ACTIVE";
    const auto clock = (connectedInputs & (1u << 4)) != 0;
    const auto select = (connectedInputs & (1u << 6)) != 0;
    if (!clock && !select)
        return "PATCH A CLOCK TO ADVANCE";
    if (clock && select)
        return labelStyle == 2 ? "SELECT CV OVERRIDES CLOCK" : "SELECT OVERRIDES CLOCK";
    return {};
}

Rect sampleButtonBounds (Rect display) noexcept
{
    // A display 200 wide leaves 184 inside, so the button takes 94 and ends 8 before the right
    // edge. One 60 wide gets a button of 44, and below 16 the width is 0.
    const auto inner = std::max (display.getWidth() - 16.0f, 0.0f);
    const auto width = std::min (inner, 94.0f);
    return {display.getX() + 8.0f + inner - width, display.getY() + 6.0f, width, 27.0f};
}

Rect TransportStrip::all() const noexcept
{
    auto bounds = play;
    for (const auto& r : {reset, clockSource, randomise})
        if (!r.isEmpty())
            bounds = bounds.getUnion (r);
    return bounds;
}

TransportStrip transportStripBounds (Kind kind) noexcept
{
    TransportStrip strip;
    // The origin only tells whether the kind has a strip; its value is not used for the
    // rectangles.
    const auto origin = transportStripOrigin (kind);
    if (!origin)
        return strip;
    // The Play button and the clock-source box are the run and clock-source controls' own cells.
    strip.play = controlBoundsForKind (kind, transportRunParameter (kind), 32, 4, 0);
    strip.clockSource = controlBoundsForKind (kind, transportClockParameter (kind), 32, 4, 0);
    strip.reset = resetButtonBounds (kind);
    strip.randomise = sequencerRandomiseButtonBounds (kind);
    return strip;
}

int transportRunParameter (Kind kind) noexcept
{
    return transportSwitches (kind).run;
}

int transportClockParameter (Kind kind) noexcept
{
    return transportSwitches (kind).clockSource;
}

int shownControlParameter (const Module& module, int control) noexcept
{
    const auto sync = syncParameterIndex (module.kind);
    // Only control 0 is redirected, and the division must be the parameter right after the switch:
    // with the switch at 5 and on, control 0 shows parameter 6.
    return control == 0 && sync >= 0 && module.parameters[(size_t)sync] > 0.5f ? sync + 1 : control;
}

bool isControlDrawnElsewhere (Kind kind, int c) noexcept
{
    if (c == transportRunParameter (kind) || c == transportClockParameter (kind))
        return true;
    return asks (textFaceOf (kind).drawnElsewhere, c);
}
} // namespace tessivane
