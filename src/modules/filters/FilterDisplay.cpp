/*
 * Copies the first eight live values of the shown voice's runtime into the preview record, leaving
 * it untouched without one.
 */
#include "modules/filters/FilterDisplay.h"

#include <algorithm>

namespace tessivane
{
void publishFilterReadouts (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    if (module.shown != nullptr && module.shown->runtime != nullptr)
        std::copy_n (module.shown->runtime->liveValues.begin(), 8, record.liveValues.begin());
}
} // namespace tessivane
