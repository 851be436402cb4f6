/*
 * Settles an instance's bus layout by proposing complete layouts until the plug-in accepts one.
 * The main output is settled first, then the sidechain, and the channel totals are checked last.
 * Accepted trials are applied to the instance at once, so later steps start from what earlier ones
 * left.
 */
#include "hosting/PluginBusNegotiation.h"

#include "patchfile/HostedPlugin.h"

#include <stdexcept>
#include <string>

namespace tessivane
{
namespace
{
using Layout = juce::AudioProcessor::BusesLayout;
using ChannelSet = juce::AudioChannelSet;

// A layout needs one entry for each bus the instance has now, or it cannot be proposed.
bool sameBusCounts (const Layout& layout, const juce::AudioProcessor& instance)
{
    return layout.inputBuses.size() == instance.getBusCount (true) &&
           layout.outputBuses.size() == instance.getBusCount (false);
}

// The plug-in is asked first, so a layout it refuses is never applied.
bool tryLayout (juce::AudioProcessor& instance, const Layout& layout)
{
    return sameBusCounts (layout, instance) && instance.checkBusesLayoutSupported (layout) &&
           instance.setBusesLayout (layout);
}

// The trials of one output candidate: two passes (other outputs kept, then disabled), each with the
// inputs as they are, the main input matched to the candidate, and every input disabled.
bool tryMainOutput (juce::AudioProcessor& instance, const Layout& original, const ChannelSet& candidate)
{
    for (const bool disableOtherOutputs : {false, true})
    {
        for (int inputMode = 0; inputMode < 3; ++inputMode)
        {
            // Each trial starts from the original layout, so changes from a rejected one do not
            // pile up. With a mono input and a stereo candidate, the first pass tries a mono, then
            // a stereo, then a disabled input.
            auto trial = original;
            trial.outputBuses.getReference (0) = candidate;
            if (disableOtherOutputs)
                for (int bus = 1; bus < trial.outputBuses.size(); ++bus)
                    trial.outputBuses.getReference (bus) = ChannelSet::disabled();
            if (inputMode == 1)
            {
                // With no input, or one that already matches, this trial would repeat the previous
                // one.
                if (trial.inputBuses.isEmpty() || trial.inputBuses[0] == candidate)
                    continue;
                trial.inputBuses.getReference (0) = candidate;
            }
            else if (inputMode == 2)
            {
                for (auto& input : trial.inputBuses)
                    input = ChannelSet::disabled();
            }
            // The width is read back from the instance, since acceptance alone does not prove the
            // main output has the candidate's channels.
            if (tryLayout (instance, trial) && instance.getChannelCountOfBus (false, 0) == candidate.size())
                return true;
        }
    }
    return false;
}

void negotiateMainOutput (juce::AudioProcessor& instance)
{
    const auto original = instance.getBusesLayout();
    if (original.outputBuses.isEmpty())
        throw std::runtime_error ("The plugin has no audio output bus.");
    const auto mainOutput = original.outputBuses[0];
    // Mono and stereo are left exactly as the plug-in set them up.
    if (mainOutput.size() == 1 || mainOutput.size() == 2)
        return;

    const auto* bus = instance.getBus (false, 0);
    const ChannelSet candidates[] = {ChannelSet::stereo(), ChannelSet::mono(),
                                     bus != nullptr ? bus->getLastEnabledLayout() : ChannelSet::disabled()};
    for (const auto& candidate : candidates)
    {
        if (candidate.size() == 0)
            continue;
        // Reached, for example, by a 5.1 output that refused stereo and mono: its last enabled
        // layout is the one it already has.
        if (instance.getChannelLayoutOfBus (false, 0) == candidate)
            return;
        if (tryMainOutput (instance, original, candidate))
            return;
    }
    // Only an output without channels fails here; a wider one is kept if the totals allow it.
    if (instance.getChannelCountOfBus (false, 0) < 1)
        throw std::runtime_error ("The plugin has no usable main audio output.");
}

void enableSidechain (juce::AudioProcessor& instance)
{
    // Input bus 1 is the sidechain. One that already has channels is left alone.
    if (instance.getBusCount (true) < 2 || instance.getChannelCountOfBus (true, 1) != 0)
        return;
    const auto* bus = instance.getBus (true, 1);
    const ChannelSet candidates[] = {bus != nullptr ? bus->getLastEnabledLayout() : ChannelSet::disabled(),
                                     ChannelSet::stereo(), ChannelSet::mono()};
    for (const auto& candidate : candidates)
    {
        if (candidate.size() == 0)
            continue;
        // Built from the current layout, so the main output just negotiated is kept. If every
        // candidate is refused, the sidechain stays disabled without an error.
        auto trial = instance.getBusesLayout();
        trial.inputBuses.getReference (1) = candidate;
        if (tryLayout (instance, trial))
            return;
    }
}
} // namespace

void negotiatePluginBuses (juce::AudioProcessor& instance)
{
    // This must come first: some of its trials disable every input, which would undo an enabled
    // sidechain.
    negotiateMainOutput (instance);
    enableSidechain (instance);
    constexpr int maxChannels = HostedPlugin::maxChannels;
    // Totals cover all buses, so a stereo input with a stereo sidechain counts as 4. Inputs and
    // outputs are each held to the limit, not their sum.
    if (juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()) > maxChannels)
        throw std::runtime_error ("This plugin exposes more than " + std::to_string (maxChannels) + " audio channels.");
}
} // namespace tessivane
