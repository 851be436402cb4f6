/*
 * Steps through presets one loadable file at a time. requestPresetStep queues a direction and then
 * runs the queue, starts a scan, or leaves the step waiting while a scan is under way.
 * runQueuedPresetSteps takes the whole queue and plays it in order over the visible rows or a list
 * grouped by category, loading what each step finds before the next begins.
 */
#include "presets/browser/PresetBrowser.h"
#include "presets/browser/PresetBrowserLists.h"

namespace velmor
{
namespace
{
bool isLoadablePreset (const juce::File& file)
{
    return file.getFullPathName().isNotEmpty() && file.existsAsFile();
}
} // namespace

void PresetBrowser::requestPresetStep (int step)
{
    if (step == 0)
        return;
    refreshCurrentPreset();
    // Only the direction is kept: a request of 3 or -3 still moves one preset.
    pendingSteps.add (step > 0 ? 1 : -1);
    if (scanning)
        return;
    if (scanComplete && hasScanned)
        runQueuedPresetSteps();
    else
        startScan();
}

void PresetBrowser::runQueuedPresetSteps()
{
    juce::Array<int> steps;
    // The swap empties the member first, so a step requested during a load joins a fresh queue
    // instead of changing the array being walked.
    steps.swapWith (pendingSteps);
    if (steps.isEmpty())
        return;

    const juce::Component::SafePointer<PresetBrowser> self (this);
    for (const int d : steps)
    {
        // Worked out anew for each step, because the step before may have changed the category and
        // the rows.
        const bool grouped = stepAcrossCategories && searchText.trim().isEmpty();
        juce::Array<int> list;
        if (grouped)
            filterPresets (list, {}, true);
        else
            list = visibleRows;
        const int n = list.size();
        if (n == 0)
            continue;

        const auto& items = presetItems;
        const auto pathOf = [&] (int row) { return items.getReference (list.getUnchecked (row)).file.getFullPathName(); };

        // When the current preset is not listed, a forward step starts on the last row and wraps
        // to the first; a backward step does the reverse.
        int position = d > 0 ? n - 1 : 0;
        if (!grouped)
        {
            for (int row = 0; row < n; ++row)
                if (pathOf (row) == currentPresetPath)
                {
                    position = row;
                    break;
                }
        }
        else
        {
            // If the current preset is missing from its category, the step starts at the
            // category's edge. With rows in categories A, A, C and current category B, a forward
            // step leaves fallback on row 1 and lands on row 2.
            int fallback = d > 0 ? n - 1 : 0;
            int found = -1;
            for (int i = 0; i < n && found < 0; ++i)
            {
                const int row = d > 0 ? i : n - 1 - i;
                const auto& category = items.getReference (list.getUnchecked (row)).category;
                const auto rowCategory = category == tessivane::presets::noCategory ? juce::String() : category;
                if (currentCategory.isEmpty() || rowCategory == currentCategory)
                {
                    if (pathOf (row) == currentPresetPath)
                        found = row;
                    continue;
                }
                const int order = compareCategoryNames (category, currentCategory);
                if ((d > 0 && order < 0) || (d < 0 && order > 0))
                    fallback = row;
            }
            position = found >= 0 ? found : fallback;
        }

        int target = -1;
        for (int move = 1, row = position; move <= n; ++move)
        {
            // Adding n keeps the remainder from going negative: from row 0 of 5, a step of -1
            // gives 4. The last of the n moves returns to the starting row, so a lone loadable
            // preset is loaded again.
            row = (row + d + n) % n;
            if (isLoadablePreset (items.getReference (list.getUnchecked (row)).file))
            {
                target = row;
                break;
            }
        }
        if (target < 0)
            continue;

        const auto& item = items.getReference (list.getUnchecked (target));
        const auto targetCategory = item.category;
        setCurrentPreset (item.file.getFullPathName());
        if (grouped)
        {
            const auto category = targetCategory == tessivane::presets::noCategory ? juce::String() : targetCategory;
            if (category != currentCategory)
            {
                currentCategory = category;
                scanLocations();
            }
        }
        if (currentRow >= 0)
            presetList->scrollToEnsureRowIsOnscreen (currentRow);
        loadCurrentPreset();
        // Loading may have deleted this browser, so no member may be touched before this test.
        if (self == nullptr)
            return;
    }
}
} // namespace velmor
