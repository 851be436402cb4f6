/*
 * Builds and paints the latency line of a host module. paintLatencyReadout copies the shared
 * report under its lock, formatLatencyReadout turns the copy into text and a warning flag, and the
 * flag picks the colour. The text grows from left to right: rack latency, then the host's share,
 * then the state of the compensation.
 */
#include "ui/facekit/Readouts.h"

#include "base/CompactNumber.h"
#include "engine/PreviewState.h"
#include "model/HostedPluginHandle.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace tessivane
{
namespace
{
const juce::String& separator()
{
    // Made on first use and then shared. The bytes are UTF-8, so they go through CharPointer_UTF8
    // instead of the plain char constructor, which expects ASCII.
    static const juce::String text (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    return text;
}

juce::String milliseconds (double samples, double sampleRate)
{
    // 256 samples at 48000 Hz are 256 * 1000 / 48000 = 5.33 ms. A rate that is zero, negative or
    // not finite gives 0 and avoids the division.
    const auto ms = sampleRate > 0.0 && std::isfinite (sampleRate) ? samples * 1000.0 / sampleRate : 0.0;
    return formatCompactNumber (ms) + " ms";
}
} // namespace

LatencyReadout formatLatencyReadout (const Module& module, const LatencyReport& report, bool compensationOn,
                                     double sampleRate)
{
    LatencyReadout readout;
    readout.text = "Latency" + separator() + "Rack " + milliseconds ((double)report.latency, sampleRate);

    if (const auto& plugin = module.hostedPlugin)
    {
        // Bypass is tested before the instance, so a bypassed host shows no figure even while its
        // plugin is active.
        if (module.bypassed)
            readout.text << separator() << "Host bypassed";
        else if (plugin->hasActiveInstance())
        {
            // Buffer and plugin latency are widened to 64 bits before they are added; a sum of
            // zero or less adds nothing to the line.
            const auto samples = (std::int64_t)module.hostBufferSize + (std::int64_t)plugin->latencySamples();
            if (samples > 0)
                readout.text << separator() << "Host " << milliseconds ((double)samples, sampleRate);
        }
    }

    // Returns before the status is looked at, so the "off" case below is reached only while
    // compensation is on.
    if (!compensationOn)
    {
        readout.text << separator() << "Compensation off";
        readout.warning = true;
        return readout;
    }
    switch (report.status)
    {
        case LatencyReport::off:
            readout.text << separator() << "Updating";
            break;
        case LatencyReport::feedback:
        {
            const auto& ids = report.moduleIds;
            // The loop runs through this module only if it has an id of 1 or more, is not bypassed
            // and is listed in the report.
            const auto here =
                module.id >= 1 && !module.bypassed && std::find (ids.begin(), ids.end(), module.id) != ids.end();
            readout.text << separator() << (here ? "Feedback here" : "Feedback elsewhere");
            readout.warning = true;
            break;
        }
        case LatencyReport::delayLimit:
            readout.text << separator() << "Delay limit";
            readout.warning = true;
            break;
        case LatencyReport::memoryLimit:
            readout.text << separator() << "Memory limit";
            readout.warning = true;
            break;
        default:
            break;
    }
    return readout;
}

void paintLatencyReadout (juce::Graphics& g, const Module& module, PreviewState& preview, bool compensationOn,
                          const HostPluginFacts* plugins)
{
    LatencyReport report;
    {
        // Held just for the copy; text layout and drawing run after the lock is released. The
        // sample rate is loaded separately and can be newer than the report.
        const std::lock_guard lock (preview.previewLock);
        report = preview.latencyReport;
    }
    const auto readout = formatLatencyReadout (module, report, compensationOn, preview.sampleRate.load());
    const auto size = moduleDisplaySize (module, plugins);
    g.setColour (juce::Colour (readout.warning ? 0xfff2ce7cu : 0xffece8dfu));
    g.setFont (juce::Font (14.0f, juce::Font::bold));
    // Placed from the bottom edge, ending 79 units above it, so it keeps its distance from the
    // bottom when the module's height changes.
    const juce::Rectangle<float> box{16.0f, size.height - 109.0f, size.width - 32.0f, 30.0f};
    g.drawFittedText (readout.text, box.getSmallestIntegerContainer(), juce::Justification::centred, 1, 0.75f);
}
} // namespace tessivane
