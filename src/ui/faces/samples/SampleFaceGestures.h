#pragma once

#include "ui/displays/FaceGesture.h"

#include <optional>

// The faces of the two sample kinds. The Sample Player: its Start and End trim markers, its waveform
// (a press or a drag moves the playhead), its Play button and its file areas. The Granular Oscillator: its position
// plot and stereo field (Position), the scatter window's S and E tabs (Scatter), the pan axis (Spread)
// and its file areas. A file area ("Load...", an empty player's drop zone, a missing file's locate
// area) opens the sample chooser.
namespace tessivane
{
FacePressResult pressSamplePlayerFace (const FacePress& press);
FacePressResult pressGranularFace (const FacePress& press);

// A trim marker dragged: its parameter follows the pointer across the waveform's span.
class SampleTrimGesture final : public FaceGesture
{
public:
    SampleTrimGesture (const FacePress& press, int trimParameter);
    void drag (const FacePointer& pointer) override;

private:
    int parameter = -1;              // the trimmed parameter (start or end)
    juce::Point<float> lastPosition; // component pixels
    float value = 0.0f;
};

// The playhead follows the pointer over the waveform until the release; it changes no parameter.
class SamplePlayheadGesture final : public FaceGesture
{
public:
    explicit SamplePlayheadGesture (const FacePress& press);
    void drag (const FacePointer& pointer) override { step (pointer.position); }
    void release (const FacePointer& pointer) override { step (pointer.position); }

private:
    void step (juce::Point<float> position);
    std::optional<float> last; // the position last sent, 0..1
};

// A granular plot, tab or axis dragged.
class GranularPlotGesture final : public FaceGesture
{
public:
    GranularPlotGesture (const FacePress& press, int target, float start);
    void drag (const FacePointer& pointer) override;
    void describe (DisplayCanvasFacts& facts) const override;

private:
    int target = 0;                  // a granular_part
    juce::Point<float> lastPosition; // face units
    float value = 0.0f;              // the running value (signed for the tabs and the axis)
};
} // namespace tessivane
