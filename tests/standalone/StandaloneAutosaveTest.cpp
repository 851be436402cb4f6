/*
 * Drives savePluginStateIfChanged as a timer would, one call per tick, and checks when the encoded
 * processor state reaches the settings. lastSaved carries the fingerprint from one tick to the
 * next: empty means that no save has succeeded yet, so the next tick writes. The tests around it
 * cover the normalising of MPE words, a quit that waits for an open modal component, the delayed
 * write of a changed value and the recovery from a damaged file. Where the content on disk
 * matters, it is read through a second SettingsFile on the same path, since the first object also
 * holds the values in memory.
 */
#include "ui/standalone/StandaloneAutosave.h"

#include "catalogue/Kinds.h"
#include "processor/TessivaneAudioProcessor.h"
#include "settings/UserFolders.h"
#include "support/FakePluginHandle.h"
#include "support/TestEnvironment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace tessivane::test::standalone_autosave
{
namespace
{
using namespace tessivane::standalone;

// The MPE word as the processor packs it: on, lower and upper member counts, four bend ranges.
std::uint64_t mpeWord (std::uint64_t lower, std::uint64_t upper, std::uint64_t bend = 48)
{
    // Bit 0 is the on switch, bits 1 to 4 and 5 to 8 hold the two counts, and four 7-bit bend
    // ranges follow from bit 9. Arguments are not masked, so a count above 15 or a bend above 127
    // would spill into the next field. mpeWord (3, 12) puts 1, 6 and 384 into the low nine bits.
    return 1 | (lower << 1) | (upper << 5) | (bend << 9) | (bend << 16) | (bend << 23) | (bend << 30);
}

TEST (StandaloneAutosave, MpeNormalisationRemovesOnlyWhatTheProcessorIgnores)
{
    struct Case
    {
        std::uint64_t word, expected;
    };
    // With a lower zone present, the two zones share 14 members and the lower one goes first: 3
    // leaves 11 for the upper zone, so 12 and 13 both become 11, and 15 leaves none, so 4 becomes
    // 0. A bend range is capped at 96, tried here with 127, the largest value seven bits hold.
    const Case cases[] = {
        {mpeWord (3, 12), mpeWord (3, 11)},
        {mpeWord (3, 13), mpeWord (3, 11)},
        {mpeWord (3, 11), mpeWord (3, 11)},
        {mpeWord (0, 15), mpeWord (0, 15)}, // no lower zone: the upper count stays
        {mpeWord (15, 4), mpeWord (15, 0)},
        {mpeWord (1, 2, 127), mpeWord (1, 2, 96)},
        {mpeWord (1, 2, 96), mpeWord (1, 2, 96)},
    };
    for (const auto& c : cases)
        EXPECT_EQ (normaliseMpeWord (c.word), c.expected) << std::hex << c.word;
    // Words that differ just in the ignored part must come out equal, or a change without effect
    // would look like a change of state.
    EXPECT_EQ (normaliseMpeWord (mpeWord (3, 12)), normaliseMpeWord (mpeWord (3, 13)));
}

// A hosted plug-in whose own change count the test raises.
struct CountingPlugin : FakePluginHandle
{
    std::uint64_t stateChangeCount() const noexcept override { return changes.load(); }
    std::atomic<std::uint64_t> changes{0};
};

// Members are built in the order of declaration and destroyed in reverse: the user folders come
// first, and file has to exist before settings is built from it. Each test starts with lastSaved
// empty.
struct AutosaveTest : ::testing::Test
{
    // No audio device is opened here, so the processor gets its rate and block size directly.
    AutosaveTest() { processor.setRateAndBufferSizeDetails (48000, 256); }

    // Ages the file, so that a write shows in its modification time.
    void ageSettingsFile() { ASSERT_TRUE (file.setLastModificationTime (juce::Time (2020, 0, 1, 0, 0))); }

    ScopedUserFolders user{"autosave"};
    juce::File file = makeTemporaryFolder ("autosave-settings").getChildFile ("Tessivane.settings");
    StandaloneSettingsFile settings{file};
    TessivaneAudioProcessor processor{juce::File(), Edition::standalone};
    std::optional<StateFingerprint> lastSaved;
};

TEST_F (AutosaveTest, FirstTickSavesAndAnIdleTickTouchesNothing)
{
    savePluginStateIfChanged (lastSaved, processor, settings, false);
    ASSERT_TRUE (lastSaved.has_value());
    ASSERT_TRUE (file.existsAsFile());
    // The state is encoded again for the comparison, so an unchanged processor has to give the
    // same text twice.
    EXPECT_EQ (SettingsFile (file).getValue ("filterState"), encodePluginState (processor));

    // Without the old date, a second write straight after the first could carry the same timestamp
    // and go unnoticed.
    ageSettingsFile();
    const auto aged = file.getLastModificationTime();
    savePluginStateIfChanged (lastSaved, processor, settings, false);
    EXPECT_EQ (file.getLastModificationTime(), aged);

    // Missing key (after a reset): written although nothing changed; a forced save always writes.
    settings.removeValue ("filterState");
    // The fingerprint still matches lastSaved, so the missing key alone has to cause this write.
    savePluginStateIfChanged (lastSaved, processor, settings, false);
    EXPECT_TRUE (SettingsFile (file).containsKey ("filterState"));
    settings.setValue ("filterState", "stale");
    // The last argument forces the save. The key is present and the state unchanged, so an
    // ordinary tick would leave the stale text in place.
    savePluginStateIfChanged (lastSaved, processor, settings, true);
    EXPECT_EQ (SettingsFile (file).getValue ("filterState"), encodePluginState (processor));
}

// Each entry after the first changes one value of the processor or its document, and a single tick
// must notice it. The changes pile up on the same processor, so each is judged against the
// fingerprint left by the entry before it.
TEST_F (AutosaveTest, EachStateValueOnTheRootMakesTheNextTickSave)
{
    auto& document = processor.getDocument();
    // The id returned here is what the hosted plug-in is attached to; the test needs a nonzero one
    // to go on.
    const int host = document.add (kinds::host, {200.0f, 0.0f}, std::nullopt, false, 0, false);
    ASSERT_NE (host, 0);
    auto plugin = std::make_shared<CountingPlugin>();
    document.setHostedPlugin (host, plugin, std::nullopt);

    // Switches such as the cable lock are toggled rather than set, so that the entry is a change
    // whatever the default is. The first entry is the counter-check: a tick without a change must
    // not save.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"view",
         [this] {
             processor.getDocument().setViewTransform (false, {40.0f, 30.0f}, 0.8f);
         }},
        {"preset",
         [this]
         {
             juce::String name ("Other");
             processor.swapCurrentPresetName (name);
         }},
        {"bypass", [this] { processor.getBypassParameter().setValueNotifyingHost (1.0f); }},
        {"cables locked", [this] { processor.setCablesLocked (!processor.areCablesLocked()); }},
        {"signal flow", [this] { processor.setSignalFlowEnabled (!processor.isSignalFlowEnabled()); }},
        {"panel flag",
         [this]
         {
             processor.setUiFlag (TessivaneAudioProcessor::radarEnabled,
                                  !processor.isUiFlagSet (TessivaneAudioProcessor::radarEnabled));
         }},
        {"sidechain", [this] { processor.toggleSidechainFromMain(); }},
        {"mpe",
         [this]
         {
             auto mpe = processor.getMpeSettings();
             mpe.enabled = !mpe.enabled;
             processor.setMpeSettings (mpe);
         }},
        {"mts-esp lock",
         [this] { processor.getDocument().mtsEspLocked.store (!processor.getDocument().mtsEspLocked.load()); }},
    };
    // Sets the baseline. With lastSaved still empty, the first entry would be saved although it
    // changes nothing.
    savePluginStateIfChanged (lastSaved, processor, settings, false);
    for (const auto& [name, change] : changes)
    {
        // The marker stays unless the tick writes the state again.
        settings.setValue ("filterState", "stale");
        // The key is present with the marker in it, so the rule for a missing key cannot be what
        // causes a save.
        change();
        savePluginStateIfChanged (lastSaved, processor, settings, false);
        const bool saved = settings.getValue ("filterState") != "stale";
        EXPECT_EQ (saved, juce::String (name) != "nothing") << name;
    }
}

