#include "patchfile/PluginDescriptionXml.h"

namespace tessivane
{
std::optional<juce::PluginDescription> readPluginDescription (const juce::XmlElement& element)
{
    const auto& tag = element.getTagName();
    if (!tag.equalsIgnoreCase ("PLUGIN"))
        return std::nullopt;
    juce::PluginDescription description;
    if (tag == "PLUGIN")
        return description.loadFromXml (element) ? std::optional (description) : std::nullopt;
    juce::XmlElement spelt (element);
    spelt.setTagName ("PLUGIN");
    return description.loadFromXml (spelt) ? std::optional (description) : std::nullopt;
}
} // namespace tessivane
