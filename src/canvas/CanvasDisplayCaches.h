#pragma once

// What the canvas keeps per module between paints, each kind of state in its own map keyed by module
// id (PatchCanvas); the panel images are its renderer's module image cache. The canvas creates and
// prunes the entries as modules come and go (the change callback); the painters and the live-data
// passes fill them. Erasing an entry frees it at once.
namespace tessivane
{
// Display states whose contents the live-data passes define (spectrum upkeep, the Visualizer's
// analysis, animated faces). The canvas only creates, keeps and prunes them here.
struct SpectrumDisplay
{
};

struct QuadSpectrumDisplay
{
};

struct DisplayAnimation
{
};

struct VisualizerState
{
};
} // namespace tessivane
