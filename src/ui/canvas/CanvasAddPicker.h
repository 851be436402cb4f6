#pragma once

#include "catalogue/Kinds.h"
#include "catalogue/SocketLabels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tessivane
{
// What the canvas needs of the add-module picker: a call-out that offers the kinds and reports the one
// the user chose. The module browser's picker implements it; the window installs it
// (PatchCanvas::setAddPicker), and a canvas without one opens nothing.
class CanvasAddPicker
{
public:
    virtual ~CanvasAddPicker() = default;

    // Opens the picker pointing at `point` of `owner` (its own coordinates), naming the kinds in `style`;
    // `choose` runs with the kind chosen, never when the picker is dismissed.
    virtual void show (juce::Component& owner, juce::Point<int> point, std::function<void (Kind)> choose,
                       PatchLabelStyle style) = 0;
};
} // namespace tessivane
