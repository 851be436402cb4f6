/*
 * Holds at most one panel over a Host module and remembers which module id and instance token it
 * was opened for. Showing another panel replaces it, and a check against the patch deletes it once
 * that pair is gone.
 */
#include "ui/canvas/HostPanelSlot.h"

#include "model/ModuleLookup.h"

namespace tessivane
{
bool HostPanelSlot::serves (int moduleId, std::uint64_t instanceToken, const juce::String& componentId) const
{
    return open != nullptr && open->getComponentID() == componentId && module == moduleId && token == instanceToken;
}

void HostPanelSlot::show (std::unique_ptr<juce::Component> panel, int moduleId, std::uint64_t instanceToken,
                          juce::Component& parent)
{
    if (panel.get() != open.get())
        open.reset();
    open = std::move (panel);
    module = moduleId;
    token = instanceToken;
    if (open == nullptr)
        return;
    if (open->getParentComponent() != &parent)
        parent.addChildComponent (*open);
    // addChildComponent does not make a component visible, so a newly added panel gets its bounds
    // before it first shows.
    open->setBounds (parent.getLocalBounds());
    open->setVisible (true);
    open->toFront (true);
}

void HostPanelSlot::closeIfGone (const Patch& patch)
{
    if (open == nullptr)
        return;
    const auto* host = findModule (patch, module);
    // The id alone is not enough, since another instance may carry it; the token must match too.
    if (host == nullptr || host->instanceToken != token)
        open.reset();
}
} // namespace tessivane
