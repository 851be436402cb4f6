#pragma once

#include "model/Patch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace tessivane
{
// The one plug-in panel open over a Host module (its plug-in chooser or its parameter panel), with the
// module id and instance token it serves.
class HostPanelSlot
{
public:
    juce::Component* panel() const noexcept { return open.get(); }
    // Whether the open panel carries `componentId` and serves this instance of the module.
    bool serves (int moduleId, std::uint64_t token, const juce::String& componentId) const;
    // Shows `panel` over the whole of `parent`, in front, replacing and deleting any other; the panel
    // may be the one taken from here. A null panel leaves nothing open.
    void show (std::unique_ptr<juce::Component> panel, int moduleId, std::uint64_t token, juce::Component& parent);
    // Hands the open panel over (to be shown again); nothing stays open.
    std::unique_ptr<juce::Component> take() noexcept { return std::move (open); }
    // Closes the panel when the module it serves left `patch` or is another instance now.
    void closeIfGone (const Patch& patch);
    void close() noexcept { open.reset(); }

private:
    std::unique_ptr<juce::Component> open;
    int module = 0;
    std::uint64_t token = 0;
};
} // namespace tessivane