// A failed save must leave lastSaved as it was, because a stored fingerprint would make the next
// tick take the state for written. The value itself waits in memory, which needsToBeSaved shows.
TEST_F (AutosaveTest, AFailedSaveIsTriedAgainOnTheNextTick)
{
    // The settings' folder is a file: nothing can be written there.
    const auto blocked = makeTemporaryFolder ("autosave-blocked").getChildFile ("taken");
    ASSERT_TRUE (blocked.replaceWithText ("not a folder"));
    StandaloneSettingsFile unwritable (blocked.getChildFile ("Tessivane.settings"));
    savePluginStateIfChanged (lastSaved, processor, unwritable, false);
    EXPECT_FALSE (lastSaved.has_value());
    EXPECT_TRUE (unwritable.needsToBeSaved());
}

// Quitting takes two rounds here. The first finds the modal component, dismisses it with 0 and
// calls the retry; the retry asks again, finds none open and quits.
TEST (StandaloneQuit, OpenModalsAreDismissedWithZeroAndTheQuitComesBack)
{
    juce::Component modal;
    std::optional<int> result;
    // The component lives on the stack, so the call does not ask for its deletion on dismissal.
    // The callback object belongs to the modal manager.
    modal.enterModalState (false, juce::ModalCallbackFunction::create ([&result] (int r) { result = r; }));
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);

    int quits = 0, retries = 0;
    // The retry calls ask again through a reference, so ask has to outlive the message loop below.
    std::function<void()> ask = [&]
    {
        requestQuit ([&] { ++quits; },
                     [&]
                     {
                         ++retries;
                         ask();
                     });
    };
    ask();
    EXPECT_EQ (quits, 0) << "no quit while a modal component is open";
    // Dismissal and retry need the message loop. It gives up after 100 turns of 20 ms, about two
    // seconds.
    for (int turn = 0; turn < 100 && quits == 0; ++turn)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (result, 0);
    EXPECT_EQ (retries, 1);
    EXPECT_EQ (quits, 1);
}

