#pragma once

#include "ui/browser/ModuleBrowser.h"
#include "ui/canvas/CanvasAddPicker.h"

namespace tessivane
{
// The canvas's add-module picker: the module browser in its picker presentation, in a call-out.
class CanvasModulePicker : public CanvasAddPicker
{
public:
    void show (juce::Component& owner, juce::Point<int> point, std::function<void (Kind)> choose,
               PatchLabelStyle style) override
    {
        // The call-out needs an owner on screen to point from.
        if (owner.isShowing())
            ModuleBrowser::showPicker (owner, point, std::move (choose), style);
    }
};
} // namespace tessivane
