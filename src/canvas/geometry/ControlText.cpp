/*
 * Works out the numbers, texts and small rectangles that a module's face shows for its controls. A
 * displayed value starts from the stored parameter, gives way to a live measurement when a current
 * one exists, and is then turned into text by the formatter its kind calls for. Formatting by
 * module passes through formatting by kind, which falls back on the parameter's own definition.
 * The remaining functions place editors and transport buttons, choose hints and tell which
 * controls the ordinary grid leaves to other painters. No state is kept between calls, and many
 * inputs are limited before they are rounded or used as an index.
 */
#include "canvas/geometry/ControlText.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"

#include "base/CompactNumber.h"
#include "base/Rounding.h"
#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/LiveModuleFacts.h"
#include "canvas/geometry/PanelGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/SyncParameters.h"
#include "model/ExternalModuleState.h"
#include "model/ModuleGeometry.h"
#include "model/SequenceTransport.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// The signal generator's range switch: its dial is multiplied by 2^range.
float generatorRangeFactor (const Module& module)
{
    const auto range = module.parameters[positions::generator_203::parameter::range];
    // The inner limit keeps huge values within what roundToInt can convert; the outer one leaves 0
    // to 3, so the factor is 1, 2, 4 or 8. A range of 2 gives 4, and a NaN gives 1.
    const auto r = std::isfinite (range) ? juce::jlimit (0, 3, juce::roundToInt (juce::jlimit (-8.0f, 8.0f, range))) : 0;
    return (float)(1 << r);
}

bool hasCurrentLiveRecord (const Module& module, const LiveModuleFacts* live, bool liveDataCurrent)
{
    // A bypassed module counts as having no live record, so its stored settings are shown. The
    // null test must stay ahead of the read of filled.
    return liveDataCurrent && live != nullptr && live->filled && !module.bypassed;
}

} // namespace

int measuredControlCount (Kind kind)
{
    // The instruments whose first controls show a measured value, each with its own count.
    switch (kind)
    {
        case kinds::trioGenerator203:
        case kinds::analyzer2107:
        case kinds::sineRandom1024:
        case kinds::lockIn124a:
            return 1;
        case kinds::filter3550:
            return 2;
        default:
            return 0;
    }
}

// Looks the definition up from the module itself, because input count, button count, submixes or
// external state can change which parameters it has. An index outside the list gives a
// default-constructed Parameter.
Parameter parameterDefinitionFor (const Module& module, int index, double sampleRate)
{
    const auto& definition = [&module]() -> const ModuleDefinition&
    {
        if (module.externalState != nullptr)
            return module.externalState->definition;
        if (module.kind == kinds::gateButtons)
            return gateButtonsDefinition (juce::jlimit (1, 8, (int)module.buttons));
        return findModuleDefinition (module.kind, moduleInputCount (module), module.submixes);
    }();
    if (index < 0 || index >= (int)definition.parameters.size())
        return {};
    // This is a copy, so the new maximum below does not alter the shared definition.
    auto parameter = definition.parameters[(size_t)index];
    if (module.kind == kinds::feedbackDelay && index == 2)
    {
        const auto rate = std::isfinite (sampleRate) ? sampleRate : 0.0;
        // The limit is two seconds of samples: 48000 Hz gives 96000. An unknown or negative rate
        // ends at 2, and the upper bound is 2^24, up to which a float holds every whole number
        // exactly.
        parameter.maximum = (float)juce::jlimit (2.0, 16777216.0, std::floor (std::max (2.0 * rate, 1.0)));
    }
    return parameter;
}

juce::String formatControlValue (Kind kind, int index, float secondary, float value)
{
    if (kind == kinds::vca && index == 0)
        return formatGainText (value, secondary);
    // The value is stored in seconds, so 0.25 is shown as 250 ms.
    if (kind == kinds::feedbackDelay && index == 0)
        return formatCompactNumber ((double)value * 1000.0) + " ms";
    if (kind == kinds::feedbackDelay && index == 2)
    {
        // Rounding and limiting happen in double before the cast, since converting an out-of-range
        // or NaN value to an integer is undefined.
        const auto samples = std::isfinite (value) ? std::round ((double)value) : 0.0;
        return juce::String ((juce::int64)juce::jlimit (-1.0e15, 1.0e15, samples));
    }
    return parameterDefinitionForKind (kind, index).formatValue (value);
}

