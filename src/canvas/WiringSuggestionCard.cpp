/*
 * Lays out, labels and paints a small card near the bottom edge of its parent, and forwards clicks
 * on its two buttons to the onAction and onDismiss callbacks. setSuggestion stores the texts and
 * the preview state and then runs layoutContent, because the card's width follows the measured
 * text. layoutContent leaves behind the text rectangle that paint reads, and an empty rectangle
 * there means a card without text.
 */
#include "canvas/WiringSuggestionCard.h"

#include "velmor/MakeFont.h"
#include "velmor/Palette.h"

namespace tessivane
{

namespace
{
juce::Font cardFont (juce::Component& card)
{
    return ui::makeFont (card.getLookAndFeel(), juce::Font::bold, 14.0f);
}
} // namespace

WiringSuggestionCard::WiringSuggestionCard()
{
    setComponentID ("wiringSuggestion");
    setAlwaysOnTop (true);
    actionButton.setComponentID ("previewOrApplyWiring");
    dismissButton.setComponentID ("dismissWiringSuggestion");
    // The callback is tested at click time, so it may be set, replaced or cleared after
    // construction.
    actionButton.onClick = [this] { if (onAction) onAction(); };
    dismissButton.onClick = [this] { if (onDismiss) onDismiss(); };
    // addChildComponent leaves a button invisible, so nothing shows until its visibility is
    // switched on separately.
    addChildComponent (actionButton);
    addChildComponent (dismissButton);
    setSuggestion (false, 0, 0);
}

void WiringSuggestionCard::setSuggestion (bool isPreviewing, int cableCount, int moduleCount)
{
    // The module count alone picks the wording: 3 modules and 1 cable give "3 modules, 1 cable",
    // while 0 modules and 2 cables give just "2 cables".
    const bool starter = moduleCount >= 1;
    const auto cables = juce::String (cableCount) + (cableCount == 1 ? " cable" : " cables");
    summary = starter ? juce::String (moduleCount) + " modules, " + cables : cables;
    previewing = isPreviewing;
    title = starter ? "Starter patch" : "Wiring suggestion";

    const juce::String dismiss = starter ? "Dismiss starter patch suggestion" : "Dismiss wiring suggestion";
    dismissButton.setButtonText (dismiss);
    dismissButton.setTooltip (dismiss);
    if (starter)
    {
        actionButton.setButtonText (previewing ? "Apply Patch" : "Preview Patch");
        actionButton.setTooltip (previewing ? "Add the previewed modules and any cables"
                                            : "Show the starter patch on the rack");
    }
    else
    {
        actionButton.setButtonText (previewing ? "Apply Wiring" : "Preview Wiring");
        actionButton.setTooltip (previewing ? "Connect the previewed cables" : "Show the suggested cables on the rack");
    }
    layoutContent();
    repaint();
}

void WiringSuggestionCard::layoutContent()
{
    auto* parent = getParentComponent();
    // The constructor gets here before the card has a parent, and there is nothing to measure
    // against yet.
    if (parent == nullptr)
        return;
    if (parent->getWidth() < 212 || parent->getHeight() <= 79)
    {
        setBounds ({});
        textArea = {};
        return;
    }

    const auto avail = parent->getWidth() - 28;
    const auto font = cardFont (*this);
    // The 172 is what surrounds the text: 16 of margins, 12 of text inset, 110 for the action
    // button, a gap of 4 and 30 for the dismiss button. A card of this width leaves the longer
    // text exactly its own width.
    const auto textWidth = std::max ((int)std::ceil (font.getStringWidthFloat (title)),
                                     (int)std::ceil (font.getStringWidthFloat (summary))) +
                           172;
    const bool roomy = textWidth <= avail || parent->getWidth() >= 258;
    // A change of size calls resized and so this method again; the inner call works out the same
    // bounds, which ends the recursion.
    setBounds (14, parent->getHeight() - 64, std::min (avail, textWidth), 50);

    const auto innerWidth = std::max (getWidth() - 16, 0);
    const auto innerHeight = std::max (getHeight() - 16, 0);
    const auto square = std::min (innerWidth, 30);
    dismissButton.setBounds (innerWidth - (square + (30 - square) / 2) + 8, (innerHeight - 30) / 2 + 8, 30, 30);
    const auto remaining = innerWidth - square;
    const auto beside = remaining - std::min (remaining, 4);
    const auto actionWidth = roomy ? std::min (beside, 110) : beside;
    actionButton.setBounds (beside - actionWidth + 8, 8, actionWidth, innerHeight);
    // Without room for text the action button takes the whole width beside the cross.
    textArea = roomy ? juce::Rectangle<int> (12, 8, std::max (beside - std::min (beside, 110) - 12, 0), innerHeight)
                     : juce::Rectangle<int>();
}

void WiringSuggestionCard::DismissButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat();
    if (highlighted || down)
    {
        g.setColour (ui::colours::text.withAlpha (down ? 0.18f : 0.1f));
        g.fillEllipse (bounds.reduced (2.0f));
    }
    const auto cross = bounds.withSizeKeepingCentre (10.0f, 10.0f);
    g.setColour (highlighted ? ui::colours::text : ui::colours::textSecondary);
    g.drawLine ({cross.getTopLeft(), cross.getBottomRight()}, 1.5f);
    g.drawLine ({cross.getBottomLeft(), cross.getTopRight()}, 1.5f);
}

void WiringSuggestionCard::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (ui::colours::surface);
    g.fillRoundedRectangle (bounds, 8.0f);
    g.setColour (ui::colours::accent.withAlpha ((juce::uint8)0x8c));
    g.drawRoundedRectangle (bounds.reduced (0.5f), 8.0f, 1.0f);
    if (textArea.isEmpty())
        return;
    g.setColour (ui::colours::text);
    g.setFont (cardFont (*this));
    g.drawFittedText (previewing ? summary : title, textArea, juce::Justification::centredLeft, 2);
}
} // namespace tessivane
