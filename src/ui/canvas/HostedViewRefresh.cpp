/*
 * Stores a new overlay region together with its module id; an unchanged region leaves both as they
 * were.
 */
#include "ui/canvas/HostedViewRefresh.h"

#include "ui/canvas/SameRegion.h"

#include <utility>

namespace tessivane
{
bool HostedViewRefresh::setOverlay (juce::RectangleList<float> newRegion, int moduleId)
{
    if (sameRegion (newRegion, region))
        return false;
    region = std::move (newRegion);
    module = moduleId;
    return true;
}
} // namespace tessivane
