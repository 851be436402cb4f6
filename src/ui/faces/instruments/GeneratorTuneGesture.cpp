/*
 * Turns drags on the dial into pitch changes. pressGeneratorTune starts a gesture that holds the
 * pitch as a note number; dragLive moves that note and writes it back as a dial frequency. The
 * dial value excludes the octave multiplier, so conversions multiply on the way in and divide on
 * the way out.
 */
#include "ui/faces/instruments/GeneratorTuneGesture.h"

#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/ControlText.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "model/SocketLookup.h"
#include "ui/faces/ControlFaceGesture.h"

#include <cmath>

namespace tessivane
{
namespace
{
namespace generator = positions::generator_203::parameter;

constexpr float lowestTunedNote = -155.96572797824098f; // the note of 0.001 Hz

float noteOfFrequency (float frequency) noexcept
{
    // 440 Hz is note 69 and 880 Hz is 81; the frequency must be above zero.
    return 69.0f + 12.0f * std::log2 (frequency / 440.0f);
}

float octaveMultiplier (const Module& module) noexcept
{
    // Range settings 0 to 3 give 1, 2, 4 and 8.
    return std::pow (2.0f, (float)juce::jlimit (0, 3, juce::roundToInt (module.parameters[generator::range])));
}

class GeneratorTuneGesture final : public ControlFaceGesture
{
public:
    explicit GeneratorTuneGesture (const FacePress& press)
        : ControlFaceGesture (press, generator::dial)
        , lastPosition (press.pointer.position)
        , fine (press.pointer.shift)
    {
        const auto& module = press.module;
        const auto frequency = module.parameters[generator::dial] * octaveMultiplier (module);
        note = 12.0 * std::log2 (std::max ((double)frequency, 0.001) / 440.0) + 69.0;
        host.showStatus ("Drag to tune in semitones. Shift-drag for continuous tuning at one cent per pixel.");
    }

private:
    void dragLive (const Module& module, const FacePointer& pointer) override
    {
        const auto multiplier = octaveMultiplier (module);
        // Switching modes restarts from the pitch in force. A coarse drag may hold 60.4 while 60
        // sounds, and fine tuning would otherwise jump by the difference.
        if (pointer.shift != fine)
            note = noteOfFrequency (std::max (module.parameters[generator::dial] * multiplier, 0.001f));
        fine = pointer.shift;
        const auto d = pointer.position - std::exchange (lastPosition, pointer.position);
        // Moving right or up raises the pitch.
        const auto dd = d.x - d.y;
        if (dd == 0.0f)
            return;
        const auto parameter = parameterDefinitionFor (module, control, host.sampleRate());
        const auto bound = [&] (float frequency)
        { return frequency * multiplier < 0.001f ? lowestTunedNote : noteOfFrequency (frequency * multiplier); };
        const auto low = bound (parameter.minimum), high = bound (parameter.maximum);
        // Coarse dragging covers an octave in 55 pixels. The unrounded note is kept, so small
        // movements add up to the next semitone.
        note = juce::jlimit ((double)low, (double)high, note + dd * (fine ? 0.01 : 12.0 / 55.0));
        auto tuned = (float)note;
        // The limits stay unrounded, so both ends of the range can be reached exactly.
        if (!fine && tuned != low && tuned != high)
            tuned = std::round (tuned);
        set (440.0f * std::pow (2.0f, (tuned - 69.0f) / 12.0f) / multiplier);
    }

    juce::Point<float> lastPosition; // component pixels
    double note = 69.0;
    bool fine = false;
};
} // namespace

FacePressResult pressGeneratorTune (const FacePress& press)
{
    if (press.control != generator::dial || isSwitchControl (press.module.kind, press.control) ||
        isInstrumentSelector (press.module.kind, press.control))
        return FacePressResult::notTaken();
    return FacePressResult::start (std::make_unique<GeneratorTuneGesture> (press));
}
} // namespace tessivane
