/*
 * Checks the mapping between a module's input ports in memory and the indices stored for them in a
 * file. fileInputIndex goes from memory to file, while memoryInputIndex and wakeFilterMemoryInput
 * go back, so the layouts are pinned by tables and by round trips. A negative index or one far
 * past a layout must come back unchanged.
 */
#include "patchfile/PortNumbering.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessivane::port_numbering_test
{
namespace
{
TEST (PortNumbering, MonoAdvancedMixerKeepsItsStoredChannelLayout)
{
    const std::array<int, 12> stored{0, 1, 4, 5, 8, 9, 2, 6, 10, 3, 7, 11};
    // One table serves both directions: port 2 is stored as 4, so 4 must read back as 2.
    for (int port = 0; port < 12; ++port)
    {
        EXPECT_EQ (fileInputIndex (kinds::advancedMixer, port), stored[(size_t)port]) << port;
        EXPECT_EQ (memoryInputIndex (kinds::advancedMixer, stored[(size_t)port]), port) << port;
    }
    EXPECT_EQ (fileInputIndex (kinds::advancedMixer, 3), 5);
    EXPECT_EQ (memoryInputIndex (kinds::advancedMixer, 5), 3);
    EXPECT_EQ (fileInputIndex (kinds::advancedMixer, 12), 12);
    EXPECT_EQ (memoryInputIndex (kinds::advancedMixer, 23), 23);
}

TEST (PortNumbering, StereoAdvancedMixerSwapsItsPairs)
{
    EXPECT_EQ (fileInputIndex (kinds::stereoAdvancedMixer, 8), 4);
    EXPECT_EQ (memoryInputIndex (kinds::stereoAdvancedMixer, 4), 8);
    // The layout is its own inverse, so one function must map each pair both ways.
    for (const auto& [a, b] : {std::pair{4, 8}, {5, 9}, {6, 12}, {7, 13}, {11, 14}})
    {
        EXPECT_EQ (fileInputIndex (kinds::stereoAdvancedMixer, a), b);
        EXPECT_EQ (fileInputIndex (kinds::stereoAdvancedMixer, b), a);
    }
    for (const auto same : {0, 1, 2, 3, 10, 15, 16, 31})
        EXPECT_EQ (memoryInputIndex (kinds::stereoAdvancedMixer, same), same);
}

TEST (PortNumbering, WakeFilterSkipsItsFormerSecondInput)
{
    EXPECT_EQ (fileInputIndex (kinds::dropsVcf, 0), 0);
    EXPECT_EQ (fileInputIndex (kinds::dropsVcf, 5), 6);
    // Stored 6 reads back as 5, the inverse of the line above. Stored 1, the gap, falls to 0; 7
    // shares port 5 with 6; 8 lies past the layout and stays 8.
    const std::array<int, 9> memory{0, 0, 1, 2, 3, 4, 5, 5, 8};
    for (int stored = 0; stored < 9; ++stored)
        EXPECT_EQ (wakeFilterMemoryInput (stored), memory[(size_t)stored]) << stored;
}

TEST (PortNumbering, IndicesOutsideTheLayoutsAreNeverUsedAsIndices)
{
    constexpr auto largest = std::numeric_limits<int>::max();
    constexpr auto smallest = std::numeric_limits<int>::min();
    for (const auto kind : {kinds::advancedMixer, kinds::stereoAdvancedMixer, kinds::dropsVcf, 1})
        for (const auto port : {-1, -12, smallest, largest})
        {
            EXPECT_EQ (memoryInputIndex (kind, port), port);
            EXPECT_EQ (fileInputIndex (kind, port), port);
            EXPECT_EQ (wakeFilterMemoryInput (port), port);
        }
    EXPECT_EQ (fileInputIndex (kinds::oscillator, 3), 3);
}
} // namespace
} // namespace tessivane::port_numbering_test
