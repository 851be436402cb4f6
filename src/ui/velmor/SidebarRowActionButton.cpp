/*
 * Draws a row's icon button by hand and narrows what counts as a click. setActive and the
 * framework's hover, press and focus states feed paintButton, which lays a rounded background
 * first and then the icon, fitted to 15 pixels and centred. The two colours and the icon are fixed
 * at construction, so the active flag is the one piece of the class's own state that changes
 * later.
 */
#include "ui/velmor/SidebarRowActionButton.h"

namespace tessivane::ui
{
SidebarRowActionButton::SidebarRowActionButton (const juce::String& name, unsigned iconId, juce::Colour iconColourToUse,
                                                juce::Colour activeColourToUse)
    : juce::Button (name)
    , icon (createMenuDrawable (iconId))
    , iconColour (iconColourToUse)
    , activeColour (activeColourToUse)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void SidebarRowActionButton::setActive (bool shouldBeActive)
{
    if (active == shouldBeActive)
        return;
    active = shouldBeActive;
    repaint();
}

void SidebarRowActionButton::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu() || e.mouseWasDraggedSinceMouseDown())
    {
        // Ends the press without a click: the base only clicks a release over the button that is
        // not a drag, so hand it a release outside.
        juce::Button::mouseUp (e.withNewPosition (juce::Point<float> (-1.0e6f, -1.0e6f)));
        // Without this return the base would get a second release at the real position.
        return;
    }
    juce::Button::mouseUp (e);
}

void SidebarRowActionButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = (float)getWidth(), h = (float)getHeight();
    const bool enabled = isEnabled();
    const bool engaged = highlighted || down || hasKeyboardFocus (false);
    const bool transparentActive = activeColour.isTransparent();
    const juce::Rectangle<float> wide (0.0f, 1.0f, w, juce::jmax (0.0f, h - 2.0f));
    const juce::Rectangle<float> narrow (1.0f, 3.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 6.0f));
    if (enabled && (engaged || active))
    {
        if (engaged && !transparentActive)
        {
            // Pressing strengthens the alpha by half: 64 becomes 96. 200 would become 300, which
            // the cast would wrap to 44 without the limit of 255.
            g.setColour (activeColour.withAlpha (
                (juce::uint8)juce::jmin (255, juce::roundToInt (activeColour.getAlpha() * (down ? 1.5f : 1.0f)))));
            g.fillRoundedRectangle (wide, 7.0f);
        }
        else if (engaged)
        {
            g.setColour (iconColour.withAlpha ((juce::uint8) (down ? 0x1f : 0x14)));
            g.fillRoundedRectangle (narrow, 7.0f);
        }
        else
        {
            g.setColour (iconColour.withAlpha ((juce::uint8)0x0a));
            // Uses the same shape as the hover background for this activeColour, so the background
            // does not change size when the pointer arrives.
            g.fillRoundedRectangle (transparentActive ? narrow : wide, 7.0f);
        }
    }

    if (icon == nullptr)
        return;
    g.setColour (iconColour.withMultipliedAlpha (enabled ? 1.0f : 0.35f));
    const auto bounds = icon->getDrawableBounds();
    if (bounds.isEmpty())
    {
        icon->draw (g, 1.0f);
        return;
    }
    // The smaller ratio keeps the proportions: a 30 by 20 icon gets 0.5 and is drawn 15 by 10. The
    // empty check above keeps both divisors above zero.
    const float scale = juce::jmin (15.0f / bounds.getWidth(), 15.0f / bounds.getHeight());
    const auto box = juce::Rectangle<float> (15.0f, 15.0f).withCentre ({w / 2.0f, h / 2.0f});
    const auto fitted =
        juce::Rectangle<float> (bounds.getWidth() * scale, bounds.getHeight() * scale).withCentre (box.getCentre());
    // The icon's own origin goes to zero before scaling; otherwise the offset would be scaled too
    // and the icon would sit off centre.
    icon->draw (g, 1.0f,
                juce::AffineTransform::translation (-bounds.getX(), -bounds.getY())
                    .scaled (scale)
                    .translated (fitted.getX(), fitted.getY()));
}
} // namespace tessivane::ui
