#include "ui/velmor/FocusedCaret.h"

namespace velmor
{
namespace
{
constexpr int blinkIntervalMs = 380;
}

FocusedCaret::FocusedCaret (juce::Component* keyFocusOwner)
    : juce::CaretComponent (keyFocusOwner)
    , owner (keyFocusOwner)
{
}

bool FocusedCaret::shouldBeShown() const
{
    return owner == nullptr || (owner->hasKeyboardFocus (false) && !owner->isCurrentlyBlockedByAnotherModalComponent());
}

// The editor places its caret again whenever it gains or loses the focus, so this is where the blink
// starts and stops.
void FocusedCaret::setCaretPosition (const juce::Rectangle<int>& characterArea)
{
    const bool shown = shouldBeShown();
    if (shown)
        blink.startTimer (blinkIntervalMs);
    else
        blink.stopTimer();
    setVisible (shown);
    setBounds (characterArea.withWidth (2));
}

void FocusedCaret::Blink::timerCallback()
{
    caret.setVisible (caret.shouldBeShown() && !caret.isVisible());
}
} // namespace velmor
