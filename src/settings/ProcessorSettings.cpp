#include "settings/ProcessorSettings.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
int steppedSize (const juce::XmlElement& root, const char* key)
{
    return std::clamp (root.getIntAttribute (key, 0), 0, 2);
}
} // namespace

ProcessorSettings readProcessorSettings (const juce::XmlElement& root, Edition edition)
{
    ProcessorSettings settings;
    const bool standalone = edition == Edition::standalone;

    if (standalone && root.hasAttribute ("StandaloneBPM"))
    {
        const double tempo = root.getDoubleAttribute ("StandaloneBPM");
        if (std::isfinite (tempo) && tempo > 0.0)
            settings.standaloneTempo = std::clamp (tempo, 20.0, 300.0);
    }

    const double windowSize = root.getDoubleAttribute ("WindowSize", 1.0);
    settings.windowSize = std::isfinite (windowSize) ? std::clamp (windowSize, 0.65, 1.5) : 1.0;

    settings.hostedWindowWidth = root.getIntAttribute ("HostedWindowWidth", 0);
    settings.hostedWindowHeight = root.getIntAttribute ("HostedWindowHeight", 0);
    settings.textSize = steppedSize (root, "TextSize");

    const int quality = root.getIntAttribute ("RenderQuality", 1);
    settings.renderQuality = quality >= 0 && quality <= 2 ? quality : 1;

    settings.toolboxSize = steppedSize (root, "ToolboxSize");
    settings.midiChannel = root.getIntAttribute ("MIDIchannel", -1);
    settings.mpeEnabledByDefault = root.getBoolAttribute ("MpeEnabledByDefault", false);
    settings.keyboardVisibleByDefault = standalone && !root.getBoolAttribute ("HideKeyboard", true);
    return settings;
}

juce::PropertySet propertiesOf (const juce::XmlElement& root)
{
    juce::PropertySet properties;
    for (int i = 0; i < root.getNumAttributes(); ++i)
        properties.setValue (root.getAttributeName (i), root.getAttributeValue (i));
    return properties;
}

SharedPreferences readSharedPreferences (const juce::XmlElement& root)
{
    return {root.getBoolAttribute ("OV-LHMouse", false), root.getBoolAttribute ("OV-AccelerateGUI", false)};
}
} // namespace tessivane
