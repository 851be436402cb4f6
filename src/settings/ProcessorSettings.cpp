#include "settings/ProcessorSettings.h"

#include "base/LeadingInteger.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
// Integers are read from their leading digits; beyond the int range they stop at its ends.
int integerOf (const juce::XmlElement& root, const char* key, int whenAbsent)
{
    return root.hasAttribute (key) ? leadingInteger (root.getStringAttribute (key)) : whenAbsent;
}

int steppedSize (const juce::XmlElement& root, const char* key)
{
    return std::clamp (integerOf (root, key, 0), 0, 2);
}

bool isMidiChannel (int channel)
{
    return channel == -1 || (channel >= 1 && channel <= 16);
}
} // namespace

// Every value is brought into its range here, where it is read: a stored file is outside input.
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

    // The hosted size is kept as stored, a negative side read as none (0): the editor itself sets a size
    // it cannot use aside, a side above its largest among them, for the window-scale size. Clamped to
    // that largest side here, such a size would open the editor at its largest.
    settings.hostedWindowWidth = std::max (integerOf (root, "HostedWindowWidth", 0), 0);
    settings.hostedWindowHeight = std::max (integerOf (root, "HostedWindowHeight", 0), 0);
    settings.textSize = steppedSize (root, "TextSize");

    const int quality = integerOf (root, "RenderQuality", 1);
    settings.renderQuality = quality >= 0 && quality <= 2 ? quality : 1;

    settings.toolboxSize = steppedSize (root, "ToolboxSize");
    // A channel outside 1..16 would filter out every message: it reads as every channel.
    const int channel = integerOf (root, "MIDIchannel", -1);
    settings.midiChannel = isMidiChannel (channel) ? channel : -1;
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
