#pragma once

#include "catalogue/Kinds.h"

#include <cstdint>

// What the editor and the patch do differently for a kind, stated by the kind's catalogue entry beside
// its record (`put` in catalogue/entries/ and catalogue/CatalogueEntries.h). A kind whose entry states
// nothing has none of them, as has a number that names no kind.
namespace tessivane
{
struct KindTraits
{
    // It stands for one thing of the host or the patch (an audio port, the MIDI output, a sensor, the
    // puck, the snapshots): one instance a patch, never one a voice.
    bool oncePerPatch = false;
    // Its panel is resized freely by the corner square, which wins over a socket beneath it.
    bool cornerResized = false;
    // Its panel size is the instance's own, so its socket rows hang from it, not from the entry's size.
    bool instanceSized = false;
    // Its display moves with the device or the puck and is painted over the cached panel every tick.
    bool motionDisplay = false;
    // A row of pads, which kinds of it differ in count only.
    bool pads = false;
    // Its display plots the envelope's stages, whose points are dragged, held and double-clicked and
    // whose stages answer the wheel.
    bool envelopeStages = false;
    // A drum: its display shows an outline of its sound rendered offline, and its buttons play and hold it.
    bool drumOutline = false;
    // It plays or filters through a wavetable, which the module keeps beside its parameters.
    bool wavetable = false;
    // It plays notes from a row of steps of the same layout.
    bool noteSteps = false;
    // A filter whose display draws a response curve a drag moves: cutoff across, resonance up.
    bool responseCurve = false;
    // It plays a sample file the patch names.
    bool sampleFile = false;
    // A row of channels, each an input with its own level, that grows and shrinks by channels.
    bool channelMixer = false;
    // Each of its channel strips carries a second column of controls.
    bool twoColumnStrips = false;
    // It grows and shrinks by channels (inputs) the instance counts, between these two counts; both 0
    // for a kind of one size.
    std::int8_t fewestChannels = 0;
    std::int8_t mostChannels = 0;
};

// Every kind's traits, by kind (catalogue/ModuleCatalogue.cpp); the catalogue is built on the first ask.
const KindTraits* kindTraitTable() noexcept;

// Inline, since the canvas asks for every module it hovers or paints: after the first ask, a load.
inline const KindTraits& kindTraits (Kind kind) noexcept
{
    static const KindTraits* const table = kindTraitTable();
    static constexpr KindTraits none;
    return kind >= 0 && kind < kinds::count ? table[kind] : none;
}
} // namespace tessivane
