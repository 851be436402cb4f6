#pragma once

#include <cstdint>

namespace tessivane
{
class PatchDocument;

// All the macro and snapshot panels may reach: the document they read and edit, and the few
// operations that go past the document to the engine and the host (a macro's host gesture and value,
// a snapshot recall, MIDI learn of a macro). The editor window gives the panels the processor's
// implementation at construction; every function is pure so a host that forgets one does not build.
class MacroPanelHost
{
public:
    virtual ~MacroPanelHost() = default;

    // The document the panels show and change.
    virtual PatchDocument& document() = 0;

    // The host's gesture around a turn of macro `slot` (the document's own gesture is the panel's).
    virtual void beginMacroGesture (int slot) = 0;
    virtual void endMacroGesture (int slot) = 0;
    // The user turned macro `slot` to `value`: an undoable edit that the engine plays from its next
    // block and the host hears as the macro parameter's new value.
    virtual void setMacroValue (int slot, float value) = 0;

    // MIDI learn of macro `slot`: whether it waits for a controller, start waiting, stop any learn.
    virtual bool isLearningMacro (int slot) const = 0;
    virtual void beginMacroLearn (int slot) = 0;
    virtual void cancelLearn() = 0;

    // Recalls snapshot `slot` when the document is still at `expectedGeneration`, starting from the
    // values the user hears.
    virtual void recallSnapshot (int slot, std::uint64_t expectedGeneration) = 0;
    // Brings what the engine and the host left behind (learned controllers, host macro values, the
    // sequencers' live steps) into the document, before a snapshot is taken from it.
    virtual void flushEngineStateToDocument() = 0;
    // The engine's latest snapshot morph word (progress and the two slots it morphs between).
    virtual std::uint64_t snapshotMorphWord() const = 0;
};
} // namespace tessivane
