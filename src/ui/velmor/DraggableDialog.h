#pragma once

#include "ui/velmor/PresetBrowserCloseButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tessivane::ui
{
// An in-editor dialog card. The component covers its whole parent; the card inside it can be dragged
// by its title strip and is placed beside an anchor when shown as a panel. Modal dialogs dim the
// editor behind the card; panel dialogs leave clicks beside the card to the workspace and close on
// Escape. Subclasses lay out their controls below the title strip.
class DraggableDialog : public juce::Component
{
public:
    // How a dialog looks: whether it scales with the window's height, and its dark style.
    struct Style
    {
        bool scalesWithHeight = false;
        bool dark = false;
    };

    DraggableDialog (const juce::String& componentID, const juce::String& title, int designWidth, int designHeight,
                     Style style);
    ~DraggableDialog() override = default;

    // The text button of the dialogs: a rounded body, its text centred and cut with an ellipsis; a
    // primary button's text is bold.
    class ActionButton : public juce::Button
    {
    public:
        ActionButton (const juce::String& text, bool primary, bool darkStyle);
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        const bool primary, darkStyle;
    };

    // Shows the close button in the title strip; clicking it closes the dialog.
    void enableCloseButton (const juce::String& tooltip);
    // Shows the dialog as a panel over parent, beside anchor; onClose runs (posted) when it closes.
    void showAsPanel (juce::Component& parent, juce::Component& anchor, std::function<void()> onClose);
    // Modal: leaves the modal state with result 0. Panel: hides the dialog and posts the close
    // callback once (a second close runs nothing).
    void close();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    juce::MouseCursor getMouseCursor() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void parentSizeChanged() override;

    // Lets a subclass place controls in the title strip; it shrinks the title rectangle accordingly.
    virtual void layoutTitleBar (juce::Rectangle<int>& title);
    virtual void layoutContent (juce::Rectangle<int> content) = 0;

    // Places the card of at most the design size about centre, clamped into area.
    void layoutCard (juce::Rectangle<int> area, juce::Point<int> centre);
    int titleHeight (int cardHeight) const noexcept;
    float titleFontHeight() const noexcept;

    juce::Rectangle<int> getCardBounds() const noexcept { return cardBounds; }
    juce::Rectangle<int> getTitleBounds() const noexcept { return titleBounds; }
    juce::Rectangle<int> getTitleStrip() const noexcept;
    bool isPanelMode() const noexcept { return panelMode; }
    bool wasMovedByUser() const noexcept { return movedByUser; }

    const int designWidth, designHeight;
    const bool scalesWithHeight, darkStyle;

protected:
    velmor::PresetBrowserCloseButton closeButton;

private:
    juce::Rectangle<int> layoutArea() const noexcept;
    void repaintCards (juce::Rectangle<int> before);

    bool panelMode = false;
    std::function<void()> closeCallback;
    juce::WeakReference<juce::Component> anchor;
    juce::Rectangle<int> cardBounds, titleBounds;
    juce::Point<int> dragOffset;
    int dragSourceIndex = -1;
    bool dragging = false;
    juce::Point<int> userCentre;
    bool movedByUser = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DraggableDialog)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableDialog)
};
} // namespace tessivane::ui
