#pragma once

// Bringing a module the user just added into sight: the view moved the least so that its panel shows
// whole in the room below the toolbox band, with a small margin, where it would otherwise lie partly
// under the band or beyond an edge of the canvas (behind the keyboard or the side column beside it).

#include "model/Patch.h"
#include "ui/canvas/ViewController.h"

#include <optional>

namespace tessivane
{
struct HostPluginFacts;

// The view to show instead of `current`, or none when the box (patch coordinates) already shows whole.
// A box larger than the room is brought in by its top-left corner.
[[nodiscard]] std::optional<View> viewRevealing (juce::Rectangle<float> box, const View& current, const ViewRoom& room);

// The same for the panel of module `id` of the patch, as the canvas draws it; none without that module.
[[nodiscard]] std::optional<View> viewRevealingModule (const Patch& patch, int id, const HostPluginFacts* plugins,
                                                       const View& current, const ViewRoom& room);
} // namespace tessivane
