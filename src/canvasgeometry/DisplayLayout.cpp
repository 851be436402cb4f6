/*
 * Maps a panel rectangle to canvas coordinates: the kind's face scale applies to its offset and
 * size, not to the module's position.
 */
#include "canvasgeometry/ControlLayout.h"

#include "model/ModuleGeometry.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

Rect moduleRectToCanvas (Kind kind, juce::Point<float> modulePosition, Rect rect) noexcept
{
    const auto scale = faceScale (kind);
    return {modulePosition.x + rect.getX() * scale, modulePosition.y + rect.getY() * scale, rect.getWidth() * scale,
            rect.getHeight() * scale};
}
} // namespace tessivane
