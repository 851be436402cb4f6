// The processor table is gathered from the families' rows: each kind's row comes from one family only,
// the rows name ports and parameters the catalogue has, and the table holds what it held when the
// families took their rows over from one shared list (a digest of every field).

#include "catalogue/DefinitionLookup.h"
#include "modules/FamilyProcessorRows.h"
#include "modules/ProcessorTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <sstream>
#include <string>

namespace tessivane
{
namespace
{
// Turns table rows into text, so that rows can be compared and hashed without an equality
// operator. The text shows which rows a family wrote, by running the family on a table where
// defaultRows has set each row to KindProcessor{} and looking for rows that no longer read like
// the default. The same text, for all kinds in order, feeds the digest of the assembled table from
// moduleProcessors. Ports and parameters are checked apart from that, against the largest counts
// the catalogue gives for a kind.
ProcessorTable::Rows defaultRows()
{
    ProcessorTable::Rows rows;
    for (auto& row : rows)
        row = KindProcessor{};
    return rows;
}

// What a row says, as text: which hooks it has, which of them are one function, and every other field.
std::string describe (const KindProcessor& row)
{
    std::ostringstream text;
    // Writes only whether a hook is set, not its address, since addresses differ between builds
    // and would change the digest. The callers cast to one pointer type so that hooks of different
    // signatures fit.
    const auto hook = [&text] (const char* name, const void* function)
    {
        if (function != nullptr)
            text << name << ' ';
    };
    hook ("process", (const void*)row.process);
    hook ("processVoices", (const void*)row.processVoices);
    hook ("makeState", (const void*)row.makeState);
    hook ("configure", (const void*)row.configure);
    hook ("prepareBlock", (const void*)row.prepareBlock);
    hook ("refreshParameters", (const void*)row.refreshParameters);
    hook ("publishDisplay", (const void*)row.publishDisplay);
    hook ("publishGrains", (const void*)row.publishGrains);
    hook ("passNotes", (const void*)row.passNotes);
    hook ("latency", (const void*)row.latency);
    hook ("bypassPasses", (const void*)row.bypassPasses);
    hook ("keepsRuntime", (const void*)row.keepsRuntime);
    hook ("setUpNode", (const void*)row.setUpNode);
    hook ("bypassedPassesNotes", (const void*)row.bypassedPassesNotes);
    hook ("takePadTap", (const void*)row.takePadTap);
    hook ("settledRun", (const void*)row.settledRun);
    hook ("stereoEffect", (const void*)row.stereoEffect);
    // Two empty hooks would also compare equal, so the null test keeps rows with neither from
    // being marked as sharing a function.
    if (row.refreshParameters != nullptr && row.refreshParameters == row.prepareBlock)
        text << "refreshIsPrepare ";
    const auto& d = row.display;
    // Labels, spaces and order are all part of the digest, so adding or moving a field here
    // changes it even when no row has changed. The casts to int make the fields print as numbers
    // whatever their own type.
    text << "| " << row.stereoStage << row.stereoEffectKind << row.watchesConnectedInputs << row.watchesOutputsInUse
         << row.listsConnectedInputs << row.refreshedAfterEdit << row.followsChannelNotes << row.arpeggiates
         << row.makesNoNodes << " stereo " << row.stereoCapableOutputs << " level " << (int)row.outputLevelParameter
         << " watched " << (int)row.watchedInput << " followed " << row.followedInputs << " delayed "
         << row.delayedInputs << " everyVoice " << (int)row.everyVoiceInput << " lfoClock " << (int)row.lfoClockInput
         << " lfoWave " << (int)row.lfoWaveOutput << " | display " << (int)d.shownVoice << (int)d.status << (int)d.note
         << (int)d.voiceState << (int)d.activity << ' ' << (int)d.activityValues << ' ' << (int)d.busMeters << ' '
         << d.scopeHistory << d.secondPhase << d.voiceSecondPhase << d.voiceDisplayNote << d.waveform << d.ownTables
         << d.singleStream << ' ' << (int)d.analyserStreams;
    return text.str();
}

std::string kindName (Kind kind)
{
    // A kind without a record still gets a usable name for the trace, such as "kind 12".
    const auto* record = findKindRecord (kind);
    return record != nullptr ? record->id.toStdString() : "kind " + std::to_string (kind);
}

// A fixed 64-bit FNV-1a hash, which gives the same value on every platform, as std::hash need not.
// Bytes are read as unsigned char so that values above 127 are not sign-extended, and the
// multiplication wraps modulo 2^64 by design.
std::uint64_t fnv1a (const std::string& text)
{
    std::uint64_t value = 0xcbf29ce484222325ull;
    for (const unsigned char c : text)
        value = (value ^ c) * 0x100000001b3ull;
    return value;
}

// The most inputs, outputs and parameters a module of the kind has at any size.
struct PortCounts
{
    size_t inputs = 0, outputs = 0, parameters = 0;
};

// Each maximum is taken on its own, so the three counts may come from different sizes. A port that
// exists at only one size therefore counts as one a row may name.
PortCounts largestPorts (Kind kind)
{
    PortCounts counts;
    for (int size = 0; size <= 16; ++size)
        for (const bool submixes : {false, true})
        {
            const auto& definition = findModuleDefinition (kind, size, submixes);
            counts.inputs = std::max (counts.inputs, definition.inputs.size());
            counts.outputs = std::max (counts.outputs, definition.outputs.size());
            counts.parameters = std::max (counts.parameters, definition.parameters.size());
        }
    return counts;
}
} // namespace

TEST (ProcessorTableRows, EveryKindWithAProcessorHasItsRowFromExactlyOneFamily)
{
    const auto untouched = describe (KindProcessor{});
    std::array<int, (size_t)kinds::count> families{};
    for (const auto addFamily : familyProcessorRows)
    {
        // Each family gets fresh rows; with a shared table, a row written by one family would be
        // counted again for those after it. A family that writes a row equal to the default goes
        // unnoticed.
        auto rows = defaultRows();
        addFamily (rows);
        for (Kind kind = 0; kind < kinds::count; ++kind)
            if (describe (rows[(size_t)kind]) != untouched)
                ++families[(size_t)kind];
    }
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        SCOPED_TRACE (kindName (kind));
        const auto& row = moduleProcessors()[kind];
        // Holds for kinds without a processor too, which may have no family at all. The stricter
        // count of exactly one applies below, to kinds that process or are marked as making no
        // nodes.
        EXPECT_LE (families[(size_t)kind], 1) << "two families give this kind a row";
        if (row.process != nullptr || row.processVoices != nullptr || row.makesNoNodes)
        {
            EXPECT_EQ (families[(size_t)kind], 1);
            EXPECT_NE (findKindRecord (kind), nullptr) << "a processor for a kind the catalogue does not have";
        }
    }
}

