#pragma once

#include "settings/SettingsFile.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <optional>

class TessivaneAudioProcessor;

// The standalone program's autosave of the plug-in state into its settings file, and its answer to a
// quit request. The application object runs them; they live here so that they can be tested without
// starting the program.
namespace tessivane::standalone
{
// The standalone program's settings file: a change is written 3000 ms after it was made, unless an
// explicit save came first. Message thread.
class StandaloneSettingsFile : public SettingsFile, private juce::Timer
{
public:
    static constexpr int saveDelayMs = 3000;
    using SettingsFile::SettingsFile;
    ~StandaloneSettingsFile() override { stopTimer(); }

private:
    void propertyChanged() override
    {
        SettingsFile::propertyChanged();
        startTimer (saveDelayMs);
    }
    void timerCallback() override
    {
        stopTimer();
        saveIfNeeded();
    }
};

// What decides whether the state changed since the last save: the document's counters (edits, view
// changes, hosted plug-ins' own changes) and every value the processor writes on its state's root.
// Comparing these costs two short lock scopes, where serialising the patch costs far more.
struct StateFingerprint
{
    std::uint64_t documentChangeCount = 0;
    std::uint64_t viewAndPluginCount = 0; // view counter plus every hosted plug-in's counter, wrapping
    juce::String presetName;
    float bypassValue = 0.0f;
    bool cablesLocked = false;
    bool signalFlowEnabled = false;
    std::uint32_t panelFlags = 0;
    bool sidechainFromMain = false;
    std::uint64_t mpeWord = 0; // normalised (normaliseMpeWord)
    bool mtsEspLocked = false;

    bool operator== (const StateFingerprint&) const = default;
};

// The MPE word with the differences the processor ignores removed: the upper zone's member count is
// limited to what the lower zone leaves (14 - lower, when the lower zone has members), and each of the
// four 7-bit bend ranges (bits 9, 16, 23, 30) to 96. The enabled bit and the lower count stay.
std::uint64_t normaliseMpeWord (std::uint64_t word) noexcept;

StateFingerprint takeStateFingerprint (TessivaneAudioProcessor& processor);

// Writes the processor's state as "filterState" (base64) and saves the settings file at once, unless
// the save is not forced, the fingerprint equals `lastSaved` and the file already holds the key. A
// failed save forgets `lastSaved`, so the next call writes again.
void savePluginStateIfChanged (std::optional<StateFingerprint>& lastSaved, TessivaneAudioProcessor& processor,
                               SettingsFile& settings, bool force);

// The processor's state as the settings file keeps it.
juce::String encodePluginState (TessivaneAudioProcessor& processor);

// A quit request: with modal components open, each is dismissed with the result 0 (top first) and
// `retry` runs 100 ms later; otherwise `quit` runs at once.
void requestQuit (const std::function<void()>& quit, std::function<void()> retry);
} // namespace tessivane::standalone
