#pragma once

#include "base/Nonblocking.h"
#include "base/SettlingWatch.h"
#include "catalogue/SocketLabels.h"
#include "engine/GraphEngine.h"
#include "engine/PreviewState.h"
#include "engine/interface/LinearRamp.h"
#include "model/PatchDocument.h"
#include "processor/GraphMidiControl.h"
#include "processor/HousekeepingListener.h"
#include "processor/IdleCadence.h"
#include "processor/MacroParameter.h"
#include "processor/PluginNotifications.h"
#include "processor/ShortMidiFifo.h"
#include "processor/SnapshotRecallMailbox.h"
#include "processor/VelmorParameterBool.h"
#include "processor/VelmorProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The audio processor of one instance, the one object both programs are built from: the standalone
// application's plug-in holder and every plug-in host create one. It owns the patch document, the
// engine that plays it, MIDI learn and the live data for the editor, and presents "Bypass" and 64
// macro parameters to the host.
//
// Threads: construction, the timers, the asynchronous update and the document callbacks run on the
// message thread; prepare, release, reset and the state calls on the host's thread of choice while no
// block runs (state calls may overlap blocks); processBlock on the audio thread only. Lock order:
// `processorLock`, the document lock, the engine lock. Nothing that the processor calls lets an
// exception out of a host callback.
class TessivaneAudioProcessor : public velmor::VelmorProcessor,
                                public juce::MultiTimer,
                                public juce::AsyncUpdater,
                                public juce::MidiKeyboardState::Listener
{
public:
    // The buses the processor offers. `full`: the main "Output", "Output 2" to "Output 9", and main
    // buses of one or two channels. `pluginFormats`, what the effect's LV2 and VST3 formats show their
    // hosts: the main "Output" only, and stereo main buses (the "Sidechain" as in `full`). Those hosts
    // cannot keep extra outputs off (an LV2 plug-in has a port for every bus; Ardour turns on every
    // auxiliary VST3 bus), and Ardour's VST3 host keeps handing over two channels after it agreed on
    // one, which the framework's wrapper answers with silence.
    enum class BusSet
    {
        full,
        pluginFormats
    };

    // An empty file selects the factory init preset "Factory/(Init).ovp" of the presets folder.
    explicit TessivaneAudioProcessor (const juce::File& initialPatchFile = {},
                                      tessivane::Edition edition = tessivane::runningEdition(),
                                      BusSet busSet = BusSet::full);
    ~TessivaneAudioProcessor() override;

    static constexpr int housekeepingTimer = 0x53514E; // 'S' 'Q' 'N'
    static constexpr int tempoSaveTimer = 0x42504D;    // 'B' 'P' 'M'
    static constexpr int macroCount = 64;
    // Channels of the host's buffer that a block uses at most; channels beyond them are cleared.
    static constexpr int maxBlockChannels = 32;

    //==============================================================================
    // Host-facing properties
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;
    double getTailLengthSeconds() const override { return 60.0; }
    const juce::String getProgramName (int index) override;
    // The one program, "Default" (LV2 hosts offer it as a preset), brings back the patch a new instance
    // starts with.
    void setCurrentProgram (int index) override;
    bool supportsMPE() const override { return true; }
    bool hasEditor() const override;
    juce::AudioProcessorEditor* createEditor() override;
    void processorLayoutsChanged() override;

    //==============================================================================
    // Audio
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    //==============================================================================
    // Plug-in state: the patch XML with the instance's attributes on its root, as binary XML.
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // Macros between host and document
    void applyPendingMacroValues();
    void refreshMacroParameters();

    //==============================================================================
    // Housekeeping on the message thread (the 33 ms timer runs it): host notifications, snapshot
    // recalls and sequencer states the audio thread left behind, retired graphs, the latency report,
    // hosted plug-ins and MPE zones whose state changed, and the host's notes for the keyboard display.
    void runHousekeeping();

    // Recalls snapshot `slot` into the document when the document is still at `expectedGeneration`.
    // `source`: the Snapshot Switch module that asked for it.
    void recallSnapshotFromAudioThread (int slot, std::uint64_t expectedGeneration,
                                        std::optional<tessivane::SnapshotSwitchSource> source);
    // A consistent copy of the sequencers' live states the engine publishes; false when none was had.
    using ModuleResults = std::array<tessivane::RandomValueRecord, tessivane::previewModuleSlots>;
    [[nodiscard]] bool readModuleResults (ModuleResults& results) const noexcept;
    // Brings the sequencers' live states into the document (no undo entries).
    void syncModuleResults();

    // The audio thread's side of the recall hand-over (the block fills it; tests may too).
    tessivane::SnapshotRecallMailbox& getRecallMailbox() noexcept { return recallMailbox; }

    // The standalone's own tempo (20 to 300 BPM), saved to the settings 500 ms after the last change.
    void setStandaloneTempo (double bpm);

    // Why the last host state could not be restored ("" when it could): the editor shows it when it
    // opens, and takes it so that it is shown once.
    juce::String takeRestoreFailure();

    //==============================================================================
    // Files
    // Reads a patch or preset file into `state`: a regular file of at most 512 MiB, through the one
    // door for untrusted XML. Fails with the message the editor shows.
    static juce::Result loadPatchFile (const juce::File& file, tessivane::DocumentState& state);
    // "Scala" in the product's shared base folder (not created here).
    static juce::File getScalaFolder();

    juce::String getCurrentPresetName() const;
    void swapCurrentPresetName (juce::String& name);

    //==============================================================================
    // Operations for the editor (message thread). The settings ones read the product settings file
    // again first, so that what another instance wrote is not lost, and write it best effort.

    // What the editor does after the user removed a module ("AutoPatchOnRemove").
    enum class AutoPatchOnRemove : std::int32_t
    {
        ask = 0,
        alwaysReconnect = 1,
        alwaysLeaveDisconnected = 2
    };
    // What the editor does with a connection that would close a feedback loop ("FeedbackConnections").
    enum class FeedbackPatching : std::int32_t
    {
        ask = 0,
        alwaysAddDelay = 1,
        alwaysSkipConnection = 2,
        alwaysConnectWithDelayedCable = 3
    };
    using MpeSettings = tessivane::MpeSettings;

    // The MIDI input channel (-1 for every channel, else 1..16; other values are ignored) and the text
    // size step (clamped to 0..2) the editor chose; saveViewSettings keeps them for new instances.
    void setMidiChannel (int channel);
    void setTextSize (int size);
    // Writes "MIDIchannel" and "TextSize" with one write of the file.
    void saveViewSettings();
    // The editor's scale (clamped to 0.65..1.5; not a finite number changes nothing) as "WindowSize".
    // The effect edition also forgets the host window size the user dragged.
    void saveHostedWindowSize (double scale);
    bool isMpeEnabledByDefault();
    // Writes the process-wide MPE response (sensitivities and strike and lift controllers).
    void setMpeSensitivity();
    AutoPatchOnRemove getAutoPatchOnRemove();
    void setAutoPatchOnRemove (AutoPatchOnRemove choice);
    FeedbackPatching getFeedbackConnections();
    void setFeedbackConnections (FeedbackPatching choice);
    tessivane::PatchLabelStyle getPatchLabelStyle();
    bool getWiringSuggestions();
    void setWiringSuggestions (bool on);
    // The render quality (0 low, 1 normal, 2 high) the engine and the canvas use, kept as
    // "RenderQuality" for new instances when it changes.
    void setRenderQuality (int quality);
    // The toolbox size step (clamped to 0..2), kept as "ToolboxSize".
    void setToolboxSize (int size);
    // "MpeEnabledByDefault": whether new instances start with MPE on (this one is left as it is).
    void setMpeEnabledByDefault (bool on);
    // The effect edition's per-instance choice to feed the main input to the patch as the sidechain
    // (used only where the host cannot route a sidechain itself); stored with the plug-in state.
    bool isSidechainFromMain() const noexcept { return sidechainFromMain.load(); }
    void toggleSidechainFromMain();

    // The MPE zones the audio thread plays, and new ones: clamped so the two zones never claim more
    // than the sixteen channels; a change makes the host save the state again.
    MpeSettings getMpeSettings() const noexcept;
    void setMpeSettings (MpeSettings settings);
    // The user turned macro `slot` (0..63) to `value`: the document takes it (an undoable edit), the
    // engine plays it from the next block and the host hears the parameter's new value.
    void setMacroValue (int slot, float value);
    // Brings what the audio thread and the host left behind (learned controllers, host macro values,
    // the sequencers' live steps) into the document, for instance before a snapshot is taken.
    void flushEngineStateToDocument();

    //==============================================================================
    // Members the editor and the programs use
    tessivane::PatchDocument& getDocument() noexcept { return document; }
    tessivane::GraphEngine& getEngine() noexcept { return engine; }
    tessivane::PreviewState& getPreviewState() noexcept { return previewState; }
    tessivane::GraphMidiControl& getMidiControl() noexcept { return midiControl; }
    // The on-screen keyboard, driven from the message thread only: its notes reach the audio block
    // through a lock-free queue, and the host's notes come back to it with the housekeeping tick.
    juce::MidiKeyboardState& getKeyboardState() noexcept { return keyboardState; }
    // "Bypass", the host's bypass switch: on (1) bypasses the patch (the effect passes its input, the
    // standalone is silent), off (0) plays it.
    velmor::VelmorParameterBool& getBypassParameter() noexcept { return *bypassParameter; }
    // The same switch named to the host's wrapper as the plug-in's own bypass, so that a VST3 host shows
    // one "Bypass" (and no second one of the wrapper's). The LV2 wrapper would write the host's enable
    // port into it at every block, over the editor's power button: there the host's enable port
    // bypasses through processBlockBypassed instead, and "Bypass" stays an ordinary parameter.
    juce::AudioProcessorParameter* getBypassParameter() const override;
    tessivane::MacroParameter& getMacroParameter (int slot) noexcept { return *macroParameters[(size_t)slot]; }

    double getCurrentSampleRate() const noexcept { return currentSampleRate; }
    int getCurrentBlockSize() const noexcept { return currentBlockSize; }
    int getBypassRampLength() const noexcept { return bypassRampLength; }
    const tessivane::LinearRamp& getBypassRamp() const noexcept { return bypassRamp; }
    double getStandaloneTempo() const noexcept { return standaloneTempo.load(); }
    double getWindowSize() const noexcept { return windowSize; }
    int getTextSize() const noexcept { return textSize; }
    int getToolboxSize() const noexcept { return toolboxSize; }
    int getMidiChannel() const noexcept { return midiChannel.load(); }
    std::uint32_t getUiFlags() const noexcept { return (std::uint32_t)uiFlags.load(); }
    bool isKeyboardVisibleByDefault() const noexcept { return keyboardVisibleByDefault; }
    bool takeFitViewOnFirstOpen() noexcept { return fitViewOnFirstOpen.exchange (false); }
    bool isLeftHandedMouse() const noexcept { return leftHandedMouse; }
    bool isGuiAccelerated() const noexcept { return accelerateGui; }
    int getEditorTimerInterval() const noexcept { return editorTimerInterval; }
    // Parts of an open editor that tick with the housekeeping (see HousekeepingListener); message thread.
    void addHousekeepingListener (tessivane::HousekeepingListener& listener) { housekeepingListeners.add (&listener); }
    void removeHousekeepingListener (tessivane::HousekeepingListener& listener)
    {
        housekeepingListeners.remove (&listener);
    }
    static constexpr int housekeepingIntervalMs = 33;
    // An open editor whose display refreshes runs the housekeeping tick from that refresh, so the tick
    // shares the refresh's wake-up instead of falling due on its own. The processor's own timer then
    // waits at most `housekeepingFallbackMs` after such a tick: it falls due only once the editor's ticks
    // stop (its window left the screen), and then ticks at its usual interval again. Such a tick runs
    // the housekeeping itself only when something it looks after changed (`housekeepingDue`). It calls
    // no listener: the editor that ticks runs its own parts after it (they look at their own words), so
    // the processor calls into an editor only from its own timer.
    void tickHousekeepingFromEditor();
    static constexpr int housekeepingFallbackMs = 250;
    // How many housekeeping passes the editor's ticks ran.
    std::uint64_t editorHousekeepingPasses() const noexcept { return editorHousekeepingRuns; }
    // A host state that could not be restored waits to be shown (takeRestoreFailure takes it).
    bool hasRestoreFailure() const noexcept { return restoreFailurePending.load(); }
    std::pair<int, int> getHostedWindowSize() const noexcept { return hostedWindowSize; }
    // The maker's news for this instance: the list the news button shows and its unread count.
    velmor::PluginNotifications& getNews() noexcept { return *news; }
    // Fetches the news once in the background (the first editor asks); later calls do nothing.
    void startNewsFetch();

    //==============================================================================
    // View state the editor keeps with the instance (message thread; read by state saving on any
    // thread). A setter that really changes a value marks the state changed, so the host saves it.

    // Bits of the view flags word: which panels show and which tab is chosen.
    enum UiFlag : std::uint32_t
    {
        moduleBrowserShown = 1u << 0,
        savedGroupsShown = 1u << 1,
        keyboardShown = 1u << 2,
        sidePanelShown = 1u << 3,
        radarEnabled = 1u << 4,
        snapshotsTabChosen = 1u << 5
    };
    // Sets or clears one flag; true when its value changed.
    bool setUiFlag (UiFlag flag, bool on);
    bool isUiFlagSet (UiFlag flag) const noexcept { return (getUiFlags() & flag) != 0; }
    bool setCablesLocked (bool locked);
    bool areCablesLocked() const noexcept { return cablesLocked.load(); }
    bool setSignalFlowEnabled (bool enabled);
    bool isSignalFlowEnabled() const noexcept { return signalFlowEnabled.load(); }
    // Tells the host that the non-parameter state changed (coalesced into one asynchronous update).
    void markStateChanged();
    // The view is fitted to the patch once, when the editor can: after the init preset loaded.
    void setFitViewPending (bool pending) noexcept { fitViewOnFirstOpen.store (pending); }
    int getRenderQuality() const noexcept { return (int)engine.renderQualityValue(); }
    // Whether the patch differs from the preset it was loaded from (the editor keeps it). It travels
    // with the saved state as "PresetModified".
    void setPatchModified (bool modified) noexcept { patchModified.store (modified); }
    bool isPatchModified() const noexcept { return patchModified.load(); }
    // True when the patch already differed from its preset as the undo history last began afresh (a
    // restored modified state, a pasted patch): no undo step records that difference, so the editor
    // counts it as well as the history until the next preset load or save.
    bool wasModifiedWhenHistoryBegan() const noexcept { return modifiedWhenHistoryBegan.load(); }
    // The patch now equals the current preset (saved or loaded).
    void markPatchSaved() noexcept;
    // The patch now differs from the current preset in what no undo step records (the standalone's
    // tempo): it counts as modified until the next preset load or save.
    void markPatchChangedOutsideHistory() noexcept;
    // Replaces the patch with a preset the editor read from `path`, as one step that cannot be undone:
    // host macro changes not yet applied and MIDI learn are dropped, the preset becomes the current one,
    // and the view is fitted once when it is the init preset.
    void installPreset (tessivane::DocumentState state, const juce::String& path);
    // The same replacement for a whole patch from elsewhere (the clipboard): the current preset and
    // the view stay as they are, and the patch counts as modified, since it is not that preset.
    void installState (tessivane::DocumentState state);
    // The effect edition's editor size the user dragged, kept as "HostedWindowWidth" and
    // "HostedWindowHeight" for new editors (one write of the settings file).
    void storeHostedWindowSize (int width, int height);

    // The look and feel the editor installs on its components. It is drawn by the user interface, which
    // sits above the processor: the program that makes the processor hands it over (the processor owns
    // it from then on). Null until then.
    void adoptLookAndFeel (std::unique_ptr<juce::LookAndFeel> lookAndFeelToOwn) noexcept
    {
        lookAndFeel = std::move (lookAndFeelToOwn);
    }
    juce::LookAndFeel* getEditorLookAndFeel() const noexcept { return lookAndFeel.get(); }

    // What the programs show for this processor: the view the factory makes. Without one, plug-in
    // hosts show their own list of the parameters (the program that creates the processor installs
    // it, since the views live in layers above this one).
    using EditorFactory = std::function<juce::AudioProcessorEditor*(TessivaneAudioProcessor&)>;
    void setEditorFactory (EditorFactory factory) { editorFactory = std::move (factory); }

private:
    static BusesProperties busesFor (tessivane::Edition edition, BusSet busSet);
    void timerCallback (int timerId) override;
    void handleAsyncUpdate() override;
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;

    void readSettings();
    void installFactoryScales();
    // installPreset and installState share it: the replacement without any say on the preset.
    void replaceDocumentState (tessivane::DocumentState state);
    void loadInitialPatch (const juce::File& initialPatchFile);
    // The patch of the given file, or of the factory init preset when the name is empty; nothing when
    // there is no such file or it does not load. `fileName` gets the file's full path.
    [[nodiscard]] std::optional<tessivane::DocumentState> readInitialPatch (const juce::File& initialPatchFile,
                                                                            juce::String& fileName) const;
    void installDocumentCallbacks();
    void onPatchChanged (const tessivane::Patch& patch, const std::optional<tessivane::SnapshotMorph>& morph);
    void saveStandaloneTempo();
    // Copies the latency compensation's report into the preview state for the editor; returns the
    // latency in samples.
    std::int32_t publishLatencyReport (const tessivane::LatencyReport& report);
    // Housekeeping: tells the host the current latency; a change while audio runs marks the host's
    // following release and prepare as the quick kind that keeps the running graph.
    void reportLatencyToHost();
    // Prepare, release and reset (no block runs): the keyboard forgets every note, display included.
    void resetKeyboard();
    // Any thread: the held keys are forgotten and the display is cleared at the next tick.
    void forgetKeyboardNotes() noexcept;
    // A key of the on-screen keyboard or of the host goes down or up on a channel (1-16); false when
    // the key's channel is not the one the instance listens on.
    bool pressKey (int channel, int note, float velocity) noexcept;
    void releaseKey (int channel, int note) noexcept;
    // Audio thread: the host's notes of `midi` hold keys and go to the display. Returns the MIDI the
    // block plays: `midi` itself, or when the keyboard has notes waiting, a copy in the reserved
    // `keyboardMidiBuffer` with them added at the first sample (the host's buffer may have no room).
    juce::MidiBuffer& mergeKeyboard (juce::MidiBuffer& midi) noexcept;
    // Message thread: the host's notes the audio thread handed over light the display's keys.
    void showHostNotesOnKeyboard();
    // Housekeeping: hosted plug-ins and the engine's MPE zones whose state changed since the last tick
    // make the host save the state again.
    void noteStateChanges();
    void settleBypassRamp();
    // Whether a plug-in format's wrapper made this instance (not the standalone program or a test).
    bool isPluginWrapper() const noexcept
    {
        return wrapperType == wrapperType_VST3 || wrapperType == wrapperType_LV2 || wrapperType == wrapperType_VST ||
               wrapperType == wrapperType_AudioUnit;
    }
    // Whether the "Bypass" switch lets the patch be heard (it is off).
    bool patchHeard() const noexcept { return !bypassParameter->isOn(); }
    // The block entry behind processBlock and processBlockBypassed: it never blocks (the real-time
    // sanitizer build checks everything it calls).
    void renderBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                      bool hostBypassed) noexcept TESSIVANE_NONBLOCKING;
    // The first `outputChannels` channels of the host's buffer are the output buses.
    void renderSuspendedBlock (juce::AudioBuffer<float>& buffer, int outputChannels, juce::MidiBuffer& midi) noexcept;
    void sendPanic (juce::MidiBuffer& midi) noexcept;
    void handOverRecallRequest() noexcept;
    void applyBypassRamp (juce::AudioBuffer<float>& buffer, int outputChannels, bool hostBypassed) noexcept;
    // Applies a snapshot recall the audio thread asked for; whether there was a request.
    bool recallRequestedSnapshot();
    // Sets the housekeeping tick's interval after a tick (IdleCadence); the MIDI intake paces itself.
    void paceTimers (bool foundWork);
    // What the housekeeping looks after, as words that move where it changes: the document (edits
    // build graphs, whose retirement and latency follow), the keyboard's epoch, the sequencers' live
    // states and the active output buses.
    struct HousekeepingWords
    {
        std::uint64_t documentChanges = 0;
        std::uint64_t documentGeneration = 0;
        std::uint32_t keyboardEpoch = 0;
        std::int32_t moduleResults = 0;
        std::int32_t outputBuses = 0;
        bool operator== (const HousekeepingWords&) const = default;
    };
    // Whether an editor's tick at `time` (ms) has housekeeping to do: a word moved, a flag is raised or
    // the last change is less than a second old.
    bool housekeepingDue (double time);
    // Flags the audio thread, the host and hosted plug-ins raise (each a lock-free store) and the
    // housekeeping takes, and states that change in their own time (hosted plug-ins, graphs on their
    // way to and back from the audio thread).
    bool housekeepingFlagsRaised() const noexcept;
    void rebuildForOutputBuses();
    void noteRestoreFailure (const juce::String& reason);
    // An exception caught where the host must not see it. `where` is a string literal: the audio thread
    // only stores it, and the housekeeping tick (or the next message-thread call) writes it to the log.
    void noteCaughtFailure (const char* where) noexcept;
    void logCaughtFailures();

    std::atomic<bool> sidechainFromMain{false};
    tessivane::PatchDocument document;
    tessivane::GraphMidiControl midiControl;
    // Large, so it lives on the heap.
    std::unique_ptr<tessivane::PreviewState> previewHolder = std::make_unique<tessivane::PreviewState>();
    tessivane::PreviewState& previewState = *previewHolder;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;
    EditorFactory editorFactory;
    const BusSet busSet;
    velmor::VelmorParameterBool* bypassParameter = nullptr;
    tessivane::IdleCadence housekeepingCadence{housekeepingIntervalMs};
    juce::ListenerList<tessivane::HousekeepingListener> housekeepingListeners;
    bool housekeepingFromEditor = false; // within tickHousekeepingFromEditor
    juce::uint32 fallbackRestartMs = 0;  // when tickHousekeepingFromEditor last pushed the fallback back
    tessivane::SettlingWatch<HousekeepingWords> housekeepingWatch{1000.0};
    bool holdsHostedPlugins = false; // as of `hostedPluginsSeenAt`
    std::pair<std::uint64_t, std::uint64_t> hostedPluginsSeenAt{~0ull, ~0ull};
    bool lastTickFoundWork = false;
    std::uint64_t editorHousekeepingRuns = 0;
    std::uint64_t changeCountAtLastTick = 0;
    std::atomic<bool> fitViewOnFirstOpen{false};
    int textSize = 0;
    std::array<tessivane::MacroParameter*, macroCount> macroParameters{};
    int toolboxSize = 0;
    double windowSize = 1.0;
    std::pair<int, int> hostedWindowSize{0, 0};
    std::atomic<double> standaloneTempo{0.0};
    std::atomic<bool> patchModified{false};
    std::atomic<bool> modifiedWhenHistoryBegan{false};
    std::atomic<bool> cablesLocked{false};
    std::atomic<bool> signalFlowEnabled{false};
    std::atomic<bool> hostUpdatePending{false};
    std::atomic<bool> latencyChangedWhileRunning{false};
    std::atomic<bool> blockProcessedSincePrepare{false}; // written by the audio thread
    bool keyboardVisibleByDefault = false;
    std::atomic<std::int32_t> uiFlags{17};
    mutable std::recursive_mutex processorLock;
    juce::MidiKeyboardState keyboardState;
    std::array<std::atomic<std::uint32_t>, 128> keyboardNoteBits{};
    // The keyboard's notes on their way to the audio block, and the host's notes on their way to the
    // keyboard display, tagged with the keyboard epoch they were sent in. Every reset of the keyboard
    // starts a new epoch; the display drops notes of an older one.
    tessivane::ShortMidiFifo keyboardToBlock;
    tessivane::ShortMidiFifo hostNotesToKeyboard;
    std::atomic<std::uint32_t> keyboardEpoch{0};
    std::uint32_t displayedKeyboardEpoch = 0; // message thread
    bool replayingHostNotes = false;          // message thread: the listener is seeing the host's notes
    std::atomic<std::int32_t> midiChannel{-1};
    tessivane::GraphEngine engine;
    tessivane::SnapshotRecallExchange recallExchange;
    tessivane::SnapshotRecallMailbox recallMailbox;
    std::atomic<bool> panicPending{false};
    // Raised by a macro parameter's host value (possibly on the audio thread, which must not post a
    // message); the housekeeping tick turns it into the asynchronous update.
    std::atomic<bool> macroValuesPending{false};
    juce::String restoreFailure; // under processorLock
    std::atomic<bool> restoreFailurePending{false};
    std::atomic<const char*> caughtFailure{nullptr};
    std::atomic<std::uint32_t> caughtFailureCount{0};

    // Built with the instance and holding an empty list until a fetch publishes one. The endpoint
    // comes from $TESSIVANE_NEWS_ENDPOINT when that is set (empty: nothing is fetched).
    std::unique_ptr<velmor::PluginNotifications> news;
    std::atomic<bool> newsFetchStarted{false};

    // Audio-thread state, set up by prepare.
    tessivane::LinearRamp bypassRamp;
    int bypassRampLength = 882;
    // The host's MIDI with the keyboard's notes added, reserved by prepare.
    static constexpr int keyboardBufferBytes = 16384;
    juce::MidiBuffer keyboardMidiBuffer;
    juce::MidiBuffer midiOutputBuffer;
    juce::AudioBuffer<float> inputScratch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessivaneAudioProcessor)
};
