/*
 * Decides whether the plug-in state needs saving, writes it to the settings, and holds back a quit
 * while modal components are open. A save compares a cheap fingerprint of counters and flags with
 * that of the last successful save, and serialises the state only when they differ, the key is
 * absent or the caller forces it.
 */
#include "ui/standalone/StandaloneAutosave.h"

#include "processor/TessivaneAudioProcessor.h"
#include "settings/SettingsFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

namespace tessivane::standalone
{
namespace
{
constexpr std::uint64_t field (std::uint64_t word, int shift, int bits) noexcept
{
    return (word >> shift) & ((std::uint64_t{1} << bits) - 1);
}

// Bits of `value` beyond the field are masked off, so neighbouring fields stay intact.
constexpr std::uint64_t withField (std::uint64_t word, int shift, int bits, std::uint64_t value) noexcept
{
    const auto mask = ((std::uint64_t{1} << bits) - 1) << shift;
    return (word & ~mask) | ((value << shift) & mask);
}
} // namespace

std::uint64_t normaliseMpeWord (std::uint64_t word) noexcept
{
    const auto lower = field (word, 1, 4);
    if (lower != 0)
    {
        // With 10 lower members an upper count of 9 becomes 4. The test for 14 keeps a lower count
        // of 15 from wrapping the unsigned subtraction.
        const auto room = lower >= 14 ? std::uint64_t{0} : 14 - lower;
        word = withField (word, 5, 4, std::min (field (word, 5, 4), room));
    }
    for (const int shift : {9, 16, 23, 30})
        word = withField (word, shift, 7, std::min<std::uint64_t> (field (word, shift, 7), 96));
    return word;
}

StateFingerprint takeStateFingerprint (TessivaneAudioProcessor& processor)
{
    StateFingerprint print;
    auto& document = processor.getDocument();
    {
        // Both counts are read under one lock, which is released before the processor is asked for
        // the rest.
        const juce::ScopedLock lock (document.getLock());
        print.documentChangeCount = document.changeCount.load();
        print.viewAndPluginCount = document.getViewChangeCount() + document.sumHostedPluginChangeCounts();
    }
    print.presetName = processor.getCurrentPresetName();
    print.bypassValue = processor.getBypassParameter().getValue();
    print.cablesLocked = processor.areCablesLocked();
    print.signalFlowEnabled = processor.isSignalFlowEnabled();
    print.panelFlags = processor.getUiFlags();
    print.sidechainFromMain = processor.isSidechainFromMain();
    print.mpeWord = normaliseMpeWord (processor.getEngine().mpeSettingsWordValue());
    print.mtsEspLocked = document.mtsEspLocked.load();
    return print;
}

juce::String encodePluginState (TessivaneAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state.toBase64Encoding();
}

void savePluginStateIfChanged (std::optional<StateFingerprint>& lastSaved, TessivaneAudioProcessor& processor,
                               SettingsFile& settings, bool force)
{
    // Taken before encoding: a change made while the state is encoded then differs from this
    // print, and the next call saves again.
    const auto current = takeStateFingerprint (processor);
    // The key is checked as well because a reset to the default state removes it while an old
    // fingerprint may still match.
    if (!force && lastSaved.has_value() && *lastSaved == current && settings.containsKey ("filterState"))
        return;

    settings.setValue ("filterState", encodePluginState (processor));
    bool saved = false;
    {
        const juce::ScopedLock lock (settings.getLock());
        saved = settings.saveIfNeeded();
    }
    if (saved)
        lastSaved = current;
    else
        lastSaved.reset();
}

void requestQuit (const std::function<void()>& quit, std::function<void()> retry)
{
    auto& modals = *juce::ModalComponentManager::getInstance();
    const int open = modals.getNumModalComponents();
    if (open == 0)
    {
        quit();
        return;
    }
    // Counting down keeps the indices still to visit valid while dismissed components drop out of
    // the count.
    for (int index = open; --index >= 0;)
        if (auto* modal = modals.getModalComponent (index))
            modal->exitModalState (0);
    // `quit` does not run on this pass; the delay gives the dismissed components time to finish
    // closing.
    juce::Timer::callAfterDelay (100, std::move (retry));
}
} // namespace tessivane::standalone
