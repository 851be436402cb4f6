#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace tessivane
{
// The engine's connection to an external tuning master through the MTS-ESP client library.
//
// The library is optional: it is opened at run time from its fixed system locations only, never from
// a path that a patch, a setting or the environment could name. Without it, or without a connected
// master, there is no master, no note is filtered and every note plays in equal temperament, so the
// engine can use one client whatever is installed.
//
// The queries only call through the library's entry points and are safe on the audio thread.
class MtsEspClient
{
public:
    // Where the client library is looked for, in order.
    static std::vector<juce::File> systemLibraryLocations();

    // Opens the first of `libraryLocations` that loads and registers one client with it.
    explicit MtsEspClient (const std::vector<juce::File>& libraryLocations = systemLibraryLocations());
    // Deregisters the client, then closes the library.
    ~MtsEspClient();

    MtsEspClient (const MtsEspClient&) = delete;
    MtsEspClient& operator= (const MtsEspClient&) = delete;

    bool isLibraryLoaded() const noexcept { return entryPoints.registerClient != nullptr; }
    bool hasMaster() const noexcept;

    // `channel` is the MIDI channel 0 to 15, or -1 for a query that covers all channels.
    bool shouldFilterNote (int note, int channel) const noexcept;
    // The note's frequency in Hz; equal temperament whenever the master has no usable value.
    double noteFrequency (int note, int channel) const noexcept;

private:
    struct EntryPoints
    {
        void (*registerClient)() = nullptr;
        void (*deregisterClient)() = nullptr;
        bool (*hasMaster)() = nullptr;
        bool (*shouldFilterNote) (char note, char channel) = nullptr;
        bool (*shouldFilterNoteMultiChannel) (char note, char channel) = nullptr;
        const double* (*tuningTable)() = nullptr;
        const double* (*multiChannelTuningTable) (char channel) = nullptr;
        bool (*useMultiChannelTuning) (char channel) = nullptr;
    };

    bool usesChannelTuning (int channel) const noexcept;

    juce::DynamicLibrary library; // declared first so that it closes after the client deregistered
    EntryPoints entryPoints;
};
} // namespace tessivane
