#pragma once

#include "ui/displays/FaceHover.h"
#include "ui/displays/FacePointerRules.h"

// The wavetable face that the Wavetable Oscillator and the Wavetable Filter share: its strip of tables
// and its display answer the pointer.
namespace tessivane
{
[[nodiscard]] std::optional<juce::Rectangle<float>> wavetableElementAt (const FaceElementAsk& ask);
// The display scrubs through the tables sideways.
FaceHover wavetableHover (const FaceHoverAsk& ask);
} // namespace tessivane
