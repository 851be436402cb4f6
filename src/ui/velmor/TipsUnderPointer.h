#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmor
{
// Keeps a tooltip window only while the pointer is over the area whose tips it shows. The framework's
// tooltip window looks for the component under the pointer eight times a second for as long as it
// exists, so a window that owned its tooltip windows for good woke the program sixteen times a second
// with nobody near it. The tooltip window is made when the pointer enters the area and deleted, its tip
// hidden, when the pointer leaves.
class TipsUnderPointer final : private juce::MouseListener
{
public:
    using MakeWindow = std::function<std::unique_ptr<juce::TooltipWindow>()>;
    // Whether a component under the pointer (the area or a component inside it) has its tips shown here.
    using Covers = std::function<bool (const juce::Component&)>;

    TipsUnderPointer (juce::Component& area, MakeWindow makeWindow, Covers covers = {});
    ~TipsUnderPointer() override;

    // The tooltip window while the pointer is over the area, else null.
    juce::TooltipWindow* window() const noexcept { return tips.get(); }
    // Makes or deletes the window for the component now under the pointer (null: none).
    void follow (const juce::Component* underPointer);
    // Hides a tip that shows.
    void hideTip();

private:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;

    juce::Component& area;
    MakeWindow make;
    Covers covers;
    std::unique_ptr<juce::TooltipWindow> tips;
};
} // namespace velmor
