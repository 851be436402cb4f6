#pragma once

#include <array>

namespace tessivane
{
// The import modes the browser's mode box offers, by item id (1 first): "Auto" (0) reads frame
// tags or converts audio, a size fixes the frame size of an untagged WAV, "From Audio" (-1) always
// converts.
struct WavetableImportModeChoice
{
    int itemId;
    const char* text;
    int mode;
};

inline constexpr std::array<WavetableImportModeChoice, 7> wavetableImportModeChoices{{
    {1, "Auto", 0},
    {2, "256", 256},
    {3, "512", 512},
    {4, "1024", 1024},
    {5, "2048", 2048},
    {6, "4096", 4096},
    {7, "From Audio", -1},
}};

// The mode of an item id; any other id (nothing selected) is "Auto".
constexpr int wavetableImportModeForItemId (int itemId) noexcept
{
    for (const auto& choice : wavetableImportModeChoices)
        if (choice.itemId == itemId)
            return choice.mode;
    return 0;
}
} // namespace tessivane
