#pragma once

#include <cstdint>

// What a kind's face asks of the canvas's live displays beyond its record and its live areas: how the
// record merge reads its meters, the analysers the canvas runs for it, the live facts its controls
// show, and the few canvas behaviours that follow the engine for it. The defaults are those of a face
// that draws its own record and nothing else.
namespace tessivane
{
struct Module;
struct ModulePreviewRecord;
struct LiveModuleFacts;

struct FaceLiveRules
{
    // Where the record merge takes the kind's held peaks and smoothed levels from.
    enum class Meters : std::uint8_t
    {
        own,         // the module's own peaks and levels
        bus,         // the bus meters the engine reports for the kind
        gatedBus,    // the bus meters, following the processor's bypass level (the patch's own output)
        busChannels, // the bus meters, and every bus channel held and smoothed as well
    };

    // What of the document's snapshots the face shows.
    enum class Snapshots : std::uint8_t
    {
        none,
        slotRows, // a row per snapshot slot: repainted when the set of snapshots or the selected one changes
        values,   // what the snapshots set: repainted on every change of the snapshots
    };

    // Adds what the kind's controls show of its live record to the general facts.
    using AddFacts = void (*) (const Module& module, const ModulePreviewRecord& record, LiveModuleFacts& facts);
    // The release time in seconds of a face that shows an envelope's stage marker gliding over
    // retriggers.
    using MarkerRelease = float (*) (const Module& module);
    // How many of the input and output spectra the face draws for the inputs that carry a cable (bit q:
    // input q), in analyser order; 0 draws none.
    using SpectraUsed = int (*) (std::uint32_t connectedInputs);
    // Whether a typed value of the control closes, unsaved, once the control stops taking edits.
    using ClosesTypedValue = bool (*) (int control);

    Meters meters = Meters::own;
    AddFacts addFacts = nullptr;                 // null: the general facts only
    MarkerRelease markerRelease = nullptr;       // null: no stage marker
    SpectraUsed spectraUsed = nullptr;           // null: all four
    ClosesTypedValue closesTypedValue = nullptr; // null: a typed value stays open
    int wavetablePositionInput = -1;             // the input whose live value the open wavetable browser follows
    bool analysesInputs = false;                 // the face draws the canvas's analysis of its inputs
    bool grainsFillDisplay = false;              // a new grain snapshot repaints the whole display
    bool statusLine = false;                     // the face shows the hosted plug-in's status and latency
    Snapshots snapshots = Snapshots::none;
};
} // namespace tessivane
