#pragma once

#include "model/DocumentState.h"
#include "model/DrawnCurves.h"
#include "model/FeedbackConnection.h"
#include "model/ModulePackRegistry.h"
#include "model/PanelResizeRule.h"
#include "model/SequenceEdits.h"
#include "model/SequenceSteps.h"
#include "model/SuggestedConnections.h"
#include "model/SuggestedWiring.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tessivane
{
// The one edit model of a processor instance. Every change to the patch, the snapshot slots or the
// view goes through an operation of this class, which checks its request against the live state
// under the document lock and hands one edit function to applyEdit. applyEdit records undo history
// and tells three listeners: the engine (structural edits only, once per update batch), the
// processor's host-state bookkeeping (the edit callback) and the editor (one coalesced asynchronous
// change message; listeners read a copy through currentState).
//
// Operations are spread over several source files by subject; they all share the machinery of
// PatchDocument.cpp (applyEdit, the notify step, applyModuleEdit).
//
// Lock order: the document lock, then the engine lock. Other threads only read the public atomics.
class PatchDocument : public juce::ChangeBroadcaster
{
public:
    using Edit = std::function<void (DocumentState&)>;
    using EngineCallback = std::function<void (const Patch&, const std::optional<SnapshotMorph>&)>;
    using EditCallback = std::function<void()>;
    // Monotonic time in milliseconds, used to merge quick successive edits. Tests pass their own.
    using Clock = std::function<double()>;
    using ParameterValues = std::array<float, maxParametersPerModule>;

    static constexpr int maxUndoEntries = 80;
    static constexpr double mergeWindowMs = 750.0;

    struct HistoryEntry
    {
        DocumentState state;
        bool structural = false; // the edit that produced it reached the engine
        std::int32_t mergeKey = 0;
        double timeMs = 0.0; // when the entry was last touched; 0 without a merge key
    };

    // A sequencer's steps as of the last structural notification: a change gives it a new revision.
    using SequenceRecord = SequencerSteps;

    // The last snapshot recall, for the morph display.
    struct MorphRecord
    {
        std::uint64_t version = 0;
        std::int32_t fromSlot = -1;
        std::int32_t toSlot = -1;
        double startMs = 0.0;
        float morphTime = 0.0f;
    };

    // How a restored state's wiring suggestion is treated. The document rebuilds the baseline from the
    // restored patch whatever the caller passes; the value records the caller's intent.
    enum class RestoreWiring
    {
        rebuildBaseline
    };

    explicit PatchDocument (bool hasMainInput, Clock clock = {});
    ~PatchDocument() override;

    //==============================================================================
    // State, edits and notification

    DocumentState currentState() const;
    // The live patch's tempo, without a copy of the whole state.
    float currentTempo() const;
    [[nodiscard]] std::optional<std::uint64_t> moduleInstanceToken (int moduleId) const;

    // Replaces the engine callback; a non-empty one is called at once with the live patch.
    void setPatchCallback (EngineCallback callback);
    void setEditCallback (EditCallback callback);

    // Records history, runs the edit on the live state and notifies. `structural`: the engine must see
    // the result. A non-zero `mergeKey` merges with the previous edit of that key within 750 ms.
    void applyEdit (Edit edit, bool structural, std::int32_t mergeKey);

    // Everything edited between these two becomes one undo step. Gestures do not nest.
    void beginGesture();
    void endGesture();

    // Holds back the engine callback until the outermost batch ends; batches nest. A batch holds the
    // document lock, so it must open and close within one call on the message thread: prefer
    // ScopedUpdateBatch. A batch still open when the message loop next runs is closed there.
    void beginUpdateBatch();
    void endUpdateBatch();

    // What a change tells the listeners besides the change message: whether the edit callback runs,
    // and whether the engine must see the result.
    struct ChangeNotice
    {
        bool callEditCallback = false;
        bool structural = false;
    };
    void notifyChanged (ChangeNotice notice);
    // Gives every module without an instance token the next one.
    void assignInstanceTokens();

    // Raised by the processor while it writes host automation: edits then bypass the history and the
    // edit callback. Callers put the previous value back afterwards.
    void setHistorySuppressed (bool suppressed);
    bool isHistorySuppressed() const;

    // The document lock, for callers that make several operations one step (lock order: this lock,
    // then the engine lock).
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    // Takes and clears the state-changed flag of every hosted plug-in of the live patch, under the
    // document lock; true when any was raised.
    bool takeHostedPluginStateChanges();
    // Whether any module of the patch hosts a plug-in.
    bool holdsHostedPlugins() const;
    // The wrap-around sum of the change counters of the live patch's hosted plug-ins, under the
    // document lock (what the standalone's autosave compares).
    std::uint64_t sumHostedPluginChangeCounts() const;

    int undoDepth() const;
    int redoDepth() const;
    // An undo entry exists, or the open gesture already changed something (it becomes one at its end).
    bool canUndo() const;
    std::uint64_t getViewChangeCount() const;

    // The generator of the randomisers: one per document, so one instance's randomising never shifts
    // another's sequence. Use under the document lock.
    juce::Random& getRandom() noexcept { return random; }
    void seedRandom (juce::int64 seed);

    //==============================================================================
    // Undo, redo and restore

    void undo();
    void redo();
    // Installs a state from outside (file, preset, clipboard, host). With `replaceHistory` the
    // history is cleared and nothing is undoable; otherwise the restore is one undoable edit that
    // keeps locked values and a locked MTS-ESP tuning. The caller has validated the state.
    void restore (DocumentState state, bool replaceHistory, RestoreWiring wiring);

    //==============================================================================
    // Parameter and module settings

    // `token`, when given, must still be the module's instance token.
    void setParameter (int moduleId, int index, float value, std::optional<std::uint64_t> token = std::nullopt);
    void setBypassed (int moduleId, bool bypassed);
    // Nothing unless the document is still at `documentGeneration` (a label prompt or a notes field
    // opened before a restore, undo or redo applies nothing).
    void setModuleLabel (int moduleId, juce::String text, std::uint64_t documentGeneration, std::uint64_t token);
    void setModuleNotes (int moduleId, juce::String text, std::uint64_t documentGeneration,
                         std::optional<std::uint64_t> token);
    void setNotesFontSize (int moduleId, int size);
    void resizeText (int moduleId, juce::Point<float> size);
    void resizeCvShaper (int moduleId, juce::Point<float> size);
    void resizeHost (int moduleId, juce::Point<float> size);
    // The edit of a panel whose size is the instance's own, by the rule its kind states (the corner
    // square's, for a kind whose face row names the rule): nothing for a module of another kind, for a
    // size that is not finite or, unless the rule allows it, for a minimised panel.
    void resizePanel (int moduleId, const PanelResizeRule& rule, juce::Point<float> size);
    void setPadNotesLocked (int moduleId, bool locked);
    void setEqualizerSliders (int moduleId, bool showSliders);
    void setSampleFiltered (int moduleId, bool filtered);

    //==============================================================================
    // Transport, tuning, voices and view

    // Stops every sequencing module when any runs, otherwise starts them all.
    void toggleSequenceTransport();
    // Refuses a tuning that the Scala parser rejects, answering its message.
    juce::Result setTuning (orvanta::tuning::Definition tuning);
    void setVoices (int voices);
    void setVoiceMode (int moduleId, VoiceMode mode);
    // Stores the canvas view without an undo entry; the engine is not told.
    void setViewTransform (bool callEditCallback, juce::Point<float> origin, float zoom);

    //==============================================================================
    // Macros, snapshots, parameter locks, MIDI controller mappings and randomise

    // Moves macro `slot` (0..63) to `position` (clamped to 0..1): every target's parameter takes the
    // value the position selects, in one structural edit. A slot without targets ignores the call.
    void setMacro (int slot, float position);
    // Replaces a macro's targets, value and name. False when the macro is refused by the patch rules
    // or nothing would change.
    bool setMacroMapping (int slot, Macro macro);
    // The range of the macro's first target on that parameter; ignored for value selections.
    void setMacroTargetRange (int slot, int moduleId, int parameterIndex, float first, float second);
    // Gives target `targetIndex` of macro `slot` a new definition (usually a new value selection); the
    // parameter moves when the selection is switched on, changed or switched off.
    void updateMacroTargetSelection (int slot, int targetIndex, MacroTarget target);
    void setMacroName (int slot, const juce::String& name, std::uint64_t documentVersion);
    // Moves `slot` in front of `target` in the macro panel's order, or behind it with `after`.
    [[nodiscard]] bool moveMacro (int slot, int target, bool after, std::uint64_t documentVersion);
    // Returns the slot to its default state.
    void removeMacro (int slot);

    void captureSnapshot (int slot, const juce::String& name);
    void renameSnapshot (int slot, juce::String name, std::uint64_t documentVersion);
    void deleteSnapshot (int slot, std::uint64_t documentVersion);
    // Writes the slot's values into every unlocked parameter, selects the slot and leaves a morph
    // request for the engine. `source`: the Snapshot Switch module that asks for the recall.
    void recallSnapshot (int slot, std::optional<std::uint64_t> documentVersion,
                         std::optional<SnapshotSwitchSource> source);
    MorphRecord getMorphRecord() const;

    // `token`, when given, must still be the module's instance token.
    void setParameterLocked (int moduleId, int index, bool locked, std::optional<std::uint64_t> token);
    void setAllParameterLocks (bool locked);
    void setGroupParameterLocks (int groupId, bool locked);
    // A controller (0..127) is used once in the whole patch: mapping it takes it away from wherever it
    // was. -1 clears the mapping.
    void setMidiCC (int moduleId, int index, int controller, std::optional<std::uint64_t> token);
    void setMacroMidiCC (int slot, int controller);
    void clearMidiMappings();
    // Every unlocked parameter outside the MIDI and audio outputs lands between 10 % and 90 % of its
    // normalised range.
    void randomise();

    //==============================================================================
    // Per-kind edits: mixer and controller shapes, sequencer steps, drawn curves, samples,
    // wavetables and hosted plug-ins. `disconnect` allows a shape change to delete the cables it
    // strands (the editor's cable lock is off); without it such a change is refused.

    // Grows or shrinks a mixer, CV Mixer, Passive Mixer or Sequential Switch to `count` channels.
    // True when the module has that count afterwards.
    bool setMixerInputCount (int moduleId, int count, bool disconnect);
    // Removes the channels [start, end) of such a module, repairing cables, parameters and macro
    // targets. Call with the document lock held.
    bool removeMixerInputs (const Module& module, juce::Range<int> channels, bool disconnect);
    // Switches a mixer between its mono and stereo kinds; true when it has the form afterwards.
    bool setMixerStereo (int moduleId, bool stereo, bool disconnect);
    // 4, 8 or 16 pads, or 1 to 8 Gate Buttons; true when the module has the count afterwards.
    bool setControllerButtonCount (int moduleId, int count, bool disconnect);

    // Draws new notes for every unlocked step of a Step or Euclidean Sequencer.
    void randomiseSequenceNotes (int moduleId);
    // Draws the active unlocked steps of a Pattern module or Tap Echo; true when a step changed.
    bool randomisePatternValues (int moduleId, std::uint64_t token);
    // Draws a straight run of Pattern CV steps between two steps (0..15).
    void setPatternStepRange (int moduleId, std::uint64_t token, int firstIndex, float firstValue, int secondIndex,
                              float secondValue);
    // Takes over the steps the engine rolled while playing, without an undo step; stale reports
    // (older revision, no newer serial, a value that is not a number) are dropped.
    void syncSequencerState (int moduleId, const SequencerReport& report);

    void setLfoPoints (int moduleId, const LfoPoints& points);
    void setLfoPointRange (int moduleId, int firstIndex, int secondIndex, float firstValue, float secondValue);
    void setLfoLoop (int moduleId, int start, int end);
    void setLfoPreset (int moduleId, int preset);
    void setCvShaperCurve (int moduleId, std::uint64_t token, const cvShaper::Curve& curve);
    void setFilterFormant (int moduleId, int row, int formant, float frequency);
    void setFeedbackDelayUnit (int moduleId, feedbackDelay::Unit unit, double sampleRate, std::uint64_t token);

    // Decodes an audio file into shared sample data: "" on success, else the message for the user.
    using SampleDecoder = std::function<juce::String (const juce::File&, std::shared_ptr<SampleData>&)>;
    // Loads a file into a Sample Player or Granular Oscillator through `decode` (the patch file layer's
    // `loadSampleFile` passes the standard decoder): "" on success, else the message to show.
    juce::String loadSample (int moduleId, const juce::File& file, std::optional<std::uint64_t> token,
                             const SampleDecoder& decode);
    void clearSample (int moduleId);
    void selectWavetable (int moduleId, WavetableBank bank);
    // Reads a wavetable file (without holding the lock) into a wavetable module: "" or a message.
    juce::String importWavetable (int moduleId, juce::InputStream& input, const juce::String& name,
                                  std::uint64_t token);
    // False when the module is gone, changed or cannot hold a wavetable, or `table` is empty.
    bool setImportedWavetable (int moduleId, std::shared_ptr<const Wavetable> table, std::uint64_t token,
                               bool resetPosition);
    // An empty plug-in unloads; CV assignments survive only a reload of the same plug-in.
    void setHostedPlugin (int moduleId, std::shared_ptr<HostedPluginHandle> plugin, std::optional<std::uint64_t> token);
    // Assigns a CV input (0..7) to a parameter of the module's plug-in, or clears the assignment.
    void setHostCvAssignment (int moduleId, const HostedPluginHandle& plugin, const juce::String& parameterId,
                              std::optional<HostCvAssignment> assignment);
    void setHostBufferSize (int moduleId, int size);
    void setHostLatencyCompensation (bool enabled);

    //==============================================================================
    // Adding modules, inserting fragments, connections and copying

    // What insertModuleFragment did: a failure leaves both lists empty.
    struct InsertResult
    {
        juce::Result result = juce::Result::ok();
        std::vector<int> moduleIds;    // new ids of the inserted modules, in fragment order
        std::vector<int> macroSlots;   // slots that took the fragment's macros, in the fragment's slot order
        bool tooFewMacroSlots = false; // the caller may retry without macros
    };

    // Adds a module of the kind at a grid position near `position`: spliced into `cable` when one is
    // given, otherwise wired to its neighbours with `autoWire`; it joins group `groupId` (0: none).
    // Returns its id, or 0 when nothing was added. The fourth argument has no effect.
    int add (Kind kind, juce::Point<float> position, std::optional<Cable> cable, bool, int groupId, bool autoWire);
    // Inserts a fragment (clipboard, saved group, duplicate) at an offset under fresh ids, refusing
    // with a message what would break the patch limits or rules.
    InsertResult insertModuleFragment (const Patch& fragment, juce::Point<float> offset, bool withMacros);

    // Joins two sockets, or moves `movedCable` onto them. A connection that closes an audio loop is
    // refused with "This feedback loop needs a sample delay." and described in `request`; answer it
    // with addFeedbackDelay. Returns a message, empty on success or when nothing had to change.
    juce::String connect (Endpoint first, Endpoint second, std::optional<Cable> movedCable,
                          std::optional<FeedbackConnection>* request = nullptr);
    // Completes a refused connection, unless the patch moved on since it was refused.
    juce::String addFeedbackDelay (const FeedbackConnection& request, FeedbackDelayPlacement placement);
    void disconnect (int cableIndex);
    // Removes every cable at the socket in one step.
    void disconnectPort (Endpoint socket);

    // The selected modules with their cables, their whole groups and, with `withMacros`, the macros
    // that drive only them.
    Patch copyFragment (const std::vector<int>& moduleIds, bool withMacros) const;
    // Inserts a copy of the selection 32 units right and down; the new ids, empty when refused.
    std::vector<int> duplicateModules (const std::vector<int>& moduleIds);

    //==============================================================================
    // Suggestions: the help panel's connections and voices, the proposed wiring and the starter patch.
    // Each apply step checks again, under the lock, that the suggestion still fits the live patch.

    // Call with the document lock held, passing a fresh `result` and an empty `preview`; the live
    // state is only read.
    juce::Result previewSuggestedConnection (const SuggestedConnectionRequest& request, Patch& result,
                                             SuggestedConnectionPreview& preview);
    // Makes the previewed connection when a fresh preview of its request is still the same.
    juce::Result applySuggestedConnection (const SuggestedConnectionPreview& preview);
    // Adds the proposed cables in one edit when analysing the live patch still proposes exactly them.
    // Both refuse when the document left `documentGeneration` since the offer was made.
    juce::Result applySuggestedWiring (const std::vector<Cable>& cables, std::uint64_t documentGeneration);
    // Puts the starter patch into an empty rack and frames it with `view`.
    juce::Result applyEmptyRackSuggestion (View view, std::uint64_t documentGeneration);

    //==============================================================================
    // Groups, moving, resizing, stacking, minimising, arranging and removing modules. Drags call
    // moveModules and moveGroup on every pointer move, inside a gesture, with the start values of the
    // drag and the total offset: the result never depends on earlier steps, and a step writes only the
    // positions and bounds it changes.

    // One group holding the modules and every group they belong to; its id (the existing group's when
    // they already make up exactly one), 0 when no id names a module.
    int groupModules (const std::vector<int>& moduleIds);
    // Dissolves, whole, every group that lists any of the modules.
    void ungroupModules (const std::vector<int>& moduleIds);
    // One line of at most 128 characters; a group that gains a title grows upwards to make room.
    void setGroupTitle (int groupId, juce::String title);
    // An index into the eight group colours.
    void setGroupColour (int groupId, int colour);

    // Moves the modules to their start positions plus `offset`, within the position limits; their
    // groups grow to hold them but never shrink below their bounds at the gesture's start. The third
    // argument has no effect.
    void moveModules (const std::map<int, juce::Point<float>>& startPositions, juce::Point<float> offset, bool);
    void moveGroup (int groupId, juce::Rectangle<float> startBounds,
                    const std::map<int, juce::Point<float>>& startPositions, juce::Point<float> offset);
    // Drags a group's edges; they stop at its members' margins and at the size limits.
    void resizeGroup (int groupId, juce::Rectangle<float> bounds);
    // Brings the modules to the front of the drawing order, or sends them to the back.
    void reorderModules (const std::vector<int>& moduleIds, bool toFront);
    // A Visualizer switches to its graph-only view instead.
    void setMinimized (int moduleId, bool minimized);

    // Packs the modules (whole groups as one block) onto the grid in free space near where they were.
    void arrangeModules (const std::vector<int>& moduleIds);
    // Packs a group's members (`memberIds` is its member list, in order) and fits the group around
    // them, minimising or restoring them all first when `minimize` holds a value.
    void arrangeGroup (int groupId, const std::vector<int>& memberIds, std::optional<bool> minimize);

    // Deletes the modules with their cables, group places, macro targets and performance-view sources.
    // With `bridge` and exactly one module, its audio chains are joined across the gap.
    void removeModules (const std::vector<int>& moduleIds, bool bridge);

    //==============================================================================
    // Published for other threads (read without the lock).

    // Raised whenever the whole state is replaced (restore, undo, redo) and by every snapshot recall:
    // what a request made against one recall (a morph, a Snapshot Switch's ask) is matched with.
    std::atomic<std::uint64_t> version{0};
    // Raised by restore, undo and redo only: the canvas's menus, prompts and fields bound to a module
    // keep working while a snapshot recall changes values underneath them.
    std::atomic<std::uint64_t> generation{0};
    // Raised by restore only (a file, a preset, the host's state replaced the patch): work begun for one
    // patch and finished later (a saved group read on a thread) is not applied to the next.
    std::atomic<std::uint64_t> restoreCount{0};
    std::atomic<bool> mtsEspLocked{false};          // a restore keeps a live MTS-ESP tuning
    const bool hasMainInput;                        // effect edition
    std::atomic<std::uint64_t> publishedVersion{0}; // the version the engine was last given
    std::atomic<std::uint64_t> usedSlotMask{0};
    std::atomic<std::int32_t> publishedSelectedSnapshot{-1};
    std::atomic<std::uint64_t> changeCount{0}; // raised at every notification
    // The module packs known to this document, which pack modules' panels search (under its mutex).
    ModulePackRegistry packRegistry;

private:
    // Closes an update batch that is still open when control is back in the message loop: the call
    // that opened it has returned, so nobody will close it, and it would keep the engine waiting and
    // the lock taken.
    class BatchWatchdog : public juce::AsyncUpdater
    {
    public:
        explicit BatchWatchdog (PatchDocument& documentToWatch)
            : document (documentToWatch)
        {
        }

        ~BatchWatchdog() override { cancelPendingUpdate(); }

        void handleAsyncUpdate() override { document.closeLeakedBatches(); }

    private:
        PatchDocument& document;
    };

    // The shape of every module-level edit: the edit finds the module again by id in the state it is
    // given and changes it there.
    using ModuleEdit = std::function<void (Module&, DocumentState&)>;
    void applyModuleEdit (int moduleId, ModuleEdit edit, bool structural, std::int32_t mergeKey);

    // Sets one per-instance field of a module whose kind has it, when the value differs.
    template <typename Value, typename KindTest>
    void setModuleField (int moduleId, Value Module::*field, Value value, KindTest hasField, bool structural)
    {
        const juce::ScopedLock sl (lock);
        const auto* module = findLiveModule (moduleId);
        if (module == nullptr || !hasField (module->kind) || module->*field == value)
            return;

        applyModuleEdit (
            moduleId, [field, value] (Module& target, DocumentState&) { target.*field = value; }, structural, 0);
    }

    Module* findLiveModule (int moduleId) noexcept;
    // The live module with the id when it is of the kind, else null: for the edits only one kind takes.
    Module* findLiveModule (int moduleId, Kind kind) noexcept;
    bool isCurrentVersion (std::uint64_t documentVersion) const noexcept;
    bool isCurrentGeneration (std::uint64_t documentGeneration) const noexcept;

    // Brings every single-target macro on the module back in line after its values changed from `old`.
    static void refreshMacrosAfterChange (Patch& patch, const Module& module, const ParameterValues& old);

    void pushUndoEntry (HistoryEntry entry);
    void stepHistory (std::vector<HistoryEntry>& from, std::vector<HistoryEntry>& to);
    void applyHistoryState (HistoryEntry& entry);
    void discardGesture() noexcept;
    void updateSnapshotSwitches (std::uint64_t slotMask);
    void updateSequenceRevisions();
    void deliverEngineUpdate();
    void runEditCallback();
    void publish (std::uint64_t slotMask);
    void closeLeakedBatches();

    MorphRecord morphRecord;

    juce::CriticalSection lock;
    DocumentState live;
    std::vector<HistoryEntry> undoStack, redoStack;
    std::optional<DocumentState> gestureStart;
    bool gestureChanged = false;
    bool gestureStructural = false;
    bool historySuppressed = false;
    bool engineSyncFlag = false;
    std::uint64_t tokenCounter = 0;
    std::uint64_t revisionCounter = 0;
    std::map<int, SequenceRecord> sequenceRecords;
    std::int32_t deferralCount = 0;
    bool engineUpdatePending = false;
    std::optional<SnapshotMorph> pendingMorph;
    std::uint64_t viewChangeCount = 0;
    Clock clock;
    juce::Random random;
    juce::Thread::ThreadID batchThread = nullptr;
    BatchWatchdog batchWatchdog{*this};
    EngineCallback engineCallback;
    EditCallback editCallback;

    JUCE_DECLARE_NON_COPYABLE (PatchDocument)
};

// An update batch for the length of one scope.
class ScopedUpdateBatch
{
public:
    explicit ScopedUpdateBatch (PatchDocument& documentToBatch)
        : document (documentToBatch)
    {
        document.beginUpdateBatch();
    }

    ~ScopedUpdateBatch() { document.endUpdateBatch(); }

private:
    PatchDocument& document;

    JUCE_DECLARE_NON_COPYABLE (ScopedUpdateBatch)
};
} // namespace tessivane
