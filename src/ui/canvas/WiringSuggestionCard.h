#pragma once

#include "ui/velmor/RemoveButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <tuple>

namespace tessivane
{
// A guidance card over the canvas: a line of text with an action button and a dismiss button, or (with
// the action button hidden) a wrapped message. The canvas has two, the starter-patch and wiring card
// and the mod-wheel hint.
class WiringSuggestionCard : public juce::Component
{
public:
    WiringSuggestionCard();

    // What the card offers: the starter patch (modules > 0) or suggested cables, and whether they are
    // being previewed (the action then applies them).
    void setSuggestion (bool previewing, int cableCount, int moduleCount);
    void layoutContent();

    void paint (juce::Graphics&) override;
    void resized() override { layoutContent(); }
    void lookAndFeelChanged() override { layoutContent(); }

    std::function<void()> onAction;
    std::function<void()> onDismiss;

    juce::TextButton actionButton;
    ui::RemoveButton dismissButton{"Dismiss wiring suggestion"}; // its text is its tooltip and title
    juce::String title;
    juce::String summary;
    bool previewing = false;

    // Where the text is drawn (card coordinates); empty when there is no room for it.
    juce::Rectangle<int> getTextArea() const noexcept { return textArea; }

private:
    void layoutHint (const juce::Component& parent, int avail, const juce::Font& font);
    // Places the dismiss button; the card's inner width and height and the button's square.
    std::tuple<int, int, int> placeDismissButton();

    juce::Rectangle<int> textArea;
    juce::TextLayout textLayout; // the wrapped message of a card without an action button

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WiringSuggestionCard)
};
} // namespace tessivane
