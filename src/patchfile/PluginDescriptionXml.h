#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace tessivane
{
// A plug-in type from a "PLUGIN" element, its tag in any case as all our readers take tags; none for
// another element or one the framework's reader refuses. The framework's reader raises an assertion
// on another spelling, so it is handed a copy spelt its way.
[[nodiscard]] std::optional<juce::PluginDescription> readPluginDescription (const juce::XmlElement& element);
} // namespace tessivane
