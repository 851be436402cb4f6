#pragma once

#include "model/Module.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// How a document edit resizes a panel whose size is the instance's own (PatchDocument::resizePanel):
// the kind it is for, the module's fields that hold the size and the ranges they are held to. The
// kind states its rule in its own files; the document and the canvas carry it without naming a kind.
struct PanelResizeRule
{
    Kind kind = -1;
    bool whileMinimised = false;
    float Module::*width = nullptr;
    float Module::*height = nullptr; // null: the panel is square and `width` holds its side
    juce::Range<float> widths;
    juce::Range<float> heights;
};
} // namespace tessivane
