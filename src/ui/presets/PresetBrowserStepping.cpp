/*
 * Moves from the current preset to the next or previous one that loads. A request first waits for
 * leave to replace the patch, then its direction joins pendingSteps, and the queue runs at once if
 * the scan is complete or else stays until one is. Each step builds its own list of candidates and
 * tries them in turn, changing currentPresetPath and currentCategory as it goes. Loading may
 * destroy the browser, so members are used after a load only once the SafePointer has been
 * checked.
 */
#include "ui/presets/PresetBrowser.h"
#include "ui/presets/PresetBrowserLists.h"

#include <optional>
#include <vector>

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
    // The callback may run after the browser has been deleted, so it holds a SafePointer and not a
    // bare this.
    const juce::Component::SafePointer<PresetBrowser> self (this);
    afterPatchReplacementAllowed (
        [self, step]
        {
            if (self != nullptr)
                self->queuePresetStep (step);
        },
        {});
}

void PresetBrowser::queuePresetStep (int step)
{
    refreshCurrentPreset();
    // Only the sign counts: a step of 5 still moves by one preset.
    pendingSteps.add (step > 0 ? 1 : -1);
    // While a scan runs, the step just waits in the queue; starting another scan here would be
    // needless.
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
    // Emptying the queue first means that steps requested during a load go into a fresh
    // pendingSteps and not into the array being walked.
    steps.swapWith (pendingSteps);
    if (steps.isEmpty())
        return;

    const juce::Component::SafePointer<PresetBrowser> self (this);
    for (const int d : steps)
    {
        // Stepping across categories applies only without a search; a search text limits the steps
        // to the visible rows.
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
        // The list holds indexes into presetItems, so a position in the list has to be translated
        // before an item is read.
        const auto pathOf = [&] (int row)
        { return items.getReference (list.getUnchecked (row)).file.getFullPathName(); };

        // Used when the current preset is not in the list: starting from the far end makes the
        // first move wrap. With five rows, forward goes from 4 to 0 and backward from 0 to 4.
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
            // If the current preset is missing from its category, the step starts beside the place
            // where that category belongs. With rows in categories A, A, C, C and B as the current
            // one, forward falls back to row 1 and tries row 2 first; backward falls back to row 2
            // and tries row 1. This relies on the rows being in compareCategoryNames order.
            int fallback = d > 0 ? n - 1 : 0;
            int found = -1;
            for (int i = 0; i < n && found < 0; ++i)
            {
                const int row = d > 0 ? i : n - 1 - i;
                const auto& category = items.getReference (list.getUnchecked (row)).category;
                // currentCategory holds an empty string for presets without a category, so the
                // row's marker is converted before the two are compared.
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

        // The other rows in the step's direction from the current one: a preset that does not load
        // is passed (the editor tells why, once) and the next one is tried. A bank of one preset
        // loads that one again, as a step always did.
        struct Candidate
        {
            juce::String path, category;
        };
        // Candidates are copies, so the loading loop below does not depend on presetItems staying
        // unchanged while presets load.
        std::vector<Candidate> candidates;
        std::optional<Candidate> current;
        for (int move = 1, row = position; move <= n; ++move)
        {
            // Adding n keeps the remainder from going negative when stepping back from row 0.
            // After n moves each row has been visited once, the starting row last.
            row = (row + d + n) % n;
            const auto& item = items.getReference (list.getUnchecked (row));
            if (!isLoadablePreset (item.file))
                continue;
            Candidate candidate{item.file.getFullPathName(), item.category};
            if (candidate.path == currentPresetPath)
                current = std::move (candidate);
            else
                candidates.push_back (std::move (candidate));
        }
        const bool reloadOnly = candidates.empty();
        if (reloadOnly && !current)
            continue;
        if (reloadOnly)
            candidates.push_back (*current);

        const auto categoryBefore = currentCategory;
        bool loaded = false;
        for (const auto& candidate : candidates)
        {
            setCurrentPreset (candidate.path);
            if (grouped)
            {
                const auto category =
                    candidate.category == tessivane::presets::noCategory ? juce::String() : candidate.category;
                if (category != currentCategory)
                {
                    // The category is set before the rescan, and both come before currentRow is
                    // read for scrolling.
                    currentCategory = category;
                    scanLocations();
                }
            }
            if (currentRow >= 0)
                presetList->scrollToEnsureRowIsOnscreen (currentRow);
            loadCurrentPreset();
            // After a load that deleted the browser, no member may be touched, so this check has
            // to come straight after the call.
            if (self == nullptr)
                return;
            // The editor took the preset when it now reports it as its own; a refused load leaves
            // the patch and the preset it came from as they were.
            if (reloadOnly || !currentPresetProvider || currentPresetProvider() == candidate.path)
            {
                loaded = true;
                break;
            }
        }
        if (loaded)
            continue;

        // The failed attempts may have moved to another category; it is put back before the
        // current preset is set again.
        if (currentCategory != categoryBefore)
        {
            currentCategory = categoryBefore;
            scanLocations();
        }
        // Reached only when the provider was set and named another preset after each attempt, so
        // the call needs no null check.
        setCurrentPreset (currentPresetProvider());
        showError ("No other preset in this bank could be loaded.");
        // The rest of the queue would meet the same presets again.
        pendingSteps.clearQuick();
        return;
    }
}
} // namespace velmor