juce::String formatControlValue (const Module& module, int index, float value)
{
    // The gain unit slot is read for every kind, but the function called uses it only for the
    // VCA's control 0.
    return formatControlValue (module.kind, index, module.parameters[positions::vca::parameter::gainUnit], value);
}

float displayedControlValue (const Module& module, int index, const LiveModuleFacts* live, bool liveDataCurrent)
{
    const auto stored = index >= 0 && index < (int)module.parameters.size() ? module.parameters[(size_t)index] : 0.0f;
    // The smaller of the two counts bounds the index, so a control without a measurement of its
    // own keeps its stored value.
    if (!hasCurrentLiveRecord (module, live, liveDataCurrent) || index < 0 ||
        index >= std::min (measuredControlCount (module.kind), (int)live->measuredValues.size()))
        return stored;
    const auto measured = live->measuredValues[(size_t)index];
    // Zero and negative readings count as no measurement, just like NaN.
    if (!std::isfinite (measured) || measured <= 0.0f)
        return stored;
    // The generator's reading includes the range factor, so it is divided out to get back to the
    // dial: 400 measured at range 2 shows 100.
    return module.kind == kinds::trioGenerator203 ? measured / generatorRangeFactor (module) : measured;
}

float displayedGeneratorFrequency (const Module& module, const LiveModuleFacts* live, bool liveDataCurrent,
                                   double sampleRate)
{
    // Here the reading is returned with the range factor still in it, unlike in
    // displayedControlValue, because the output frequency is wanted.
    if (hasCurrentLiveRecord (module, live, liveDataCurrent))
        if (const auto measured = live->measuredValues[0]; std::isfinite (measured) && measured > 0.0f)
            return measured;
    const auto setting = module.parameters[positions::generator_203::parameter::dial];
    const auto dial = std::isfinite (setting) ? setting : 0.0f;
    // Before an audio device runs the rate is unknown: the dial's own setting is shown, not a limit of 0.
    const auto rateKnown = std::isfinite (sampleRate) && sampleRate > 0.0;
    // At 44100 Hz the limit is 19845; at 48000 Hz 0.45 of the rate is 21600, so the fixed 20000
    // applies.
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
    const auto v = std::isfinite (value) ? juce::jlimit (-100.0f, 100.0f, value) : 0.0f;
    return modes[juce::jlimit (0, 9, juce::roundToInt (v))];
}

// Names the nearest equal-tempered note with A4 at 440 Hz, plus the distance in cents. 450 Hz
// gives m of about 69.39, so n is 69 and the text is "A4 +39c".
juce::String noteNameWithCents (double hz)
{
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const auto f = std::isfinite (hz) ? std::max (hz, 0.001) : 0.001;
    const auto m = 12.0 * std::log2 (f / 440.0) + 69.0;
    const auto n = (long long)roundedHalfEven (m);
    // Floor, not integer division, keeps the pitch class within 0 to 11 for notes below zero: n of
    // -1 gives octave -1 and pitch class 11, a B.
    const auto octave = (long long)std::floor ((double)n / 12.0);
    const auto pitchClass = (int)(n - 12 * octave);
    const auto cents = (long long)roundedHalfEven ((m - (double)n) * 100.0);
    juce::String text (names[pitchClass]);
    text << (octave <= 0 ? "-" + juce::String (1 - octave) : juce::String (octave - 1)) << " ";
    // Only the plus is added by hand, as a negative number brings its own minus.
    if (cents >= 0)
        text << "+";
    return text << juce::String (cents) << "c";
}

Rect valueEditorBounds (int control, Rect r) noexcept
{
    // The inset cell is held at zero size or more, so a cell narrower than 14 does not give a
    // negative width.
    if (control >= 0 && control <= 3)
        return {r.getX() + 7.0f, r.getY() + 8.0f, std::max (0.0f, r.getWidth() - 14.0f),
                std::max (0.0f, r.getHeight() - 16.0f)};
    if (control >= 82 && control <= 85)
        return {r.getX() + 50.0f, r.getY() + r.getHeight() / 2.0f - 11.0f, 70.0f, 22.0f};
    return {r.getX() + (r.getWidth() - 66.0f) / 2.0f, r.getBottom() - 22.0f, 66.0f, 22.0f};
}