TEST (ProcessorTableRows, RowsNameOnlyPortsAndParametersTheCatalogueHas)
{
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        SCOPED_TRACE (kindName (kind));
        const auto& row = moduleProcessors()[kind];
        const auto ports = largestPorts (kind);
        // An index of -1 is accepted as naming nothing; with 8 ports, -1 to 7 pass and 8 fails.
        const auto fits = [] (int index, size_t count) { return index >= -1 && index < (int)count; };
        // Bit n stands for port n, so the highest set bit decides how many ports are needed. For
        // binary 101, countl_zero gives 61, and 64 - 61 = 3 ports are required.
        const auto bitsFit = [] (std::uint64_t bits, size_t count)
        { return bits == 0 || (size_t)(64 - std::countl_zero (bits)) <= count; };
        EXPECT_TRUE (fits (row.outputLevelParameter, ports.parameters));
        EXPECT_TRUE (fits (row.watchedInput, ports.inputs));
        EXPECT_TRUE (fits (row.everyVoiceInput, ports.inputs));
        EXPECT_TRUE (fits (row.lfoClockInput, ports.inputs));
        EXPECT_TRUE (fits (row.lfoWaveOutput, ports.outputs));
        // (followedInputs may name every input but a few, whatever the size: it is not checked here.)
        EXPECT_TRUE (bitsFit (row.delayedInputs, ports.inputs));
        EXPECT_TRUE (bitsFit (row.stereoCapableOutputs, ports.outputs));
        // A stage of the shared stereo pass has the work the stage calls.
        if (row.stereoStage)
        {
            EXPECT_NE (row.stereoEffect, nullptr);
        }
    }
}

TEST (ProcessorTableRows, TheTableHoldsWhatItHeldWhenTheFamiliesTookTheirRowsOver)
{
    std::ostringstream table;
    for (Kind kind = 0; kind < kinds::count; ++kind)
        table << kind << ' ' << describe (moduleProcessors()[kind]) << '\n';
    // The digest cannot say which row differs, so a failure prints the whole table. An intended
    // change to a row needs the new digest here.
    EXPECT_EQ (fnv1a (table.str()), 0x3a4aae7c2450dd64ull) << table.str();
}
} // namespace tessivane
