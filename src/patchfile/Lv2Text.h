#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tessivane
{
// LV2 texts are UTF-8, but the framework's LV2 host reads some of them (a plug-in's name, maker and
// class, the labels of a control's choices) one byte to a character, so "μ" arrives as "Î¼". This
// reads such a text again as the UTF-8 it was. A text that holds a character above U+00FF was read
// right and stays as it is, and so does one whose bytes are not clean UTF-8 or are all ASCII; reading
// a text twice changes nothing.
juce::String lv2TextAsUtf8 (const juce::String& text);

// The texts of an LV2 plug-in's description (name, descriptive name, maker, category, version) read
// again as UTF-8; a description of another format is left as it is.
void readLv2DescriptionAsUtf8 (juce::PluginDescription& description);

// A running plug-in's description, its LV2 texts read as UTF-8.
juce::PluginDescription describedAsUtf8 (const juce::AudioPluginInstance& instance);
} // namespace tessivane
