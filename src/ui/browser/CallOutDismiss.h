#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane
{
// Closes the call-out `component` sits in (the add-module picker's), if it sits in one.
inline void dismissEnclosingCallOut (juce::Component& component)
{
    if (auto* callOut = component.findParentComponentOfClass<juce::CallOutBox>())
        callOut->dismiss();
}
} // namespace tessivane