TEST (StandaloneSettingsFile, AChangeIsWrittenAfterTheDelay)
{
    const auto file = makeTemporaryFolder ("delayed-settings").getChildFile ("Tessivane.settings");
    StandaloneSettingsFile settings (file);
    settings.setValue ("windowX", 12);
    // No message has been dispatched since setValue, so a delayed write cannot have happened yet.
    // The loop below waits for it up to 400 turns of 20 ms, about eight seconds.
    EXPECT_FALSE (file.existsAsFile()) << "not at once";
    for (int turn = 0; turn < 400 && !file.existsAsFile(); ++turn)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (SettingsFile (file).getIntValue ("windowX"), 12);
}
// The standalone's own settings file, damaged (cut short), and the window's autosave ticking over it:
// the damaged file is kept aside whole, the autosave writes the good values in its place.
TEST (StandaloneSettingsFile, TheAutosaveNeverReplacesADamagedSettingsFile)
{
    ScopedUserFolders user{"damaged-settings"};
    const auto file = productApplicationDataFolder().getChildFile ("Tessivane.settings");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><VALUE name=\"windowX\" val=\"12\"/></PROPERTIES>"));
    {
        // The intact file is opened once before it is cut. The 12 expected at the end is no longer
        // in the file after the cut, so it must have been kept elsewhere.
        const SettingsFile firstStart (file);
        ASSERT_EQ (firstStart.getIntValue ("windowX"), 12);
    }
    // The text breaks off inside an attribute, so it does not parse as XML, yet its windowX
    // element is complete: salvaging that one would give 40 instead of 12.
    const juce::String cut = "<PROPERTIES><VALUE name=\"windowX\" val=\"40\"/><VALUE name=\"audio";
    ASSERT_TRUE (file.replaceWithText (cut));

    StandaloneSettingsFile settings (file);
    EXPECT_TRUE (settings.getReadProblem().isNotEmpty());
    TessivaneAudioProcessor processor{juce::File(), Edition::standalone};
    processor.setRateAndBufferSizeDetails (48000, 256);
    std::optional<StateFingerprint> lastSaved;
    savePluginStateIfChanged (lastSaved, processor, settings, false);
    ASSERT_TRUE (lastSaved.has_value());

    const SettingsFile saved (file);
    EXPECT_EQ (saved.getIntValue ("windowX"), 12) << "the last good values, not empty ones";
    EXPECT_EQ (saved.getValue ("filterState"), encodePluginState (processor));
    EXPECT_EQ (file.getSiblingFile ("Tessivane.settings.damaged").loadFileAsString(), cut);
}
} // namespace
} // namespace tessivane::test::standalone_autosave
