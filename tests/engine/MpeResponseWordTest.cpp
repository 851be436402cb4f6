/*
 * Checks the 64-bit word that carries five MPE sensitivities and two optional controller numbers,
 * and its way to and from a property set. From the lowest bit up, the word holds five bytes of 0
 * to 200 percent, then two seven-bit fields with the controller number plus one, where 0 means
 * none. Packing, unpacking and reading settings are each given out-of-range values, since each has
 * to bring them into range by itself. mpeResponseWord is shared by the whole process, so a test
 * that stores into it has to put the old value back.
 */
#include "engine/MpeResponseWord.h"
#include "engine/MidiControllerRules.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace tessivane::test::mpe_response_word
{
namespace
{
// A strike value of 128 would spill into bit 47, the lowest bit of the lift field, so a stored
// value may not pass 127.
constexpr std::uint64_t strikeField (std::uint64_t word)
{
    return (word >> 40) & 0x7f;
}
constexpr std::uint64_t liftField (std::uint64_t word)
{
    return (word >> 47) & 0x7f;
}

TEST (MpeResponseWord, StartsWithFullSensitivityAndNoControllers)
{
    EXPECT_EQ (mpeResponseWord.load(), 0x0000006464646464ull);
    const auto response = unpackMpeResponse (mpeResponseWord.load());
    EXPECT_EQ (response, MpeSensitivities{});
    EXPECT_EQ (response.strikeController, -1);
    EXPECT_EQ (response.liftController, -1);
}

TEST (MpeResponseWord, PackingClampsSensitivities)
{
    const struct
    {
        int given, stored;
    } cases[] = {{250, 200}, {-5, 0}, {200, 200}, {0, 0}, {37, 37}};
    for (const auto& c : cases)
    {
        MpeSensitivities response;
        response.press = c.given;
        // Press is the fourth byte, bits 24 to 31. -5 has to be stored as 0, not as the 0xfb that
        // a plain cut to one byte would leave.
        EXPECT_EQ ((packMpeResponse (response) >> 24) & 0xff, (std::uint64_t)c.stored) << c.given;
    }
}

TEST (MpeResponseWord, StoresOnlyAssignableControllers)
{
    MpeSensitivities response;
    response.strikeController = 2;
    // The field holds 2 + 1 = 3, which keeps 0 free to mean no controller.
    EXPECT_EQ (strikeField (packMpeResponse (response)), 3u);
    for (int refused : {74, 1, 64, -1, 127})
    {
        response.strikeController = refused;
        response.liftController = refused;
        const auto word = packMpeResponse (response);
        EXPECT_EQ (strikeField (word), 0u) << refused;
        EXPECT_EQ (liftField (word), 0u) << refused;
    }
}

TEST (MpeResponseWord, UnpacksAnUnassignableFieldAsNone)
{
    // 75 stands for controller 74, which packing refuses. Unpacking has to refuse it again,
    // because a word need not come from packMpeResponse.
    const std::uint64_t liftOf74 = 0x0000006464646464ull | (75ull << 47);
    EXPECT_EQ (unpackMpeResponse (liftOf74).liftController, -1);
    const std::uint64_t sensitivityAbove200 = 0x00000064646464ffull;
    EXPECT_EQ (unpackMpeResponse (sensitivityAbove200).strike, 200);
}

TEST (MpeResponseWord, ResetKeepsTheControllers)
{
    MpeSensitivities response{10, 20, 30, 40, 50, 11, -1};
    // Controller 11 stays as 12, the 0x0c above five bytes of 0x64, which is the default of 100.
    EXPECT_EQ (withDefaultSensitivities (packMpeResponse (response)), 0x00000c6464646464ull);
    // A controller field that decodes to none comes back as 0.
    EXPECT_EQ (withDefaultSensitivities (0x0000006464646401ull | (75ull << 40)), 0x0000006464646464ull);
}

TEST (MpeResponseWord, StoreReplacesTheSharedWord)
{
    const auto before = mpeResponseWord.load();
    storeMpeResponse ({50, 100, 100, 100, 100, 7, 8});
    EXPECT_EQ (unpackMpeResponse (mpeResponseWord.load()), (MpeSensitivities{50, 100, 100, 100, 100, 7, 8}));
    // A failed EXPECT_EQ does not end the test, so the old word is put back either way. Otherwise
    // the test of the initial word could find 50, 7 and 8 here, depending on the order of the
    // tests.
    mpeResponseWord.store (before);
}

TEST (MpeResponseWord, SettingsWithoutKeysGiveTheInitialWord)
{
    juce::PropertySet empty;
    EXPECT_EQ (readMpeResponse (empty), initialMpeResponseWord);
}

TEST (MpeResponseWord, SettingsRoundTripAndClampWhatTheyHold)
{
    juce::PropertySet settings;
    const auto word = packMpeResponse ({0, 200, 150, 30, 99, 20, 75});
    writeMpeResponse (settings, word);
    EXPECT_EQ (settings.getIntValue ("MpeSensitivity2"), 150);
    EXPECT_EQ (settings.getIntValue ("MpeLiftCC"), 75);
    EXPECT_EQ (readMpeResponse (settings), word);

    // These values go into the set without passing through packMpeResponse, so the reading side
    // alone has to turn 900 into 200 and 74 into none.
    settings.setValue ("MpeSensitivity0", 900);
    settings.setValue ("MpeStrikeCC", 74);
    const auto read = unpackMpeResponse (readMpeResponse (settings));
    EXPECT_EQ (read.strike, 200);
    EXPECT_EQ (read.strikeController, -1);
    writeMpeResponse (settings, packMpeResponse ({}));
    // getIntValue gives 0 for a missing key, so -1 shows that "none" is written out and replaces
    // the 74.
    EXPECT_EQ (settings.getIntValue ("MpeStrikeCC"), -1);
}

// The response keys of a settings file: whatever they hold, each reads within its range.
TEST (MpeResponseWord, EveryResponseKeyReadsWithinItsRange)
{
    struct Case
    {
        const char* text;
        int percent;    // a sensitivity key holding the text
        int controller; // a controller key holding it
    };
    // 4294967296 is 2^32 and would become 0 if cut to 32 bits, yet it has to clamp to 200. "1e39"
    // reads as 1 because the number ends at the e, and controller 1 is not assignable, hence -1.
    const Case cases[] = {{"4294967296", 200, -1}, {"-4294967296", 0, -1}, {"99999999999", 200, -1}, {"nan", 0, -1},
                          {"1e39", 1, -1},         {"inf", 0, -1},         {" 42x", 42, 42},         {"2", 2, 2}};
    for (const auto& c : cases)
    {
        juce::PropertySet settings;
        for (const auto* key : {"MpeSensitivity0", "MpeSensitivity1", "MpeSensitivity2", "MpeSensitivity3",
                                "MpeSensitivity4", "MpeStrikeCC", "MpeLiftCC"})
            settings.setValue (key, c.text);
        const auto read = unpackMpeResponse (readMpeResponse (settings));
        for (const auto percent : {read.strike, read.glide, read.slide, read.press, read.lift})
            EXPECT_EQ (percent, c.percent) << c.text;
        EXPECT_EQ (read.strikeController, c.controller) << c.text;
        EXPECT_EQ (read.liftController, c.controller) << c.text;
    }
}

TEST (AssignableMidiControllers, FollowTheControllerMeanings)
{
    for (int refused : {-1, 0, 1, 6, 32, 38, 64, 66, 70, 74, 96, 99, 102, 106, 120, 127, 128})
        EXPECT_FALSE (isAssignableMidiCC (refused)) << refused;
    // Many of these are direct neighbours of refused numbers, such as 5 and 7 around 6 or 73 and
    // 75 around 74, so a range that is off by one fails here.
    for (int accepted : {2, 5, 7, 31, 33, 37, 39, 63, 65, 67, 69, 71, 73, 75, 95, 103, 105, 107, 119})
        EXPECT_TRUE (isAssignableMidiCC (accepted)) << accepted;
}
} // namespace
} // namespace tessivane::test::mpe_response_word
