#include "tuning/MtsEspClient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessivane::mts_esp_client_test
{
namespace
{
double equalTempered (int note)
{
    // Note 60 gives 440 * 2^(-9/12), about 261.63 Hz. The 12.0 keeps the division out of integers,
    // where -9 / 12 would be 0.
    return 440.0 * std::pow (2.0, (note - 69) / 12.0);
}

// Opens the stand-in library beside the client so that tests can steer the "master".
class TuningMasterStandIn
{
public:
    TuningMasterStandIn()
    {
        library.open (location().getFullPathName());
        reset = function<void (*) (bool)> ("StandIn_Reset");
        setFrequency = function<void (*) (int, double)> ("StandIn_SetFrequency");
        setChannelTuning = function<void (*) (int)> ("StandIn_SetChannelTuning");
        setFilteredNote = function<void (*) (int)> ("StandIn_SetFilteredNote");
        registeredClients = function<int (*)()> ("StandIn_RegisteredClients");
        reset (false);
    }

    static juce::File location() { return juce::File (TESSIVANE_TUNING_MASTER_STAND_IN); }

    // These point into `library` and are good only while this object keeps it open.
    void (*reset) (bool connected) = nullptr;
    void (*setFrequency) (int note, double frequency) = nullptr;
    void (*setChannelTuning) (int channel) = nullptr;
    void (*setFilteredNote) (int note) = nullptr;
    int (*registeredClients)() = nullptr;

private:
    template <typename Function>
    Function function (const char* name)
    {
        auto* found = reinterpret_cast<Function> (library.getFunction (name));
        EXPECT_NE (found, nullptr) << name;
        return found;
    }

    juce::DynamicLibrary library;
};

TEST (MtsEspClientLibrary, IsLookedForOnlyAtTheFixedSystemLocations)
{
    const auto locations = MtsEspClient::systemLibraryLocations();
    ASSERT_EQ (locations.size(), 2u);
    EXPECT_EQ (locations[0].getFullPathName(), "/usr/local/lib/libMTS.so");
    EXPECT_EQ (locations[1].getFullPathName(), "/usr/lib/libMTS.so");
}

TEST (MtsEspClientLibrary, WithoutTheLibraryNotesPlayInEqualTemperament)
{
    // A file that exists but cannot be loaded, beside the cases of no location at all and a path
    // with nothing there.
    const juce::TemporaryFile notALibrary;
    ASSERT_TRUE (notALibrary.getFile().replaceWithText ("not a shared library"));

    for (const auto& locations :
         {std::vector<juce::File>{}, std::vector<juce::File>{juce::File ("/nonexistent/libMTS.so")},
          std::vector<juce::File>{notALibrary.getFile()}})
    {
        const MtsEspClient client (locations);
        EXPECT_FALSE (client.isLibraryLoaded());
        EXPECT_FALSE (client.hasMaster());
        EXPECT_FALSE (client.shouldFilterNote (60, -1));
        EXPECT_DOUBLE_EQ (client.noteFrequency (69, 0), 440.0);
        EXPECT_DOUBLE_EQ (client.noteFrequency (60, -1), equalTempered (60));
    }
}

TEST (MtsEspClientLibrary, TheFirstLocationThatLoadsIsUsed)
{
    TuningMasterStandIn standIn;
    const MtsEspClient client ({juce::File ("/nonexistent/libMTS.so"), TuningMasterStandIn::location()});
    EXPECT_TRUE (client.isLibraryLoaded());
}

TEST (MtsEspClientRegistration, OneClientIsRegisteredForTheClientsLifetime)
{
    TuningMasterStandIn standIn;
    // Taken as the base, so the test needs no particular count at the start.
    const auto before = standIn.registeredClients();
    {
        const MtsEspClient client ({TuningMasterStandIn::location()});
        EXPECT_EQ (standIn.registeredClients(), before + 1);
    }
    EXPECT_EQ (standIn.registeredClients(), before);
}

class MtsEspClientWithMaster : public testing::Test
{
protected:
    // Built before the client and destroyed after it: the master is reset before the client
    // registers, and the library is still held open when the client lets go.
    TuningMasterStandIn standIn;
    MtsEspClient client{{TuningMasterStandIn::location()}};
};

TEST_F (MtsEspClientWithMaster, ADisconnectedMasterLeavesEqualTemperament)
{
    // A filter is set although no master is connected, to show that it has no effect then.
    standIn.setFilteredNote (60);
    EXPECT_FALSE (client.hasMaster());
    EXPECT_FALSE (client.shouldFilterNote (60, -1));
    EXPECT_DOUBLE_EQ (client.noteFrequency (61, -1), equalTempered (61));
}

TEST_F (MtsEspClientWithMaster, AConnectedMasterGivesItsFrequencies)
{
    standIn.reset (true);
    standIn.setChannelTuning (3);
    EXPECT_TRUE (client.hasMaster());
    // Note 64 is about 329.63 Hz in equal temperament, so 1064 and 2064 can only come from the
    // master. Just channel 3 has its own table; -1 and 0 read the shared one.
    EXPECT_DOUBLE_EQ (client.noteFrequency (64, -1), 1064.0);
    EXPECT_DOUBLE_EQ (client.noteFrequency (64, 0), 1064.0);
    EXPECT_DOUBLE_EQ (client.noteFrequency (64, 3), 2064.0) << "the channel's own table";
}

TEST_F (MtsEspClientWithMaster, UnplayableMasterValuesFallBackToEqualTemperament)
{
    standIn.reset (true);
    const double unplayable[] = {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity()};
    for (const auto value : unplayable)
    {
        standIn.setFrequency (70, value);
        EXPECT_DOUBLE_EQ (client.noteFrequency (70, -1), equalTempered (70)) << value;
    }
    // Even with a master connected, the equal-tempered formula runs on past 0 to 127: note 128 is
    // about 13289.75 Hz, note -1 about 7.72 Hz.
    EXPECT_DOUBLE_EQ (client.noteFrequency (128, -1), equalTempered (128)) << "outside the MIDI range";
    EXPECT_DOUBLE_EQ (client.noteFrequency (-1, -1), equalTempered (-1));
}

TEST_F (MtsEspClientWithMaster, TheMasterDecidesWhichNotesAreFiltered)
{
    standIn.reset (true);
    standIn.setFilteredNote (62);
    EXPECT_TRUE (client.shouldFilterNote (62, -1));
    EXPECT_TRUE (client.shouldFilterNote (62, 5));
    EXPECT_FALSE (client.shouldFilterNote (63, -1));
    EXPECT_FALSE (client.shouldFilterNote (-1, -1));
    EXPECT_FALSE (client.shouldFilterNote (200, -1));

    standIn.setChannelTuning (5); // that channel asks the per-channel query, which the stand-in ties to it
    EXPECT_TRUE (client.shouldFilterNote (62, 5));
    // With the channel table moved to 6, channel 5 goes back to the general query and must give
    // the same answer.
    standIn.setChannelTuning (6);
    EXPECT_TRUE (client.shouldFilterNote (62, 5));
}
} // namespace
} // namespace tessivane::mts_esp_client_test
