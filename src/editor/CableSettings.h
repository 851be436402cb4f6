#pragma once

#include "canvas/PatchCanvas.h"

#include <juce_core/juce_core.h>

namespace tessivane::editor
{
// The program-wide cable appearance as the product settings hold it: "CablePickerMode" (falling back
// to the older "RadialCablePicker"), and the indices "CableThickness", "CableOpacity" and "CableSlack".
// Indices outside their range give the factor 1.
PatchCanvas::CableStyle readCableSettings (const juce::XmlElement& settings);

// The broadcaster that carries a change of the cable settings or of the patch-label style to every
// editor window of the process (created on first use, never destroyed before the process ends).
juce::ChangeBroadcaster& viewSettingsBroadcaster();
} // namespace tessivane::editor
