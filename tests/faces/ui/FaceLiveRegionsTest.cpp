// The live regions the families give their faces: every one is a real area of its kind's panel.

#include "ui/faces/FaceLiveRegions.h"

#include "model/Module.h"
#include "model/ModuleGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane::face_live_regions_test
{
namespace
{
// Walks the whole kind catalogue and asks each kind for its live regions, collecting what the
// kind's add callback reports and checking it against a panel of that kind's box size. The
// collector filters nothing, so empty or off-panel rectangles reach the checks.
struct CollectedRegions final : FaceRegions
{
    std::vector<juce::Rectangle<float>> areas;
    void add (juce::Rectangle<float> area) override { areas.push_back (area); }
};

TEST (FaceLiveRegions, EveryRegionOfEveryKindIsAnAreaOfItsPanel)
{
    int kindsWithRegions = 0;
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        const auto regions = faceLiveRegionsOf (kind);
        if (regions.add == nullptr)
        {
            EXPECT_FALSE (regions.displayInParts) << "kind " << kind << " keeps only parts it never names";
            continue;
        }
        ++kindsWithRegions;
        Module module;
        module.kind = kind;
        const auto box = moduleBoxSize (module);
        const juce::Rectangle<float> panel (box.width, box.height);
        CollectedRegions collected;
        regions.add (module, collected);
        EXPECT_FALSE (collected.areas.empty()) << "kind " << kind;
        for (const auto& area : collected.areas)
        {
            EXPECT_FALSE (area.isEmpty()) << "kind " << kind;
            EXPECT_TRUE (panel.contains (area))
                << "kind " << kind << ": " << area.toString() << " off " << panel.toString();
        }
    }
    // Without this count the loop would pass even if no kind had any regions at all.
    EXPECT_GT (kindsWithRegions, 0);
}

TEST (FaceLiveRegions, AKindOutsideTheCatalogueHasNone)
{
    // Valid kinds run from 0 to count - 1, so these two sit just past either end, and the lookup
    // must give an empty answer for both.
    for (const Kind kind : {-1, kinds::count})
    {
        EXPECT_EQ (faceLiveRegionsOf (kind).add, nullptr);
        EXPECT_FALSE (faceLiveRegionsOf (kind).displayInParts);
    }
}
} // namespace
} // namespace tessivane::face_live_regions_test
