// A stand-in for the external tuning client library: the entry points the engine looks up, backed by
// state the tests set through the StandIn_ functions.
#include <array>
#include <cstddef>

namespace
{
// State shared by the MTS_ functions, which read it or count clients, and the StandIn_ functions,
// through which a test sets it. One global instance serves the whole process, so a value set by
// one test lasts until it is changed or reset.
struct TuningMaster
{
    int registeredClients = 0;
    bool connected = false;
    // No channel from 0 to 127 equals -1, so no such channel has its own tuning until a test names
    // one. The same holds for the filtered note below.
    int channelTuningChannel = -1;
    int filteredNote = -1;
    std::array<double, 128> table{};
    std::array<double, 128> channelTable{};
};

TuningMaster master;
} // namespace

extern "C"
{
    __attribute__ ((visibility ("default"))) void MTS_RegisterClient()
    {
        ++master.registeredClients;
    }
    __attribute__ ((visibility ("default"))) void MTS_DeregisterClient()
    {
        --master.registeredClients;
    }
    __attribute__ ((visibility ("default"))) bool MTS_HasMaster()
    {
        return master.connected;
    }
    __attribute__ ((visibility ("default"))) bool MTS_ShouldFilterNote (char note, char)
    {
        return note == master.filteredNote;
    }
    __attribute__ ((visibility ("default"))) bool MTS_ShouldFilterNoteMultiChannel (char note, char channel)
    {
        return note == master.filteredNote && channel == master.channelTuningChannel;
    }
    __attribute__ ((visibility ("default"))) const double* MTS_GetTuningTable()
    {
        return master.table.data();
    }
    __attribute__ ((visibility ("default"))) const double* MTS_GetMultiChannelTuningTable (char)
    {
        // The channel argument is ignored: one table stands for whichever channel is asked about.
        return master.channelTable.data();
    }
    __attribute__ ((visibility ("default"))) bool MTS_UseMultiChannelTuning (char channel)
    {
        return channel == master.channelTuningChannel;
    }

    __attribute__ ((visibility ("default"))) int StandIn_RegisteredClients()
    {
        return master.registeredClients;
    }
    __attribute__ ((visibility ("default"))) void StandIn_Reset (bool connected)
    {
        // Only the client count survives a reset, so clients that are still registered can
        // deregister without taking it below zero. The initialiser goes by position:
        // registeredClients and connected must stay the first two members.
        master = TuningMaster{master.registeredClients, connected};
        for (int note = 0; note < 128; ++note)
        {
            // The ranges do not overlap, so a frequency tells which table it came from: note 69
            // reads 1069 here and 2069 per channel.
            master.table[(std::size_t)note] = 1000.0 + note;
            master.channelTable[(std::size_t)note] = 2000.0 + note;
        }
    }
    __attribute__ ((visibility ("default"))) void StandIn_SetFrequency (int note, double frequency)
    {
        master.table[(std::size_t)note] = frequency;
    }
    __attribute__ ((visibility ("default"))) void StandIn_SetChannelTuning (int channel)
    {
        master.channelTuningChannel = channel;
    }
    __attribute__ ((visibility ("default"))) void StandIn_SetFilteredNote (int note)
    {
        master.filteredNote = note;
    }
}
