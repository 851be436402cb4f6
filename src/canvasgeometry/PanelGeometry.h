#pragma once

#include "canvasgeometry/HostPanels.h"
#include "faces/samples/SampleControls.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>
#include <utility>

// Where the fixed elements of a module panel lie, in module coordinates (origin at the panel's top-left,
// before the face scale): header buttons, the content and display areas, sequencer, host and sample
// buttons, trim handles and list rows. The painters draw them where these say and the pointer code
// tests the same rectangles. A point lies in a rectangle when x <= p.x < right and y <= p.y < bottom;
// an empty rectangle holds no point. Nothing here allocates.
namespace tessivane
{
// Header buttons are 24 x 23 with their top at y = 7.
inline constexpr float headerButtonWidth = 24.0f;
inline constexpr float headerButtonHeight = 23.0f;
inline constexpr float headerButtonTop = 7.0f;
// The header band spans the top 37 units of a panel.
inline constexpr float headerBandHeight = 37.0f;

// The width of the kind's catalogue panel.
float catalogueWidth (Kind kind) noexcept;

// The help ("?") button; empty for the text and external modules.
juce::Rectangle<float> helpButtonBounds (const Module& module, const HostPluginFacts* plugins = nullptr);

// The text module's "A-" (increase false) or "A+" button; empty unless the module is an unminimised
// text module. They follow the panel's right edge.
juce::Rectangle<float> textSizeButtonBounds (const Module& module, bool increase);

// -2 on the text module's decrease button, +2 on its increase button, 0 elsewhere (the text size step).
int textSizeButtonAt (const Module& module, juce::Point<float> local);

// Top-left corners of the minimise (view toggle) and bypass buttons; they follow the display width.
juce::Point<float> viewToggleButtonPosition (const Module& module, const HostPluginFacts* plugins = nullptr);
juce::Point<float> bypassButtonPosition (const Module& module, const HostPluginFacts* plugins = nullptr);

// The pads' pad-note lock button; empty for other kinds.
juce::Rectangle<float> padNoteButtonBoundsForKind (Kind kind) noexcept;

// The help button when a point of the header lies in it.
[[nodiscard]] std::optional<juce::Rectangle<float>> helpButtonHit (const Module& module, juce::Point<float> local,
                                                                   const HostPluginFacts* plugins = nullptr);

// Header randomise button of the pattern builder and the tap echo; empty for other kinds.
juce::Rectangle<float> randomiseButtonBounds (Kind kind) noexcept;
// The "Randomize" face button of the step and Euclidean sequencers; empty for other kinds.
juce::Rectangle<float> sequencerRandomiseButtonBounds (Kind kind) noexcept;
// The top left of a clocked kind's transport strip (its Play button), nullopt for kinds without one.
[[nodiscard]] std::optional<juce::Point<float>> transportStripOrigin (Kind kind) noexcept;
// The "Reset" face button of the sequencer kinds; empty for other kinds.
juce::Rectangle<float> resetButtonBounds (Kind kind) noexcept;

// The snapshot switch's "Open Snapshots" button, shown while it lists no snapshots, and whether a
// point lies on it (an unminimised, active switch without rows).
juce::Rectangle<float> snapshotsButtonBounds() noexcept;
bool snapshotsButtonHit (const Module& module, juce::Point<float> local) noexcept;

// The snapshot switch's list row `row` (counted among the listed snapshots from the top).
juce::Rectangle<float> snapshotRowBounds (int row) noexcept;

// The snapshot list row under a point: the slot (an index among the 64 whose bit is set in
// `usedSlots`) and the row rectangle. `count` is the module's number of listed snapshots.
[[nodiscard]] std::optional<std::pair<int, juce::Rectangle<float>>> snapshotRowAt (std::uint64_t usedSlots, int count,
                                                                                   juce::Point<float> local) noexcept;

// The content area of text and host modules: the text and the plug-in editor sit there.
juce::Rectangle<float> moduleContentBounds (const Module& module, const HostPluginFacts* plugins = nullptr);

// The live display area of a module instance.
juce::Rectangle<float> displayBounds (const Module& module) noexcept;

// The top-left of the 16 x 16 handle of a parametric EQ band.
juce::Point<float> parametricEqHandlePosition (const Module& module, int band) noexcept;

// The host module's three footer buttons ("Plugins...", "Parameters", "Unload") and the one under a
// point (-1 for none).
juce::Rectangle<float> hostButtonBounds (const Module& module, int button, const HostPluginFacts* plugins = nullptr);
int hostButtonAt (const Module& module, juce::Point<float> local, const HostPluginFacts* plugins = nullptr);

// The granular oscillator's two sample displays, and the one under a point (empty for none).
std::pair<juce::Rectangle<float>, juce::Rectangle<float>> sampleDisplayRects() noexcept;
juce::Rectangle<float> sampleDisplayRectAt (juce::Point<float> local) noexcept;

// A drum module's face button.
juce::Rectangle<float> drumButtonBounds (Kind kind, int button) noexcept;

// The sample trim parameter under a point of the sample display: 3 (start), 4 (end) or -1; `start`
// and `end` are the trim parameters (0..1).
int trimHandleAt (juce::Point<float> local, float start, float end) noexcept;

// The sample file area under a point ("Load..." strip, drop zone or missing-sample area), or empty.
juce::Rectangle<float> sampleFileAreaAt (const Module& module, juce::Point<float> local) noexcept;

// The pattern builder's column of step `step` (0..15) that lights while the step plays.
juce::Rectangle<float> patternStepColumn (int step) noexcept;
} // namespace tessivane
