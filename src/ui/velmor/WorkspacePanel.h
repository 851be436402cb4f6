#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace tessivane::ui
{
// A floating panel over the workspace that the user moves by its frame: a body with a transparent
// shadow margin around it. The 6 px strip along the body's edge is the drag handle; clicks on the
// margin fall through to what lies below. Owners position the panel and set the bounds it may move
// in and the divider lines it draws.
class WorkspacePanel : public juce::Component
{
public:
    explicit WorkspacePanel (int margin = 12, juce::uint32 bodyColour = 0xf5171a1f);
    ~WorkspacePanel() override = default;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;

    // True on the body's frame strip, the part that moves the panel.
    virtual bool isInDragArea (juce::Point<float> position) const;

    juce::Rectangle<int> getBody() const noexcept;
    bool isDragging() const noexcept { return dragging; }

    const int margin;
    const juce::uint32 bodyColour;
    juce::Rectangle<int> movementBounds; // in the parent's coordinates; empty: the panel does not move
    std::vector<juce::Line<float>> dividerLines;

private:
    void updateCursor (juce::Point<float> position);

    juce::Point<float> dragStartPointer;
    juce::Point<int> dragStartBody;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WorkspacePanel)
};
} // namespace tessivane::ui
