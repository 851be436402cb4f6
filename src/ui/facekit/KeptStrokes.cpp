#include "ui/facekit/KeptStrokes.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace tessivane
{
namespace
{
struct KeptOutline
{
    juce::Path source;
    juce::PathStrokeType stroke{1.0f};
    float scale = 0.0f;
    juce::Path outline;
    std::uint64_t lastUse = 0;
};

class KeptOutlines
{
public:
    KeptOutlines() { kept.reserve ((size_t)keptStrokeCapacity); }

    const juce::Path& outlineFor (const juce::Path& path, const juce::PathStrokeType& stroke, float scale)
    {
        ++clock;
        // The bounds are kept by the path itself, so they turn most strangers away before the points
        // are compared.
        const auto bounds = path.getBounds();
        for (auto& entry : kept)
            if (entry.scale == scale && entry.stroke == stroke && entry.source.getBounds() == bounds &&
                entry.source == path)
            {
                entry.lastUse = clock;
                ++reused;
                return entry.outline;
            }

        auto& slot = kept.size() < (size_t)keptStrokeCapacity
                         ? kept.emplace_back()
                         : *std::min_element (kept.begin(), kept.end(),
                                              [] (const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
        slot.source = path;
        slot.stroke = stroke;
        slot.scale = scale;
        slot.lastUse = clock;
        stroke.createStrokedPath (slot.outline, path, {}, scale);
        ++made;
        return slot.outline;
    }

    KeptStrokeCounts counts() const noexcept { return {(int)kept.size(), made, reused}; }

private:
    std::vector<KeptOutline> kept;
    std::uint64_t clock = 0, made = 0, reused = 0;
};

// The outlines of the thread that painted first (the message thread in the programs); paints on any
// other thread stroke afresh. Not one per thread: an object a thread keeps with a destructor would hold
// a plug-in's library in memory after its host unloads it, until that thread ends.
KeptOutlines* outlinesOfThisThread()
{
    static KeptOutlines kept;
    static const auto owner = std::this_thread::get_id();
    return std::this_thread::get_id() == owner ? &kept : nullptr;
}

// How far a stroke's outline may reach beyond its path: half the thickness with curved or bevelled
// joints and rounded or square ends, up to three and a half thicknesses at a mitred joint.
float strokeReach (const juce::PathStrokeType& stroke) noexcept
{
    return 4.0f * stroke.getStrokeThickness() + 1.0f;
}
} // namespace

void strokeKept (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke)
{
    if (g.isClipEmpty() || path.isEmpty())
        return;
    const auto reach = path.getBounds().expanded (strokeReach (stroke));
    if (!g.clipRegionIntersects (reach.getSmallestIntegerContainer()))
        return;
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (auto* kept = outlinesOfThisThread())
        return g.fillPath (kept->outlineFor (path, stroke, scale));
    juce::Path outline;
    stroke.createStrokedPath (outline, path, {}, scale);
    g.fillPath (outline);
}

void drawRoundedRectangleKept (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float thickness)
{
    juce::Path outline;
    outline.addRoundedRectangle (area, cornerSize);
    strokeKept (g, outline, juce::PathStrokeType (thickness));
}

KeptStrokeCounts keptStrokeCounts() noexcept
{
    const auto* kept = outlinesOfThisThread();
    return kept != nullptr ? kept->counts() : KeptStrokeCounts{};
}
} // namespace tessivane