juce::String pinSequencerTimeDigits (float value)
{
    const auto v = std::isfinite (value) ? roundedHalfEven (juce::jlimit (-1.0e12, 1.0e12, (double)value)) : 0.0;
    const auto whole = (juce::int64)v;
    auto text = juce::String (std::abs (whole));
    if (whole < 0)
        text = "-" + text;
    // The result has five characters: 42 becomes "00042", and 123456 keeps its first five digits.
    return text.paddedLeft ('0', 5).substring (0, 5);
}

std::array<double, 6> instrumentKnobScale (const Parameter& parameter) noexcept
{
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

// Spreads the hits as evenly as whole steps allow. With 8 steps, 3 hits and no rotation, step * 3
// % 8 is below 3 at steps 0, 3 and 6. Zero hits never match, and hits equal to steps always do.
bool isEuclideanHit (int step, int steps, int hits, int rotation) noexcept
{
    const auto n = std::min (steps, 32);
    if (n <= 0)
        return false;
    const auto k = juce::jlimit (0, n, hits);
    // % takes the sign of the dividend, as the pattern is defined.
    return (((n + step - (rotation % n)) % n) * k) % n < k;
}

juce::String sequentialSwitchHint (const Module& module, std::uint32_t connectedInputs, int labelStyle)
{
    // This test comes first because with fewer than two steps no cable can make the switch
    // advance.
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
    const auto inner = std::max (display.getWidth() - 16.0f, 0.0f);
    const auto width = std::min (inner, 94.0f);
    // The button is flush with the right inset: a display 300 wide puts it 198 from the left,
    // ending 8 short of the edge.
    return {display.getX() + 8.0f + inner - width, display.getY() + 6.0f, width, 27.0f};
}

Rect TransportStrip::all() const noexcept
{
    auto bounds = play;
    // An empty rectangle still has a position, so joining it would stretch the strip towards that
    // point.
    for (const auto& r : {reset, clockSource, randomise})
        if (!r.isEmpty())
            bounds = bounds.getUnion (r);
    return bounds;
}

TransportStrip transportStripBounds (Kind kind) noexcept
{
    TransportStrip strip;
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
    // While sync is on, the first control's place shows the parameter that follows the sync
    // switch. The test for a negative index must come before the array read.
    return control == 0 && sync >= 0 && module.parameters[(size_t)sync] > 0.5f ? sync + 1 : control;
}

bool isControlDrawnElsewhere (Kind kind, int c) noexcept
{
    // The 10-Band EQ's display and the pads' faces draw all their controls.
    if (kind == kinds::tenBandEq || isPadKind (kind))
        return true;
    if (c == transportRunParameter (kind) || c == transportClockParameter (kind))
        return true;
    // Each case is one kind's own controls that its transport, step or tap painters draw.
    switch (kind)
    {
        case kinds::tapEcho: return c > 7;
        case kinds::pattern: return c >= 7 && c < 23;
        case kinds::euclideanSequencer: return c >= 8 && c <= 39;
        // The Step Sequencer's two ranges of step controls.
        case kinds::stepSequencer: return (c >= 5 && c <= 20) || (c >= 23 && c <= 70);
        case kinds::quantizer:
        case kinds::midiRange: return c >= 6 && c <= 17;
        case kinds::randomNotes: return c >= 7 && c <= 18;
        default: return false;
    }
}

juce::String formatGainText (float value, float mode)
{
    if (mode < 0.5f)
        return formatCompactNumber ((double)value * 100.0) + "%";
    // Written as a negated comparison so that NaN takes this branch along with zero and negative
    // gains, for which the logarithm has no finite value.
    if (!(value > 0.0f))
        return juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e dB"));
    const auto decibels = formatCompactNumber (20.0 * std::log10 ((double)value));
    // The sign is decided on the finished text, so a gain just above 1 that rounds to "0" gets no
    // plus.
    return (value > 1.0f && decibels != "0" ? "+" : "") + decibels + " dB";
}
} // namespace tessivane
