/*
 * Looks up the tuning library's functions at construction, registers one client and answers each
 * query by calling through the stored pointers. A function the library lacks stays null, so a
 * query tests a pointer before using it and otherwise falls back to "not filtered" or equal
 * temperament. Tuning comes from a channel's own table when the master uses one for that channel,
 * and from the common table otherwise.
 */
#include "tuning/MtsEspClient.h"

#include "tuning/ScalaTuning.h"

#include <cmath>

namespace tessivane
{
namespace
{
template <typename Function>
void bind (juce::DynamicLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function> (library.getFunction (name));
}

bool isMidiNote (int note) noexcept
{
    return note >= 0 && note < 128;
}

bool isMidiChannel (int channel) noexcept
{
    return channel >= 0 && channel < 16;
}
} // namespace

std::vector<juce::File> MtsEspClient::systemLibraryLocations()
{
    return {juce::File ("/usr/local/lib/libMTS.so"), juce::File ("/usr/lib/libMTS.so")};
}

MtsEspClient::MtsEspClient (const std::vector<juce::File>& libraryLocations)
{
    for (const auto& location : libraryLocations)
    {
        if (!location.existsAsFile() || !library.open (location.getFullPathName()))
            continue;

        // Collected in a local first, so a library that is turned down leaves the member pointers
        // null and isLibraryLoaded() false.
        EntryPoints found;
        bind (library, "MTS_RegisterClient", found.registerClient);
        bind (library, "MTS_DeregisterClient", found.deregisterClient);
        bind (library, "MTS_HasMaster", found.hasMaster);
        bind (library, "MTS_ShouldFilterNote", found.shouldFilterNote);
        bind (library, "MTS_ShouldFilterNoteMultiChannel", found.shouldFilterNoteMultiChannel);
        bind (library, "MTS_GetTuningTable", found.tuningTable);
        bind (library, "MTS_GetMultiChannelTuningTable", found.multiChannelTuningTable);
        bind (library, "MTS_UseMultiChannelTuning", found.useMultiChannelTuning);

        // A library without registration is not the client library: treat it as absent.
        if (found.registerClient == nullptr)
        {
            library.close();
            continue;
        }

        entryPoints = found;
        entryPoints.registerClient();
        return;
    }
}

MtsEspClient::~MtsEspClient()
{
    // This body runs before the members are destroyed, so the library is still open for the call.
    if (isLibraryLoaded() && entryPoints.deregisterClient != nullptr)
        entryPoints.deregisterClient();
}

bool MtsEspClient::hasMaster() const noexcept
{
    return entryPoints.hasMaster != nullptr && entryPoints.hasMaster();
}

// The channel is checked before it is narrowed to char. True also promises that the channel table
// function exists, which noteFrequency() relies on when it calls it without a test of its own.
bool MtsEspClient::usesChannelTuning (int channel) const noexcept
{
    return isMidiChannel (channel) && entryPoints.useMultiChannelTuning != nullptr &&
           entryPoints.multiChannelTuningTable != nullptr && entryPoints.useMultiChannelTuning ((char)channel);
}

bool MtsEspClient::shouldFilterNote (int note, int channel) const noexcept
{
    if (!isMidiNote (note) || !hasMaster())
        return false;

    // A channel outside 0 to 15, such as 20, is asked about as -1.
    const auto queriedChannel = (char)(isMidiChannel (channel) ? channel : -1);
    if (usesChannelTuning (channel) && entryPoints.shouldFilterNoteMultiChannel != nullptr)
        return entryPoints.shouldFilterNoteMultiChannel ((char)note, queriedChannel);
    return entryPoints.shouldFilterNote != nullptr && entryPoints.shouldFilterNote ((char)note, queriedChannel);
}

double MtsEspClient::noteFrequency (int note, int channel) const noexcept
{
    // Worked out for notes outside 0 to 127 as well; those return here and never index the
    // master's table.
    const auto equalTempered = equalTemperamentFrequency (note);
    if (!isMidiNote (note) || !hasMaster())
        return equalTempered;

    const double* table = nullptr;
    if (usesChannelTuning (channel))
        table = entryPoints.multiChannelTuningTable ((char)channel);
    else if (entryPoints.tuningTable != nullptr)
        table = entryPoints.tuningTable();

    // A master's value that could not be played (missing, non-finite, zero or negative) is ignored.
    if (table == nullptr || !std::isfinite (table[note]) || table[note] <= 0.0)
        return equalTempered;
    return table[note];
}
} // namespace tessivane
