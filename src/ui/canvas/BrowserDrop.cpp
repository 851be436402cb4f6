/*
 * Keeps the state of one browser drag, its pointer, picture, wiring plan and group preview, and
 * reports through the return values when something shown has changed.
 */
#include "ui/canvas/BrowserDrop.h"

namespace tessivane
{
bool BrowserDrop::moveKind (Kind dragged, juce::Point<float> position) noexcept
{
    const bool changed = kind != dragged;
    kind = dragged;
    pointer = position;
    return changed;
}

bool BrowserDrop::clearPlan() noexcept
{
    if (!hasPlan())
        return false;
    plan->insertions.clear();
    return true;
}

// Leaves the suppressed flag as it is: only allowPlan lifts it.
void BrowserDrop::endKind() noexcept
{
    kind.reset();
    image = {};
    plan.reset();
}

bool BrowserDrop::moveSavedGroup (const juce::String& path, juce::Point<float> position)
{
    pointer = position;
    if (path == groupPath)
        return false;
    groupPath = path;
    group.reset();
    return true;
}

void BrowserDrop::endSavedGroup() noexcept
{
    groupPath = {};
    group.reset();
}
} // namespace tessivane
