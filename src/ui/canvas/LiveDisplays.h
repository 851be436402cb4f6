#pragma once

#include "engine/PreviewState.h"
#include "ui/canvas/LiveBallistics.h"
#include "ui/canvas/LiveDataIntake.h"
#include "ui/canvas/ShowingCheck.h"
#include "ui/canvas/ShownLiveRecords.h"
#include "ui/canvasrender/CanvasPaintState.h"
#include "ui/displays/DisplayCaches.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/displays/DrumWaveformCache.h"
#include "ui/displays/ResponsePlots.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The canvas's live displays: the copy of the engine's live data, the analysers the faces draw from
// (spectra, the Visualizer's analysis, grain snapshots, the ADSR's stage marker), what each kind's
// display painter keeps per module, and the table of visible displays published to the engine. The
// passes here run on the message thread, once per animation pass of the canvas timer.
namespace tessivane
{
class CableLayoutCache;
struct Module;

// What the live passes read of the canvas that shows the displays, and the one thing they do to it.
class LiveDisplayCanvas
{
public:
    virtual const std::vector<Module>& shownModules() const = 0;
    virtual const CableLayoutCache& cableLayout() const = 0;
    virtual const PreviewState& preview() const = 0;
    // Whether an area of a module's face (module coordinates) is on screen.
    virtual bool isFaceAreaVisible (const Module& module, juce::Rectangle<float> area) const = 0;
    // Repaints an area of a module's face (module coordinates).
    virtual void repaintFaceArea (const Module& module, juce::Rectangle<float> area) = 0;

protected:
    ~LiveDisplayCanvas() = default;
};

class LiveDisplays
{
public:
    using VisibleDisplayTable = std::array<PreviewDirectoryEntry, previewModuleSlots>;

    LiveDisplays();
    LiveDisplays (const LiveDisplays&) = delete;
    LiveDisplays& operator= (const LiveDisplays&) = delete;

    //==============================================================================
    // The copy of the engine's records.
    LiveDataIntake& intake() noexcept { return *liveData; }
    const LiveDataIntake& intake() const noexcept { return *liveData; }
    bool liveDataCurrent() const noexcept { return liveData->liveDataCurrent; }
    const LiveTick& tick() const noexcept { return liveData->tick; }
    // The table the painters read, and the one of the pass before.
    const LiveModuleTable& frontTable() const noexcept { return liveData->frontTable(); }
    const LiveModuleTable& previousTable() const noexcept;
    // The record the module's display shows: the one it was last painted from where it keeps one,
    // else its record in the front table (the empty record when there is none).
    const LiveModuleData& recordOf (const Module& module) const;
    // The records the displays were last painted from.
    ShownLiveRecords& shownRecords() noexcept { return paintedRecords; }
    const ShownLiveRecords& shownRecords() const noexcept { return paintedRecords; }

    //==============================================================================
    // The animation pass.

    // Whether a pass is due at `time`: at the lowest render quality at most every 62.67 ms.
    bool passDue (double time, bool lowestQuality) noexcept;
    // The next pass runs whenever it is asked for (after a change of render quality).
    void resetPassPace() noexcept { lastPassMs = 0.0; }
    double lastPassTime() const noexcept { return lastPassMs; }
    // Starts a pass: forgets the areas the last one repainted.
    void beginPass() noexcept
    {
        liveRepaints.clear();
        ++passesRun;
    }
    // How many passes ran (a pass that ran in a tick leaves a different count).
    std::uint64_t passes() const noexcept { return passesRun; }
    // Between passes: keeps the live data current while the engine runs blocks that change no record;
    // true when its currency changes, which a pass must show.
    bool followEngineBlocks (PreviewState& preview, double now) noexcept
    {
        return liveData->followEngineBlocks (preview, now);
    }

    // The intake step; the ADSR markers go when the live data is no longer current.
    void takeLiveData (const LiveDisplayCanvas& canvas, double now);
    // The spectra of the filters, shifters and equalisers, fed while their area is on screen.
    void advanceSpectra (const LiveDisplayCanvas& canvas);
    // The Visualizer's analysers, motion and spectrogram.
    void advanceVisualizers (const LiveDisplayCanvas& canvas);
    void writeSpectrogramColumn (VisualizerView& view, const Module& module) const;
    // The record merge of the back table (gone modules dropped, the ballistics applied, the ADSR's
    // marker moved), then the exchange of the tables. Returns whether anything shown may have moved.
    bool mergeRecords (const LiveDisplayCanvas& canvas);
    // The granular faces' rule: takes a new grain snapshot and repaints what it changed.
    void followGrains (LiveDisplayCanvas& canvas, const Module& module, bool sampleInputMoved);

    // The component areas this pass repainted.
    void noteRepaint (juce::Rectangle<int> area) { liveRepaints.push_back (area); }
    const std::vector<juce::Rectangle<int>>& repaints() const noexcept { return liveRepaints; }
    // Whether a live display may still change (the timer keeps running the passes).
    bool animating() const noexcept { return displaysAnimating; }
    // Whether a display still changes with no new record: peaks falling, a spectrum moving.
    bool settling() const noexcept { return stillDecaying || anySpectrumActive; }
    // Per position in the module vector: the module's spectrum or stage marker changed in this pass.
    bool spectrumChangedAt (size_t position) const noexcept;
    bool markerChangedAt (size_t position) const noexcept;

