/*
 * Turns the editor's presses into one gate output per button. The message thread adds to a
 * button's press count or stores its held flag, and the audio thread steps the same object once
 * per sample and takes presses from the count. Configuring a node builds its list of button
 * objects, reusing the previous node's where nothing relevant changed, so presses and output state
 * outlive a rebuild.
 */
#include "modules/performance/GateButtons.h"

#include "base/Rounding.h"
#include "catalogue/Kinds.h"
#include "modules/NodeAccess.h"
#include "modules/modulation/ModulationRates.h"
#include "modules/performance/PendingPresses.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// gateButtonsOf returns a reference, so it needs a lasting empty list for nodes without buttons.
const std::vector<std::shared_ptr<GateButton>> noButtons;
} // namespace

void configureGateButtons (ModuleNode& node, const SettingsContext& context)
{
    auto settings = std::make_shared<GateButtonSettings>();
    const int count = std::clamp (context.module.buttons, 1, 8);
    const auto pulse = pulseSamples (context.sampleRate, 0.005);
    // A change of bypass starts with new objects: a bypassed node does not step its buttons, and
    // presses counted meanwhile would otherwise sound later.
    const bool keep = context.previous != nullptr && context.previous->bypassed == context.module.bypassed;
    const auto& kept = keep ? gateButtonsOf (*context.previous) : noButtons;
    for (int button = 0; button < count; ++button)
    {
        const auto mode = std::clamp (roundHalfEven (node.parameters[(size_t)button]), 0, 2);
        const auto* previous = button < (int)kept.size() ? kept[(size_t)button].get() : nullptr;
        // Sharing the pointer keeps a toggle's state and a running pulse. A new mode or pulse
        // length gets a fresh object, as the old countdown would not fit it.
        if (previous != nullptr && previous->mode == mode && previous->triggerLength == pulse)
            settings->buttons.push_back (kept[(size_t)button]);
        else
            settings->buttons.push_back (std::make_shared<GateButton> (mode, pulse));
    }
    node.settings = std::move (settings);
}

const std::vector<std::shared_ptr<GateButton>>& gateButtonsOf (const ModuleNode& node) noexcept
{
    if (node.kind != kinds::gateButtons)
        return noButtons;
    const auto* settings = node.settingsAs<GateButtonSettings>();
    return settings != nullptr ? settings->buttons : noButtons;
}

void pressGateButton (GateButton& button) noexcept
{
    // A count rather than a flag, so two presses between samples are both kept.
    button.pendingPresses.fetch_add (1);
}

void holdGateButton (GateButton& button, bool held) noexcept
{
    button.held.store (held);
}

float stepGateButton (GateButton& button) noexcept
{
    switch (button.mode)
    {
        case GateButton::toggle:
            // One press is taken per sample, so two waiting presses flip the output on successive
            // samples.
            if (takeOne (button.pendingPresses))
                button.outputHigh = !button.outputHigh;
            return button.outputHigh ? 1.0f : 0.0f;
        case GateButton::trigger:
            // `outputHigh` marks a pulse that has just ended: one sample of 0 before the next.
            if (button.countdown > 0)
            {
                if (--button.countdown == 0)
                    button.outputHigh = true;
                return 1.0f;
            }
            if (button.outputHigh)
            {
                button.outputHigh = false;
                return 0.0f;
            }
            if (takeOne (button.pendingPresses))
            {
                // This sample is the pulse's first, hence the minus one. Length 3 returns 1 now
                // and on two more samples, then 0 once; length 1 marks the gap straight away.
                button.countdown = std::max (button.triggerLength - 1, 0);
                button.outputHigh = button.countdown == 0;
                return 1.0f;
            }
            return 0.0f;
        default:
            if (button.held.load())
            {
                // The held gate already plays these presses; left in the count, they would add
                // high samples after release.
                button.pendingPresses.store (0);
                return 1.0f;
            }
            // A button pressed and let go between two samples still gives one high sample.
            return takeOne (button.pendingPresses) ? 1.0f : 0.0f;
    }
}

void processGateButtons (BlockContext&, ModuleNode& node, int start, int count) noexcept
{
    const auto& buttons = gateButtonsOf (node);
    const int outputs = std::min ((int)buttons.size(), (int)node.outputCount);
    for (int position = start; position < start + count; ++position)
        for (int button = 0; button < outputs; ++button)
        {
            // Bypass skips the step, so the button's state and count stay as they are.
            const float gate = node.bypassed ? 0.0f : stepGateButton (*buttons[(size_t)button]);
            writeMono (node, button, position, gate);
            if (gate > 0.0f && node.runtime != nullptr)
                node.runtime->activity[(size_t)button] = 1.0f;
        }
}
} // namespace tessivane
