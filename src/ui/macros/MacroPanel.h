#pragma once

#include "ui/macros/MacroControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace tessivane
{
namespace ui
{
class DraggableDialog;
}

// The side panel of the 64 macro slots: one row per slot in use (plus slots the user just added or
// renamed, and the patch's initial empty slot), each with its target rows when its parameter list is
// expanded; adding, removing (asking first when parameters are assigned), renaming, reordering by a
// grip or the arrow keys, and showing a macro's or a target's modules on the canvas. The panel keeps
// no copy of the macros: every action is an edit of the document, and it rebuilds from the document
// after each change it hears of.
//
// Sources: MacroPanel.cpp (construction, rebuild, layout, painting, actions), MacroPanelReorder.cpp
// (the grip and the reorder drag), MacroTargetRow.cpp (target rows).
class MacroPanel : public juce::Component, public juce::ChangeListener, public juce::Timer
{
public:
    class TargetControl;

    class RowsContainer : public juce::Component
    {
    public:
        explicit RowsContainer (MacroPanel& owner)
            : panel (owner)
        {
        }
        void paint (juce::Graphics&) override;

    private:
        MacroPanel& panel;
    };

    class ReorderGrip : public juce::Component, public juce::SettableTooltipClient
    {
    public:
        ReorderGrip (MacroPanel& owner, int slot);
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override { repaint(); }
        void mouseExit (const juce::MouseEvent&) override { repaint(); }
        void paint (juce::Graphics&) override;
        bool keyPressed (const juce::KeyPress&) override;
        void focusGained (FocusChangeType) override;
        void focusLost (FocusChangeType) override;

        MacroPanel& panel;
        const int slot;
        bool focusRing = false;
    };

    class AddMacroButton : public MacroPanelButton<juce::Button>
    {
    public:
        AddMacroButton();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };

    class ParameterListButton : public MacroPanelButton<juce::TextButton>
    {
    public:
        ParameterListButton();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };

    struct DropTarget
    {
        int slot = -1;
        bool after = false;
        bool valid = false;

        bool operator== (const DropTarget&) const = default;
    };

    struct ReorderDrag
    {
        bool active = false;
        int slot = -1;
        int pointer = -1;
        juce::Point<int> start, last;
        int grabOffset = 0;
        int state = 0; // 0 waiting for a long press, 1 armed, 2 dragging
        std::array<int, 64> savedTops{};
        DropTarget target;
    };

    static constexpr int slotCount = 64;
    static constexpr int rowHeight = 87;
    static constexpr int targetRowHeight = 66;
    static constexpr int rowGap = 4;
    static constexpr int viewportTop = 34;

    explicit MacroPanel (MacroPanelHost& host);
    ~MacroPanel() override;

    void rebuild();
    void requestMacroRemoval (int slot);
    void removeMacroSlot (int slot);
    void setParameterListShown (int slot, bool shown);
    void activateMacro (int slot, bool strong);
    // One macro's target rows, a step of the rebuild; true when a row was created.
    bool syncTargetRows (int slot, const DocumentState& state);
    void addMacro();

    // Reorder steps.
    void cancelReorder();
    DropTarget dropTargetAt (juce::Point<int> viewportPosition) const;
    void updateDropTarget();
    void armReorder();
    [[nodiscard]] bool moveWithKeys (int slot, int direction);

    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    // Set by the editor window: show these targets' modules on the canvas (the flag asks to restore,
    // bring forward and frame them), and ask before removing a macro with assigned parameters.
    std::function<void (const std::vector<MacroTarget>&, bool)> onTargetActivated;
    std::function<void (int, int, std::function<void()>)> onRemoveRequested;

    bool isRowShown (int slot) const { return rows[(size_t)slot]->isVisible(); }
    int shownRowCount() const;
    // The content top of a row before a reorder drag moved it.
    int dragRowTop (int slot) const;

    MacroPanelHost& host;
    std::uint64_t lastChangeCount = 0;
    std::uint64_t lastGeneration = 0;
    // A change came while a window kept the panel hidden: it is rebuilt once shown.
    bool rebuildWhenShown = false;
    RowsContainer rowsContainer{*this};
    juce::Viewport viewport;
    AddMacroButton addButton;
    ParameterListButton collapseAllButton;
    std::array<bool, slotCount> keepShown{};
    std::array<int, slotCount> displayOrder{};
    std::array<std::unique_ptr<MacroControl>, slotCount> rows;
    std::array<std::unique_ptr<ReorderGrip>, slotCount> grips;
    std::array<ParameterListButton, slotCount> parameterListButtons;
    std::array<std::vector<std::unique_ptr<TargetControl>>, slotCount> targetRows;
    juce::Component::SafePointer<ui::DraggableDialog> openPicker;
    // Where the value-list pickers appear; the top-level component when empty.
    juce::Component::SafePointer<juce::Component> dialogHost;
    juce::ComponentAnimator animator;
    ReorderDrag drag;

private:
    bool targetRowsShown (int slot) const;
    int rowHeightFor (int slot) const;
    void scrollToShow (juce::Rectangle<int> contentArea);
    juce::Rectangle<int> floatingRowBounds() const;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MacroPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroPanel)
};
} // namespace tessivane
