// MPE configuration messages in the incoming MIDI change the zones the block loop plays, and the
// engine keeps the new layout as its settings word so that the instance's saved state carries it.

#include "BlockTestSupport.h"

#include "engine/MpeSettings.h"

namespace tessivane::test::mpe_settings_from_input
{
namespace
{
struct ConfigurationCase
{
    const char* what;
    MpeSettings before;
    std::vector<std::array<int, 3>> messages;
    MpeSettings after; // equal to `before` when nothing may change
};

void playEvents (BlockHarness& harness, const std::vector<std::array<int, 3>>& events)
{
    harness.midi.clear();
    for (const auto& e : events)
    {
        const std::uint8_t bytes[] = {(std::uint8_t)e[0], (std::uint8_t)e[1], (std::uint8_t)e[2]};
        harness.midi.addEvent (bytes, 3, 0);
    }
    harness.render (8);
    harness.midi.clear();
}

TEST (MpeSettingsFromInput, AChangedLayoutBecomesTheSettingsWordAndIsReportedOnce)
{
    const MpeSettings lowerZone{true, 15, 0, 48, 2, 48, 2};
    const MpeSettings split{true, 7, 7, 48, 2, 48, 2};
    const ConfigurationCase cases[] = {
        {"seven lower members", lowerZone, {{0xB0, 101, 0}, {0xB0, 100, 6}, {0xB0, 6, 7}}, {true, 7, 0, 48, 2, 48, 2}},
        {"the upper manager's bend range",
         split,
         {{0xBF, 101, 0}, {0xBF, 100, 0}, {0xBF, 6, 12}},
         {true, 7, 7, 48, 2, 48, 12}},
        {"the layout it already has", lowerZone, {{0xB0, 101, 0}, {0xB0, 100, 6}, {0xB0, 6, 15}}, lowerZone},
        {"MPE off",
         {false, 15, 0, 48, 2, 48, 2},
         {{0xB0, 101, 0}, {0xB0, 100, 6}, {0xB0, 6, 7}},
         {false, 15, 0, 48, 2, 48, 2}},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.what);
        BlockHarness harness (audioThroughPatch());
        auto& engine = harness.engine;
        engine.storeMpeSettingsWord (packMpeSettings (row.before));
        playEvents (harness, {});
        ASSERT_FALSE (engine.takeMpeChangedByEngine()) << "the processor's own word is no change";

        playEvents (harness, row.messages);
        const bool changed = !(row.after == row.before);
        EXPECT_EQ (engine.mpeSettingsWordValue(), packMpeSettings (row.after));
        EXPECT_EQ (engine.takeMpeChangedByEngine(), changed);

        // The next block plays on in the new layout: it is the applied word, not a new one to apply.
        playEvents (harness, {});
        EXPECT_EQ (engine.appliedMpeSettingsWord(), engine.mpeSettingsWordValue());
        EXPECT_EQ (engine.mpeZoneState().lowerMembers, clampMpeSettings (row.after).lowerMembers);
        EXPECT_FALSE (engine.takeMpeChangedByEngine());
    }
}
} // namespace
} // namespace tessivane::test::mpe_settings_from_input
