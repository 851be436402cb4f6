#pragma once

namespace tessivane
{
// Sizes every valid patch keeps. The engine and the canvas size their fixed tables by them, the file
// reader refuses anything larger, and validation enforces them.
inline constexpr int maxModulesPerPatch = 128;
inline constexpr int maxCablesPerPatch = 256;
inline constexpr int maxPerformanceElements = 128;
// Module, group and performance element ids run from 1 to this.
inline constexpr int maxObjectId = 1000000;
inline constexpr int maxMacroValueListNumbers = 128;
inline constexpr float minPatchTempo = 20.0f;
inline constexpr float maxPatchTempo = 300.0f;
inline constexpr int maxPatchVoices = 16;
} // namespace tessivane
