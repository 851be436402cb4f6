#pragma once

#include "browserlibrary/ModuleHelp.h"
#include "ui/canvas/CanvasHelpPanel.h"
#include "ui/velmor/PresetBrowserCloseButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace tessivane::ui
{
// The floating panel inside the canvas that explains one module: its name, a summary and buttons for
// suggested connections. Selecting a suggestion asks the canvas to preview it; the panel then offers
// the canvas's confirm button ("Apply", or "Unlock to preview" while the cables are locked) and
// "Cancel". The canvas owns the panel, places it and answers its callbacks.
class ModuleHelpPanel : public CanvasHelpPanel
{
public:
    // A label that wraps its text over as many lines as it needs and reports their height; clicks go
    // through it to the panel, so the title moves the panel.
    class WrappedLabel : public juce::Label
    {
    public:
        WrappedLabel (juce::uint32 colour, bool bold, float fontHeight);
        int heightForWidth (int width) const;
        void paint (juce::Graphics&) override;

    private:
        mutable juce::TextLayout layout;
        mutable juce::String layoutText;
        mutable int layoutWidth = -1;
    };

    // One end of a suggested connection as the button pictures it: the module and its socket(s).
    struct EndpointChip
    {
        juce::String moduleText;
        juce::String socketText;
        juce::Colour colour;
        int moduleWidth = 0; // the texts' widths with their padding
        int socketWidth = 0;
        juce::Rectangle<int> moduleArea;
        juce::Rectangle<int> socketArea;
    };

    class ConnectionButton : public juce::Button
    {
    public:
        ConnectionButton (const moduleHelp::Suggestion& suggestion, PatchLabelStyle style);
        int heightForWidth (int width) const;
        void mouseUp (const juce::MouseEvent&) override;
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        const HelpConnection connection;
        mutable EndpointChip source, destination; // areas laid out with the button
        std::function<void()> onChosen;           // a plain left click

    private:
        void layOut (int width) const;

        mutable juce::Rectangle<int> arrowBox;
        mutable juce::TextLayout titleLayout;
        mutable int layoutWidth = -1;
        mutable int laidOutHeight = 0;
    };

    explicit ModuleHelpPanel (Edition edition);
    ~ModuleHelpPanel() override;

    // Fills title, summary and suggestion buttons for `kind` in `labelStyle`; a selection survives by
    // position.
    void rebuild();
    void clearPendingConnection() override;
    void setPendingConnection (const juce::String& status, const juce::String& confirmLabel) override;
    // Hides the suggestions `isMade` reports as made; true when the selected one was hidden.
    bool refreshConnections (const std::function<bool (HelpConnection)>& isMade);

    // The canvas's view of the panel.
    int titleHeightForWidth (int width) const override;
    int summaryHeightForWidth (int width) const override;
    std::vector<int> suggestionRowHeightsForWidth (int width) const override;
    int connectionAreaHeightForWidth (int width) const override;
    bool footerButtonsFitSideBySide (int width) const override;
    int borderInset() const override { return margin; }
    bool isPreviewing() const override;
    bool refreshConnections (const Patch& patch) override;
    void showKind (Kind kind, PatchLabelStyle style, bool toTop) override;
    Kind shownKind() const override { return kind; }
    PatchLabelStyle shownLabelStyle() const override { return labelStyle; }
    [[nodiscard]] std::optional<HelpConnection> selectedConnection() const override;

    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void moved() override;
    bool isInDragArea (juce::Point<float> position) const override;

    const Edition edition;
    velmor::PresetBrowserCloseButton closeButton;
    WrappedLabel title{0xffece8df, true, 17.0f};
    WrappedLabel summary{0xffece8df, false, 14.0f};
    WrappedLabel status{0xffa2aab3, false, 12.0f};
    juce::TextButton confirmButton;
    juce::TextButton cancelButton{"Cancel"};
    juce::Component content;
    juce::Viewport viewport;
    juce::OwnedArray<ConnectionButton> connectionButtons;
    juce::Component::SafePointer<ConnectionButton> selectedButton;
    Kind kind = kinds::adsrEnvelope;
    PatchLabelStyle labelStyle = PatchLabelStyle::hardware;
    bool hasVisibleSuggestions = false;

private:
    void select (ConnectionButton& button);
    void layOutParts();
    int buttonWidth (juce::TextButton& button) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleHelpPanel)
};
} // namespace tessivane::ui
