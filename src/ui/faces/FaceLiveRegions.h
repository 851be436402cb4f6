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

// What a face's live marks are drawn from: they go over the module's cached panel, in canvas coordinates.
struct FaceLiveMarks
{
    juce::Graphics& g;
    const Module& module;
    const LiveModuleFacts& live;
    juce::AffineTransform toCanvas;    // local panel coordinates to the canvas's
    float faceScale = 1.0f;            // the panel's face scale
    std::uint32_t connectedInputs = 0; // bit q: input q carries a cable
    bool liveDataCurrent = false;      // the engine runs and published lately
    bool transportRunning = false;     // the host's transport runs
};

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
    // Draws the face's live marks over its cached image, which then never moves.
    using Marks = void (*) (const FaceLiveMarks& marks);
    // A state of the live record the cached panel image shows and is keyed by (a lit key); -1: none.
    using ImageState = int (*) (const Module& module, const LiveModuleFacts& live);
    // The face shows a state of its own the cached panel image is keyed by (frozen or not).
    using ImageFlag = bool (*) (const Module& module, std::uint32_t connectedInputs, const LiveModuleFacts& live);

    Add add = nullptr;                  // the face's own live regions (steps, lamps, readouts); null: none
    bool displayInParts = false;        // false: the display area is live as a whole; true: only what `add` names
    Still still = nullptr;              // null: the face is live wherever its regions say
    bool modulatedControls = true;      // false: the controls whose inputs carry a cable add no live regions
    Animated animated = nullptr;        // null: the panel is animated on every tick of the canvas
    Marks marks = nullptr;              // null: no live marks over the image
    bool stillWithoutInputs = false;    // the face moves only while a cable brings something in
    bool movesUnderArcs = false;        // the face keeps moving while live arcs draw its controls' modulation
    std::uint32_t inputsEndingArcs = 0; // bit q: a cable into input q draws the face without live arcs
    // A sequencer's face: bit q: a cable into input q keeps it animated while the live record is filled.
    std::uint32_t animatingInputs = 0;
    ImageState litNote = nullptr; // null: the image lights no note
    ImageFlag frozen = nullptr;   // null: the face shows no frozen state
};

// Every kind's live regions, by kind: each family sets its own kinds' (faces/<family>/ui/).
using FaceLiveRegionsTable = std::array<FaceLiveRegions, (std::size_t)kinds::count>;

// The kind's live regions; the defaults for a kind with none of its own (and for a kind outside the
// catalogue).
FaceLiveRegions faceLiveRegionsOf (Kind kind) noexcept;
} // namespace tessivane
