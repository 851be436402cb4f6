#include "ui/displays/PanelPixels.h"

namespace tessivane
{
namespace
{
// Panels are painted on the message thread only.
std::optional<juce::AffineTransform> panelPixels;
} // namespace

std::optional<juce::AffineTransform> paintedPanelPixels() noexcept
{
    return panelPixels;
}

ScopedPanelPixels::ScopedPanelPixels (const juce::AffineTransform& panelToPixels) noexcept
    : previous (panelPixels)
{
    panelPixels = panelToPixels;
}

ScopedPanelPixels::~ScopedPanelPixels()
{
    panelPixels = previous;
}
} // namespace tessivane
