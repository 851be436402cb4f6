#include "ui/velmor/VelmorBubble.h"

namespace velmor
{
void fadeComponentIn (juce::ComponentAnimator& animator, juce::Component& component, int milliseconds)
{
    if (component.isVisible() && component.getAlpha() >= 1.0f)
        return;
    component.setAlpha (0.0f);
    component.setVisible (true);
    // The target is the component's current bounds, so only the alpha moves.
    animator.animateComponent (&component, component.getBounds(), 1.0f, milliseconds, false, 1.0, 1.0);
}

void fadeComponentOut (juce::ComponentAnimator& animator, juce::Component& component, int milliseconds)
{
    if (component.isShowing())
        animator.animateComponent (&component, component.getBounds(), 0.0f, milliseconds, true, 1.0, 1.0);
    component.setVisible (false);
}

VelmorBubble::VelmorBubble()
{
    setAlwaysOnTop (true);
    setAlpha (0.0f);
    setVisible (false);
}

void VelmorBubble::fadeIn (int milliseconds)
{
    fadeComponentIn (animator, *this, milliseconds);
}

void VelmorBubble::dismiss (int milliseconds)
{
    // A bubble that was never faded in has alpha 0 and sends no message.
    if (getAlpha() <= 0.0f)
        return;
    fadeComponentOut (animator, *this, milliseconds);
    sendChangeMessage();
}

void VelmorBubble::mouseDown (const juce::MouseEvent&)
{
    dismiss (300);
}

void VelmorBubble::paint (juce::Graphics& g)
{
    // The half-pixel inset puts the one-pixel outline on whole pixels.
    const juce::Rectangle<float> box (0.5f, 0.5f, (float)getWidth() - 1.0f, (float)getHeight() - 1.0f);
    g.setColour (findColour (juce::BubbleComponent::backgroundColourId));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (findColour (juce::BubbleComponent::outlineColourId));
    g.drawRoundedRectangle (box, 4.0f, 1.0f);
    g.setFont (font);
    g.setColour (findColour (juce::TooltipWindow::textColourId, true));
    g.drawFittedText (text, getLocalBounds(), juce::Justification::centred, 1);
}
} // namespace velmor
