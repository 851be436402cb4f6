#pragma once

#include "catalogue/Kinds.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

// The parts of a kind's face that move over its cached panel image, by kind: the canvas keeps them out
// of the image and paints them live, beside the controls whose inputs carry a cable. They sit here,
// above the displays, because they read the painters' own rectangles and the panel geometry.
namespace tessivane
{
struct Module;
struct LiveModuleFacts;

// Where a face's live regions go (local panel coordinates).
class FaceRegions
{
public:
    virtual ~FaceRegions() = default;
    virtual void add (juce::Rectangle<float> area) = 0;
};

struct FaceLiveRegions
{
    using Add = void (*) (const Module& module, FaceRegions& regions);
    // The face stands still for this module with these inputs carrying cables (bit q: input q).
    using Still = bool (*) (const Module& module, std::uint32_t connectedInputs);
    // The face moves outside its display by its live record: its panel is animated while the canvas ticks.
    using Animated = bool (*) (const Module& module, std::uint32_t connectedInputs, const LiveModuleFacts& live);

    Add add = nullptr;           // the face's own live regions (steps, lamps, readouts); null: none
    bool displayInParts = false; // false: the display area is live as a whole; true: only what `add` names
    Still still = nullptr;       // null: the face is live wherever its regions say
    bool modulatedControls = true; // false: the controls whose inputs carry a cable add no live regions
    Animated animated = nullptr;   // null: the panel is animated on every tick of the canvas
    bool marksOverImage = false;   // its live marks are drawn over the cached image, which never moves
    bool stillWithoutInputs = false; // the face moves only while a cable brings something in
    bool movesUnderArcs = false;     // the face keeps moving while live arcs draw its controls' modulation
    std::uint32_t inputsEndingArcs = 0; // bit q: a cable into input q draws the face without live arcs
};

// Every kind's live regions, by kind: each family sets its own kinds' (faces/<family>/ui/).
using FaceLiveRegionsTable = std::array<FaceLiveRegions, (std::size_t)kinds::count>;

// The kind's live regions; the defaults for a kind with none of its own (and for a kind outside the
// catalogue).
FaceLiveRegions faceLiveRegionsOf (Kind kind) noexcept;
} // namespace tessivane
