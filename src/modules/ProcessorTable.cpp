// The table of every kind's processor, gathered from the families' rows
// (modules/<family>/<Family>Processors.h); it names no kind itself. A kind without a row outputs silence.

#include "modules/ProcessorTable.h"

#include "catalogue/StereoEffectKinds.h"
#include "engine/interface/AnalyserStreams.h"
#include "modules/BypassRouting.h"
#include "modules/FamilyProcessorRows.h"

namespace tessivane
{
namespace
{
constexpr ProcessorTable::Rows makeRows() noexcept
{
    ProcessorTable::Rows rows{};
    // Every row starts as a whole default row. g++ 12 left the rows that this function only assigns
    // field by field zeroed in their small fields, so their -1 "none" defaults read as input or
    // parameter 0.
    for (auto& row : rows)
        row = KindProcessor{};
    for (const auto addFamily : familyProcessorRows)
        addFamily (rows);

    // What kinds share whatever their family: a bypassed stereo effect hands its pair on, and the engine
    // publishes the analysers' streams a face draws.
    for (const Kind kind : stereoEffectKinds)
        rows[(size_t)kind].bypassPasses = &bypass_routing::stereoPair;
    for (size_t kind = 0; kind < rows.size(); ++kind)
        rows[kind].display.analyserStreams = analyserStreamsOf ((Kind)kind);
    return rows;
}

constexpr ProcessorTable table{makeRows()};
} // namespace

const ProcessorTable& moduleProcessors() noexcept
{
    return table;
}
} // namespace tessivane
