#include "ui/editor/CableSettings.h"

#include <array>

namespace tessivane::editor
{
namespace
{
float factorAt (const juce::XmlElement& settings, const char* key, const std::array<float, 4>& factors,
                int storedFour = -1)
{
    int index = settings.getIntAttribute (key, 1);
    if (index == 4 && storedFour >= 0)
        index = storedFour;
    return index >= 0 && index < (int)factors.size() ? factors[(size_t)index] : 1.0f;
}
} // namespace

PatchCanvas::CableStyle readCableSettings (const juce::XmlElement& settings)
{
    PatchCanvas::CableStyle style;
    const int mode = settings.getIntAttribute ("CablePickerMode", -1);
    style.pickerMode = mode >= 0 && mode <= 2 ? mode : (settings.getBoolAttribute ("RadialCablePicker", true) ? 1 : 0);
    style.thickness = factorAt (settings, "CableThickness", cableThicknessFactors);
    // An older build offered a fifth opacity step, which reads as the third.
    style.opacity = factorAt (settings, "CableOpacity", cableOpacityFactors, 2);
    style.slack = factorAt (settings, "CableSlack", cableSlackFactors);
    return style;
}

juce::ChangeBroadcaster& viewSettingsBroadcaster()
{
    // Leaked on purpose: windows of plug-in instances may still leave it while the process ends.
    static auto* broadcaster = new juce::ChangeBroadcaster();
    return *broadcaster;
}
} // namespace tessivane::editor
