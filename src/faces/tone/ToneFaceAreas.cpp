#include "faces/tone/ToneFaceAreas.h"

namespace tessivane
{
std::optional<juce::Rectangle<float>> toneShaperHistoryArea (Kind kind) noexcept
{
    // The equalisers and the Tiltwerk draw their history over their own plot.
    switch (kind)
    {
        case kinds::tenBandEq:
            return graphicEqPlot();
        case kinds::fourBandParametricEq:
            return parametricEqPlot();
        case kinds::tiltwerk:
            return tiltwerkPlot();
        default:
            return std::nullopt;
    }
}
} // namespace tessivane
