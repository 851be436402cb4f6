#pragma once

#include "patchfile/HostedPlugin.h"

#include <functional>
#include <map>
#include <memory>

namespace tessivane
{
// The hosted plug-in of a Host module made from what a patch or a copied module stored: its
// description, state text and parameter values. Nothing is loaded until the engine prepares it, and a
// plug-in that cannot be loaded then reports why on its module while keeping what was stored.
std::shared_ptr<HostedPlugin> makeHostedPlugin (juce::PluginDescription description, juce::String stateText,
                                                std::map<juce::String, float> parameterValues);

// What makes the hosted plug-ins of patches read and modules copied from then on. The plug-in host
// installs one that loads real instances (and only plug-ins its scan has probed); without one, or
// after an empty one, every plug-in keeps what was stored and never loads.
using HostedPluginMaker = std::function<std::shared_ptr<HostedPlugin> (juce::PluginDescription, juce::String stateText,
                                                                       std::map<juce::String, float> parameterValues)>;
void setHostedPluginMaker (HostedPluginMaker maker);

// Plug-in formats this system can host ("VST3", "LV2").
bool isHostableFormat (const juce::String& formatName);
} // namespace tessivane
