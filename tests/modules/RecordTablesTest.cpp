// The publication compares a record's LFO table, waveform and scope histories only for the kinds whose
// rows say they write them: every other kind must leave them untouched, or the editor could miss a change.

#include "support/ModuleSweep.h"

#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace tessivane::sweep
{
namespace
{
template <typename Values>
bool allZero (const Values& values)
{
    return std::all_of (values.begin(), values.end(), [] (auto value) { return value == 0; });
}

TEST (RecordTables, OnlyTheKindsWhoseRowsSaySoWriteTheTablesAndScopeHistories)
{
    constexpr double rate = 48000.0;
    std::ostringstream broken;
    for (const auto& definition : moduleCatalogue())
    {
        const Kind kind = definition.kind;
        const auto& traits = moduleProcessors()[kind].display;
        if (!hasProcessor (kind) || (traits.ownTables && traits.scopeHistory))
            continue;
        juce::Random random ((juce::int64)kind * 31 + 7);
        SweepHost host (kind, 1, rate, random);
        if (!host.accepted())
            continue;
        FeederSignal::current().fill (Signal::noise, rate, (std::uint32_t)random.nextInt());
        for (int block = 0; block < 200; ++block)
            host.renderBlock();
        for (const auto& record : host.preview->records)
        {
            if (record.moduleId != moduleId)
                continue;
            if (!traits.ownTables && !(allZero (record.lfoTable) && allZero (record.waveform)))
                broken << definition.id << " writes the tables; ";
            if (!traits.scopeHistory && !(allZero (record.scopeHistory[0]) && allZero (record.scopeHistory[1])))
                broken << definition.id << " writes scope histories; ";
        }
    }
    EXPECT_EQ (broken.str(), "");
}
} // namespace
} // namespace tessivane::sweep
