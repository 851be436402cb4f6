#include "ui/faces/utility/UtilityLiveRegions.h"

#include "canvasgeometry/LiveDisplayGeometry.h"
#include "canvasgeometry/LiveModuleFacts.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "model/SocketLookup.h"

namespace tessivane
{
namespace
{
// The CV Shaper's dot where its patched input meets the curve, while the engine plays it.
void paintCvShaperMarks (const FaceLiveMarks& marks)
{
    const auto& module = marks.module;
    const auto& live = marks.live;
    const auto patched = (marks.connectedInputs & 1u) != 0;
    if (module.bypassed || !marks.liveDataCurrent || !patched || !live.filled)
        return;
    const auto corner =
        cvShaperMarkerBounds (module.parameters[positions::cv_shaper::parameter::range],
                              {module.shaperWidth, module.shaperHeight}, live.shaperInput.y, live.shaperInput.x);
    const auto marker = juce::Rectangle<float> (corner.x, corner.y, 16.0f, 16.0f).transformedBy (marks.toCanvas);
    auto& g = marks.g;
    if (!g.clipRegionIntersects (marker.getSmallestIntegerContainer()))
        return;
    g.setColour (juce::Colour (definitionOf (module).colour).withAlpha ((juce::uint8)0x4c));
    g.fillEllipse (marker);
    g.setColour (juce::Colours::white);
    g.fillEllipse (marker.withSizeKeepingCentre (marker.getWidth() * 0.375f, marker.getHeight() * 0.375f));
}
} // namespace

void addUtilityLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    // The CV Shaper's live dot is marked over its cached face.
    table[kinds::cvShaper].marks = &paintCvShaperMarks;
}
} // namespace tessivane
