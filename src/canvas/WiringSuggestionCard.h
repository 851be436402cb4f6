#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tessivane
{
// A guidance card over the canvas: a line of text with an action button and a dismiss button. The
// canvas has two, the starter-patch and wiring card and the mod-wheel hint.
class WiringSuggestionCard : public juce::Component
{
public:
    // A cross; its text serves as its tooltip and accessible title.
    class DismissButton : public juce::Button
    {
    public:
        DismissButton()
            : juce::Button ({})
        {
        }
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };

    WiringSuggestionCard();

    // What the card offers: the starter patch (modules > 0) or suggested cables, and whether they are
    // being previewed (the action then applies them).
    void setSuggestion (bool previewing, int cableCount, int moduleCount);
    void layoutContent();

    void paint (juce::Graphics&) override;
    void resized() override { layoutContent(); }

    std::function<void()> onAction;
    std::function<void()> onDismiss;

    juce::TextButton actionButton;
    DismissButton dismissButton;
    juce::String title;
    juce::String summary;
    bool previewing = false;

private:
    juce::Rectangle<int> textArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WiringSuggestionCard)
};
} // namespace tessivane