    //==============================================================================
    // What the displays keep per module (module id -> state).
    void keepAnimationsWhere (const std::function<bool (int moduleId)>& keep);
    void clearAnimations() noexcept { displayAnimations.clear(); }
    const std::map<int, DisplayAnimation>& animations() const noexcept { return displayAnimations; }
    DisplayAnimation& animationFor (int moduleId) { return displayAnimations[moduleId]; }

    SpectrumDisplay& spectrumFor (int moduleId) { return spectrumDisplays[moduleId]; }
    const SpectrumDisplay* spectrumOf (int moduleId) const;
    const QuadSpectrumDisplay* quadSpectrumOf (int moduleId) const;
    const SpectrumTrace* spectrumTraceOf (int moduleId) const;
    const QuadSpectrum* quadTraceOf (int moduleId) const;
    const std::map<int, SpectrumDisplay>& spectra() const noexcept { return spectrumDisplays; }
    const std::map<int, QuadSpectrumDisplay>& quadSpectra() const noexcept { return quadSpectrumDisplays; }

    VisualizerView& visualizerFor (int moduleId) { return visualizerStates[moduleId]; }
    const VisualizerView* visualizerOf (int moduleId) const;
    // A Visualizer whose inputs were re-routed starts its display afresh.
    void forgetVisualizer (int moduleId) { visualizerStates.erase (moduleId); }
    const std::map<int, VisualizerView>& visualizers() const noexcept { return visualizerStates; }
    // The image all Visualizers share at the lowest render quality (dropped by a change of quality).
    const juce::Image& visualizerScratchImage() const noexcept { return visualizerScratch; }
    void dropQualityCaches() { visualizerScratch = {}; }

    DrumWaveformCache& drumWaveformFor (int moduleId) { return drumWaveformCaches[moduleId]; }
    const std::map<int, DrumWaveformCache>& drumWaveforms() const noexcept { return drumWaveformCaches; }
    void clearDrumWaveforms() noexcept { drumWaveformCaches.clear(); }

    DisplayStates& displayStates() noexcept { return painterStates; }

    // The ADSR's stage marker 0..1, -1 for none.
    float envelopeMarkerOf (int moduleId) const;

    // Records the status line drawn on a Host module; false when it is the one drawn already.
    bool changeStatusText (int moduleId, const juce::String& text);
    const juce::String* statusTextOf (int moduleId) const;

    // What stays of the modules after a patch change: `stillThere` for every state, the others for
    // the analysers whose module still shows them. The painters' states of `gone` modules go too.
    class Survivors
    {
    public:
        virtual bool stillThere (int moduleId) const = 0;
        virtual bool keepsMarker (int moduleId) const = 0;
        virtual bool keepsSpectrum (int moduleId) const = 0;
        virtual bool keepsQuadSpectrum (int moduleId) const = 0;

    protected:
        ~Survivors() = default;
    };
    void keepOnly (const Survivors& survivors, const std::vector<int>& goneModules);

    //==============================================================================
    // The table of visible displays last published to the engine, and whether the canvas showed.
    const VisibleDisplayTable& publishedTable() const noexcept { return published; }
    void notePublished (const VisibleDisplayTable& table) noexcept { published = table; }
    bool isPublishedTableZero() const noexcept;
    bool displaysShowing() const noexcept { return showing; }
    void setDisplaysShowing (bool isShowing) noexcept { showing = isShowing; }
    // Whether the component shows, asked on every tick (the window's state only now and then).
    bool componentShows (const juce::Component& component, double nowMs)
    {
        return showingCheck.isShowing (component, nowMs);
    }

    // What the panel painters read of the live copy and the analysers.
    class Facts final : public LiveModuleSource
    {
    public:
        explicit Facts (const LiveDisplays& owner) noexcept
            : displays (owner)
        {
        }
        LiveModuleFacts facts (const Module& module) const override;
        const ModulePreviewRecord* record (const Module& module) const override;
        float envelopeMarker (const Module& module) const override;
        void addAnalysisFacts (const Module& module, int renderQuality, DisplayCanvasFacts& facts) const override;

    private:
        const LiveDisplays& displays;
    };

    const LiveModuleSource& paintSource() const noexcept { return facts; }

private:
    std::unique_ptr<LiveDataIntake> liveData = std::make_unique<LiveDataIntake>();
    double lastPassMs = 0.0;
    std::array<std::uint8_t, previewModuleSlots> spectrumChanged{};
    std::array<std::uint8_t, previewModuleSlots> markerChanged{};
    bool anySpectrumActive = false;
    bool stillDecaying = false;
    bool displaysAnimating = false;
    std::uint64_t passesRun = 0;
    std::vector<juce::Rectangle<int>> liveRepaints;

    std::map<int, SpectrumDisplay> spectrumDisplays;
    std::map<int, QuadSpectrumDisplay> quadSpectrumDisplays;
    // What the response displays draw of those analysers: their levels with the displays' own caches.
    mutable std::map<int, SpectrumTrace> spectrumTraces;
    mutable std::map<int, QuadSpectrum> quadSpectrumTraces;
    std::map<int, VisualizerView> visualizerStates;
    mutable juce::Image visualizerScratch;
    std::map<int, DisplayAnimation> displayAnimations;
    std::map<int, DrumWaveformCache> drumWaveformCaches;
    DisplayStates painterStates;
    ShownLiveRecords paintedRecords;
    std::map<int, EnvelopeMarker> envelopeMarkers;
    std::map<int, juce::String> hostStatusTexts;

    VisibleDisplayTable published{};
    bool showing = false;
    ShowingCheck showingCheck;

    Facts facts{*this};
};
} // namespace tessivane
