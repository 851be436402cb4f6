#pragma once

#include "ui/velmor/SidebarRowActionButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace tessivane
{
// One saved group of the library: thumbnail, name, rename and delete buttons. What a row's gestures
// do is its list's business: the row only reports them, so it knows nothing of the list or the view.
class SavedGroupRow : public juce::Component, public juce::TooltipClient
{
public:
    // The gestures a row reports, each with the row's file. Connected by the list that makes the row.
    struct Actions
    {
        std::function<void (const juce::File&)> insert;     // double-click, Return, the press action
        std::function<void (const juce::File&)> toggle;     // Command-click, touch, Space, the toggle action
        std::function<void (const juce::File&)> selectOnly; // a plain click
        std::function<void (const juce::File&)> rename;     // the rename button
        std::function<void (const juce::File&)> remove;     // the delete button
    };

    // `viewport` is the scrolling view the row sits in: a drag decides between scrolling it and dragging
    // the group out. Both it and `actions` outlive the row.
    SavedGroupRow (const juce::File& file, const Actions& actions, juce::Viewport& viewport);
    ~SavedGroupRow() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    juce::String getTooltip() override;

    void setPreview (const juce::Image& image);
    void setSelected (bool isSelected);
    juce::String rowName() const;

    const juce::File file;
    juce::Image preview;
    ui::SidebarRowActionButton renameButton;
    ui::SidebarRowActionButton deleteButton;
    bool selected = false;
    bool dragDecided = false;

private:
    class RowAccessibilityHandler;
    juce::Image makeDragImage() const;
    void report (const std::function<void (const juce::File&)>& action) const;

    const Actions& actions;
    juce::Viewport& viewport;
};
} // namespace tessivane
