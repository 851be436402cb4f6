#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tessivane::ui
{
// The small dark text button of the side panels: a translucent rounded body with a thin white
// outline, an upper-cased caption, an optional icon and drop-down arrow; the captions "+" and "-"
// are drawn as strokes.
class KelvaneButton : public juce::TextButton
{
public:
    explicit KelvaneButton (const juce::String& text = {});
    ~KelvaneButton() override;

    std::unique_ptr<juce::Drawable> icon;
    bool showsDropDownArrow = false;

    // The colours of the body, outline, caption and arrow in a state.
    struct Look
    {
        juce::Colour fill, outline, text, arrow;
    };
    static Look lookFor (bool enabled, bool highlighted, bool down);

    // The caption's area width: the button less the arrow's room and the side margins.
    int textAreaWidth() const noexcept;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelvaneButton)
};
} // namespace tessivane::ui
