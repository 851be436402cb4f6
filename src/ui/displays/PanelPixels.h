#pragma once

// Where the panel being painted lands on the pixels of the image it is painted into. A panel image
// refreshed from frame to frame is painted on a fixed pixel grid; a face that keeps parts of itself as
// images of its own draws them on that grid, pixel for pixel, instead of painting them again. Outside
// such a paint (a panel drawn straight onto the window) nothing is known and faces paint as usual.
//
// The grid is set around one panel's paint (`ScopedPanelPixels`, message thread only, as every paint).

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace tessivane
{
// The transform from the painted panel's own coordinates to the image's pixels, when one is set.
std::optional<juce::AffineTransform> paintedPanelPixels() noexcept;

// Sets the grid for the paints made while it lives; the one set before comes back after.
class ScopedPanelPixels
{
public:
    explicit ScopedPanelPixels (const juce::AffineTransform& panelToPixels) noexcept;
    ~ScopedPanelPixels();
    ScopedPanelPixels (const ScopedPanelPixels&) = delete;
    ScopedPanelPixels& operator= (const ScopedPanelPixels&) = delete;

private:
    std::optional<juce::AffineTransform> previous;
};
} // namespace tessivane
