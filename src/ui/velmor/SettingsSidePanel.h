#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmor
{
// A popup menu shown as a paged list on a floating panel at the right of the component it is
// attached to. Each item is a row; an item with a sub-menu opens it as a new page. The menu is built
// afresh by a provider at every rebuild, so rows always show current ticks and values. The panel is
// driven by mouse, touch and keyboard, and never deletes itself: it asks its owner through onDismiss.
class SettingsSidePanel : public juce::Component, private juce::ComponentListener
{
public:
    // What activating an item does to the panel, and how its row looks.
    enum Behaviour
    {
        closePanel = 0,     // close the panel, then run the item; tick drawn when ticked
        keepOpenSwitch = 1, // run the item, stay; the row shows an on/off switch
        keepOpenToggle = 2, // run the item, stay; a toggleable row with a tick
        keepOpen = 3        // run the item, stay; a plain row with a tick when ticked
    };

    using MenuProvider = std::function<juce::PopupMenu()>;
    using BehaviourFor = std::function<Behaviour (const juce::StringArray& pagePath, const juce::PopupMenu::Item&)>;

    // A button of the panel that shows a focus mark only when focus came from the keyboard, and that
    // a finger dragging the list never clicks.
    class PanelButton : public juce::Button
    {
    public:
        explicit PanelButton (const juce::String& name)
            : juce::Button (name)
        {
        }
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        bool keyPressed (const juce::KeyPress&) override;
        void focusGained (FocusChangeType) override;

        bool keyboardFocusVisible = false;
        bool draggedSinceMouseDown = false;

    protected:
        bool showsFocusMark() const { return keyboardFocusVisible && hasKeyboardFocus (false); }
    };

    // The back arrow and the close cross of the header.
    class HeaderButton : public PanelButton
    {
    public:
        HeaderButton (const juce::String& name, bool showsBackArrow);
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
        const bool showsBackArrow;
    };

    // One menu item.
    class Row : public PanelButton
    {
    public:
        explicit Row (const juce::String& name)
            : PanelButton (name)
        {
        }
        void focusGained (FocusChangeType) override;
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        // Where the row's name and its value (the subtitle) go, in pixels from the row's left.
        struct TextLayout
        {
            int nameWidth = 0;
            int subtitleX = 0;
            int subtitleWidth = 0;
        };
        TextLayout textLayout() const;
        juce::Font nameFont() const;
        static juce::Font subtitleFont();

        int gapAbove = 0;
        std::function<void()> onFocus;
        Behaviour behaviour = closePanel;
        bool hasSubMenu = false, ticked = false, firstInGroup = false, lastInGroup = false;
        juce::String subtitle;
    };

    SettingsSidePanel (MenuProvider menuProvider, BehaviourFor behaviourFor, std::function<void (int)> onItemResult,
                       std::function<void()> onDismiss);
    ~SettingsSidePanel() override;

    // Becomes a visible child covering the whole of parent and follows its size.
    void attachTo (juce::Component& parent);
    // Rebuilds the current page from a fresh menu; the row named focusRowName (if any) gets focus.
    void rebuild (const juce::String& focusRowName);
    void activateAsync (juce::PopupMenu::Item item, Behaviour behaviour);
    void goBackAsync();
    void dismissAsync();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    const juce::StringArray& getPagePath() const noexcept { return pagePath; }
    juce::Rectangle<int> getPanelBounds() const noexcept { return panelBounds; }
    const std::vector<std::unique_ptr<Row>>& getRows() const noexcept { return rows; }
    // The name of the row that holds the keyboard focus, empty when the focus lies elsewhere: what a
    // rebuild is given to keep the focus where it was.
    juce::String focusedRowName() const;
    juce::Viewport& getViewport() noexcept { return viewport; }
    HeaderButton& getBackButton() noexcept { return backButton; }
    HeaderButton& getCloseButton() noexcept { return closeButton; }
    juce::String getPageTitle() const;

    const int inset = 12, headerSize = 32, rowHeight = 38, groupGap = 8;

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component&) override;

    void fitToParent();
    void runActivation (const juce::PopupMenu::Item& item, Behaviour behaviour);
    void scrollIntoView (const Row& row);
    void focusWithMark (PanelButton& button, bool markVisible);
    std::vector<PanelButton*> focusOrder();
    int viewY() const { return viewport.getViewPositionY(); }
    void setViewY (int y) { viewport.setViewPosition (0, y); }

    juce::WeakReference<juce::Component> watchedParent;
    MenuProvider menuProvider;
    BehaviourFor behaviourFor;
    std::function<void (int)> onItemResult;
    std::function<void()> onDismiss;
    juce::StringArray pagePath;
    std::vector<int> scrollStack;
    juce::Component content;
    juce::Viewport viewport;
    HeaderButton closeButton{"Close settings", false};
    HeaderButton backButton{"Back", true};
    std::vector<std::unique_ptr<Row>> rows;
    juce::Rectangle<int> panelBounds;
    int contentHeight = 0;
    bool activationPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsSidePanel)
};
} // namespace velmor
