/*
 * Rebuilds the bytes behind a wrongly decoded text and decodes them as UTF-8, for a single string,
 * the text fields of a description, or a copy of a running plug-in's description.
 */
#include "patchfile/Lv2Text.h"

#include "base/Utf8Text.h"

#include <string>

namespace tessivane
{
juce::String lv2TextAsUtf8 (const juce::String& text)
{
    std::string bytes;
    bool beyondAscii = false;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c > 0xff)
            return text;
        beyondAscii = beyondAscii || c >= 0x80;
        // "Î¼" gives back the bytes CE BC, which decode to the single character "μ".
        bytes.push_back ((char)(unsigned char)c);
    }
    if (!beyondAscii || !isCleanUtf8 (bytes))
        return text;
    return juce::String::fromUTF8 (bytes.data(), (int)bytes.size());
}

void readLv2DescriptionAsUtf8 (juce::PluginDescription& description)
{
    if (description.pluginFormatName != "LV2")
        return;
    for (auto* field : {&description.name, &description.descriptiveName, &description.manufacturerName,
                        &description.category, &description.version})
        *field = lv2TextAsUtf8 (*field);
}

juce::PluginDescription describedAsUtf8 (const juce::AudioPluginInstance& instance)
{
    // This is a copy, so the instance's own description keeps its texts.
    auto description = instance.getPluginDescription();
    readLv2DescriptionAsUtf8 (description);
    return description;
}
} // namespace tessivane
