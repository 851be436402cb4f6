/*
 * Lays out and paints a small card at the parent's bottom left, 14 px in from both edges.
 * layoutContent computes the card's own bounds from the parent's size, so it does nothing before
 * the card has a parent and has to run again when the parent is resized. Whether actionButton is
 * visible picks the form: shown gives a single row with buttons, hidden gives a wrapped message
 * taken from title. Layout leaves its result in textArea and, for the message, textLayout, and
 * paint draws from these. Clicks go out through onAction and onDismiss.
 */
#include "ui/canvas/WiringSuggestionCard.h"

#include "ui/velmor/MakeFont.h"
#include "ui/velmor/Palette.h"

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
    dismissButton.crossHalfSize = 5.0f;
    actionButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xfff2ce7c));
    actionButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff15191f));
    actionButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff15191f));
    actionButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    dismissButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    actionButton.onClick = [this]
    {
        // Calling an empty std::function throws, so a click without a handler set is ignored.
        if (onAction)
            onAction();
    };
    dismissButton.onClick = [this]
    {
        if (onDismiss)
            onDismiss();
    };
    // Both buttons start hidden. After changing actionButton's visibility the owner has to call
    // setSuggestion or layoutContent, because showing a child does not lay the card out again.
    addChildComponent (actionButton);
    addChildComponent (dismissButton);
    setSuggestion (false, 0, 0);
}

// Overwrites title and summary, so a message placed in title must be set after this call. 5
// modules and 1 cable give "5 modules, 1 cable"; 0 modules and 3 cables give "3 cables".
void WiringSuggestionCard::setSuggestion (bool isPreviewing, int cableCount, int moduleCount)
{
    const bool starter = moduleCount >= 1;
    const auto cables = juce::String (cableCount) + (cableCount == 1 ? " cable" : " cables");
    summary = starter ? juce::String (moduleCount) + " modules, " + cables : cables;
    previewing = isPreviewing;
    title = starter ? "Starter patch" : "Wiring suggestion";

    const juce::String dismiss = starter ? "Dismiss starter patch suggestion" : "Dismiss wiring suggestion";
    dismissButton.setButtonText (dismiss);
    dismissButton.setTooltip (dismiss);
    dismissButton.setTitle (dismiss);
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

// setBounds calls resized, which re-enters this method when the size changes. The recursion ends
// after one level because the bounds depend on the parent and the text, not on the card's present
// size.
void WiringSuggestionCard::layoutContent()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    // Too little room empties the bounds instead of calling setVisible, so the card returns by
    // itself at the next layout with enough space.
    if (parent->getWidth() < 212 || parent->getHeight() <= 79)
    {
        setBounds ({});
        textArea = {};
        return;
    }

    const auto avail = parent->getWidth() - 28;
    const auto font = cardFont (*this);
    if (!actionButton.isVisible())
    {
        layoutHint (*parent, avail, font);
        return;
    }
    // Both texts are measured so the card keeps its width when a preview swaps title for summary.
    // The 172 is what surrounds the text: 16 padding, 12 text inset, 110 action button, 4 gap and
    // 30 dismiss button.
    const auto textWidth = std::max ((int)std::ceil (font.getStringWidthFloat (title)),
                                     (int)std::ceil (font.getStringWidthFloat (summary))) +
                           172;
    // From a parent width of 258 the text stays even if it has to be squeezed. Below that, text
    // that does not fit is dropped and the action button takes its space.
    const bool roomy = textWidth <= avail || parent->getWidth() >= 258;
    setBounds (14, parent->getHeight() - 64, std::min (avail, textWidth), 50);

    const auto [innerWidth, innerHeight, square] = placeDismissButton();
    const auto remaining = innerWidth - square;
    const auto beside = remaining - std::min (remaining, 4);
    const auto actionWidth = roomy ? std::min (beside, 110) : beside;
    actionButton.setBounds (beside - actionWidth + 8, 8, actionWidth, innerHeight);
    textArea = roomy ? juce::Rectangle<int> (12, 8, std::max (beside - std::min (beside, 110) - 12, 0), innerHeight)
                     : juce::Rectangle<int>();
}

std::tuple<int, int, int> WiringSuggestionCard::placeDismissButton()
{
    // A 30 x 30 square at the right end of the card's inside, vertically centred.
    const auto innerWidth = std::max (getWidth() - 16, 0);
    const auto innerHeight = std::max (getHeight() - 16, 0);
    const auto square = std::min (innerWidth, 30);
    dismissButton.setBounds (innerWidth - (square + (30 - square) / 2) + 8, (innerHeight - 30) / 2 + 8, 30, 30);
    return {innerWidth, innerHeight, square};
}

void WiringSuggestionCard::layoutHint (const juce::Component& parent, int avail, const juce::Font& font)
{
    // A text-only card: the message wrapped into at most 322 px beside the dismiss button.
    const auto maxWidth = std::min (avail, 380);
    juce::AttributedString text;
    text.append (title, font, ui::colours::text);
    text.setJustification (juce::Justification::topLeft);
    text.setWordWrap (juce::AttributedString::byWord);
    textLayout.createLayout (text, (float)(maxWidth - 58), 10000000.0f);
    const auto height = std::max ((int)std::ceil (textLayout.getHeight()), 34);
    // 30 is the 14 px bottom margin plus 16 px padding. A 52 px text gives a 68 px card.
    if (height + 30 > parent.getHeight())
    {
        setBounds ({});
        textArea = {};
        return;
    }
    setBounds (14, parent.getHeight() - height - 30, maxWidth, height + 16);
    const auto [innerWidth, innerHeight, square] = placeDismissButton();
    textArea = {12, 8, std::max (innerWidth - square - 12, 0), innerHeight};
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
    // The message comes from the last layout, so a new title shows only after layoutContent has
    // run.
    if (!actionButton.isVisible())
    {
        const auto height = textLayout.getHeight();
        textLayout.draw (g, {(float)textArea.getX(),
                             (float)textArea.getY() + ((float)textArea.getHeight() - height) / 2.0f,
                             (float)textArea.getWidth(), height});
        return;
    }
    g.setColour (ui::colours::text);
    g.setFont (cardFont (*this));
    g.drawFittedText (previewing ? summary : title, textArea, juce::Justification::centredLeft, 2);
}
} // namespace tessivane
