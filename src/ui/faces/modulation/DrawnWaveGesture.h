#pragma once

#include "ui/displays/FaceGesture.h"

// The Advanced LFO's waveform area: its preset buttons choose a wave, a stroke across the plot draws
// points (one stroke is one undo step) and the two handles above it move the loop's start and end,
// which always stay at least one point apart.
namespace tessivane
{
FacePressResult pressDrawnWave (const FacePress& press);

// The loop handle under a face point: 0 none, 1 start, 2 end.
int lfoLoopHandleAt (int loopStart, int loopEnd, juce::Point<float> local) noexcept;

class DrawnWaveGesture final : public FaceGesture
{
public:
    enum class Mode
    {
        drawing,
        loopStart,
        loopEnd
    };
    DrawnWaveGesture (const FacePress& press, Mode mode);

    void drag (const FacePointer& pointer) override;
    void describe (DisplayCanvasFacts& facts) const override;

    // The point the stroke reached last.
    int lastIndex() const noexcept { return lastPoint; }

private:
    Mode mode;
    int lastPoint = 0;
    float lastValue = 0.0f;
};
} // namespace tessivane
