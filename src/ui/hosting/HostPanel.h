#pragma once

#include "ui/velmor/PresetBrowserCloseButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane
{
// The hosting style: rounded buttons and text fields, bold table headers with a sort arrow.
// Everything else draws as the framework's version-4 look.
class HostPanelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    HostPanelLookAndFeel();
    ~HostPanelLookAndFeel() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted,
                               bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;
};

// A table header in the hosting colours.
void styleHostTableHeader (juce::TableHeaderComponent& header);

// The Host module's picture (a plug-in window with a knob, on a plug and cable) in a 36 x 36 box at
// `origin`; `backgroundColour` is the tile it sits on.
void drawHostModuleGlyph (juce::Graphics&, juce::Colour hostColour, juce::Colour backgroundColour,
                          juce::Point<float> origin);

// The framed overlay of the hosting dialogs: a dark veil over the whole parent and a centred card with
// the Host glyph, a title, a subtitle, a close button, an optional header accessory (a search field)
// and one content component, scaled down uniformly when the card is smaller than its layout size.
// Escape, a press outside the card or the close button hide the panel; the grip at the card's
// bottom-right corner resizes it.
class HostPanel : public juce::Component
{
public:
    HostPanel (juce::String title, juce::String subtitle);
    ~HostPanel() override;

    // The largest card size; the card is smaller when the parent is.
    void setFrameSize (int width, int height);
    // The component below the header (not owned), laid out at no less than the layout size; null with
    // 0 x 0 clears it.
    void setContent (juce::Component* component, int layoutWidth, int layoutHeight);
    // The component at the right of the header (not owned, held weakly) and its requested size.
    void setHeaderAccessory (juce::Component* component, int width, int height);
    // Hides the panel; the showing parent then takes the keyboard focus.
    void close();

    juce::Rectangle<float> getFrameBounds() const noexcept { return frameBounds; }
    juce::Rectangle<float> getGripBounds() const noexcept { return gripBounds; }
    juce::Point<int> getFrameSize() const noexcept { return frameSize; }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getSubtitle() const noexcept { return subtitle; }

    // The margin around the card in a panel of this size.
    static int marginFor (int width, int height) noexcept;
    // The card size a resize drag gives in a panel of this size.
    static juce::Point<int> clampDraggedFrameSize (juce::Point<int> wanted, int panelWidth, int panelHeight) noexcept;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void parentSizeChanged() override;

    velmor::PresetBrowserCloseButton closeButton;

private:
    void fillParent();

    HostPanelLookAndFeel lookAndFeel;
    juce::String title, subtitle;
    juce::Component* content = nullptr;
    juce::Component::SafePointer<juce::Component> headerAccessory;
    juce::Point<int> frameSize{1080, 680};
    juce::Point<int> contentLayoutSize;
    juce::Point<int> headerAccessorySize;
    juce::Rectangle<float> frameBounds, gripBounds;
    juce::Point<float> dragStartSize;
    bool resizing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostPanel)
};
} // namespace tessivane
