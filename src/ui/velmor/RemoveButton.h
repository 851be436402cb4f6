#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::ui
{
// The small cross button of side-panel rows. Disabled, only the cross in the muted colour; hovered,
// pressed or focused, a faint body and a light cross.
class RemoveButton : public juce::Button
{
public:
    explicit RemoveButton (const juce::String& name = {});

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    // The drawing, with the focus decided by the caller.
    static void paintRemoveButton (juce::Graphics&, juce::Button&, bool highlighted, bool down, bool focused,
                                   float crossHalfSize);

    float crossHalfSize = 4.0f;
};
} // namespace tessivane::ui
