#pragma once

#include <juce_graphics/juce_graphics.h>

// Fixed rectangles of module faces, in the drawing units of the face that uses each.
namespace tessivane::ui
{
// The analogue meter's face; its needle and scale span -0.73 to +0.73 rad.
inline const juce::Rectangle<float> meterFaceArea{0.0f, 0.0f, 352.0f, 352.0f};
inline constexpr float meterFaceHalfAngle = 0.73f;

// The areas repainted on each live update of two module faces.
inline const juce::Rectangle<float> liveAreaKind30{20.0f, 160.0f, 80.0f, 42.0f};
inline const juce::Rectangle<float> liveAreaKind37{440.0f, 116.0f, 114.0f, 36.0f};

// The cassette face's window and label areas, in its 240 x 151 space.
inline const juce::Rectangle<float> cassetteWindowArea{89.0f, 56.0f, 62.0f, 26.0f};
inline const juce::Rectangle<float> cassetteLabelArea{8.0f, 20.0f, 224.0f, 95.0f};
} // namespace tessivane::ui
