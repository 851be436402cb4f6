/*
 * Turns the preview's random-step records into pairs of module id and report, skipping records
 * whose module id is 0.
 */
#include "engine/SequencerReports.h"

#include <memory>

namespace tessivane
{
std::vector<std::pair<std::int32_t, SequencerReport>> readSequencerReports (const PreviewState& preview)
{
    using Records = decltype (preview.randomValues);
    // The loop below reads this private copy, so a record that changes meanwhile cannot mix old
    // and new steps in one report.
    auto copy = std::make_unique<Records>();
    std::vector<std::pair<std::int32_t, SequencerReport>> reports;
    if (!readUnderSequence (preview.randomSequence, preview.randomValues, *copy))
        return reports;
    for (const auto& record : *copy)
    {
        if (record.moduleId == 0)
            continue;
        SequencerReport report;
        report.revision = record.revision;
        report.serial = record.changeCounter;
        report.steps = record.values;
        reports.emplace_back (record.moduleId, report);
    }
    return reports;
}
} // namespace tessivane
