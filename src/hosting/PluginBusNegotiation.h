#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tessivane
{
// Gives an instance a layout the Host module can play: a main output of one or two channels where
// the plug-in accepts one (stereo, then mono, then the bus's last enabled layout, first with its other
// outputs as they are and then with them disabled, each with its inputs as they are, matched to the
// output, or disabled), and its sidechain input enabled where it has one. A rejected layout is no
// error; these are, thrown as std::runtime_error with the text the user sees: no output bus, no main
// output with channels at the end, or more than HostedPlugin::maxChannels channels in or out.
void negotiatePluginBuses (juce::AudioProcessor& instance);
} // namespace tessivane
