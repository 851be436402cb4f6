#pragma once

#include "displays/FacePointerRules.h"

// The wavetable face that the Wavetable Oscillator and the Wavetable Filter share: its strip of tables
// and its display answer the pointer.
namespace tessivane
{
std::optional<juce::Rectangle<float>> wavetableElementAt (const FaceElementAsk& ask);
} // namespace tessivane
