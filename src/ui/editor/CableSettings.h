#pragma once

#include "ui/canvas/CanvasSettings.h"
#include "ui/canvas/PatchCanvas.h"

#include <juce_core/juce_core.h>

#include <array>

namespace tessivane::editor
{
// The factor each stored index (0..3) of the three cable settings stands for.
inline constexpr std::array<float, 4> cableThicknessFactors{0.5f, 1.0f, 1.4f, 2.8f};
inline constexpr std::array<float, 4> cableOpacityFactors{0.45f, 1.0f, 1.25f, 0.2f};
inline constexpr std::array<float, 4> cableSlackFactors{0.0f, 1.0f, 2.0f, 3.5f};

// The program-wide cable appearance as the product settings hold it: "CablePickerMode" (falling back
// to the older "RadialCablePicker"), and the indices "CableThickness", "CableOpacity" and "CableSlack".
// Indices outside their range give the factor 1.
PatchCanvas::CableStyle readCableSettings (const juce::XmlElement& settings);

// The broadcaster that carries a change of the cable settings or of the patch-label style to every
// editor window of the process (created on first use, never destroyed before the process ends).
juce::ChangeBroadcaster& viewSettingsBroadcaster();
} // namespace tessivane::editor
