#pragma once

// Positions in the list of note divisions that tempo-synced controls choose from.
namespace tessivane::factory::division
{
inline constexpr float bar = 3.0f;           // "1/1"
inline constexpr float half = 5.0f;          // "1/2"
inline constexpr float dottedQuarter = 6.0f; // "1/4D"
inline constexpr float quarter = 8.0f;       // "1/4"
inline constexpr float dottedEighth = 9.0f;  // "1/8D"
inline constexpr float eighth = 11.0f;       // "1/8"
inline constexpr float sixteenth = 14.0f;    // "1/16"
} // namespace tessivane::factory::division
