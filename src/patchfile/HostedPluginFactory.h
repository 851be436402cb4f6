#pragma once

#include "patchfile/HostedPlugin.h"

#include <map>
#include <memory>

namespace tessivane
{
// The hosted plug-in of a Host module made from what a patch or a copied module stored: its
// description, state text and parameter values. Nothing is loaded until the engine prepares it, and a
// plug-in that cannot be loaded then reports why on its module while keeping what was stored.
std::shared_ptr<HostedPlugin> makeHostedPlugin (juce::PluginDescription description, juce::String stateText,
                                                std::map<juce::String, float> parameterValues);

// Plug-in formats this system can host ("VST3", "LV2").
bool isHostableFormat (const juce::String& formatName);
} // namespace tessivane
