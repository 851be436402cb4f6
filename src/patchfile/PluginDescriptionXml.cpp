#include "patchfile/PluginDescriptionXml.h"

#include "patchfile/Lv2Text.h"

namespace tessivane
{
std::optional<juce::PluginDescription> readPluginDescription (const juce::XmlElement& element)
{
    const auto& tag = element.getTagName();
    if (!tag.equalsIgnoreCase ("PLUGIN"))
        return std::nullopt;
    juce::PluginDescription description;
    bool read = false;
    if (tag == "PLUGIN")
        read = description.loadFromXml (element);
    else
    {
        juce::XmlElement spelt (element);
        spelt.setTagName ("PLUGIN");
        read = description.loadFromXml (spelt);
    }
    if (!read)
        return std::nullopt;
    // Lists and patches written before LV2 texts were read as UTF-8 hold them as the framework read them.
    readLv2DescriptionAsUtf8 (description);
    return description;
}
} // namespace tessivane
