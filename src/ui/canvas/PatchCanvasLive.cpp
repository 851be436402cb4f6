/*
 * Runs one pass of the canvas's live animation, from engine data to repainted pixels.
 * startAnimationPass decides whether a pass is due and whether displays show; runAnimationPass
 * then lays out cables, takes the engine's data, and updates lights, animations and displays in a
 * fixed order. The state shared between these steps sits in parts->live, which reaches back into
 * the canvas through a short-lived LiveHost. Socket lights read the engine's records directly
 * under its sequence counter, while the displays work from merged tables.
 */
#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/PanelGeometry.h"
#include "model/HostedPluginHandle.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/facekit/Readouts.h"
#include "ui/faces/FaceRows.h"

#include <cmath>

// The animation pass of the canvas timer: the copy of the engine's live data, the socket lights, and
// the live display pass (the record merge, the exchange of the two tables and the repaint of what
// changed).
namespace tessivane
{
namespace
{
// Side of the square repainted around a socket light, in canvas units before zoom.
constexpr float lightSquare = 13.4f;

// The smallest whole-pixel rectangle around an area in component coordinates, clipped.
juce::Rectangle<int> wholePixels (juce::Rectangle<float> area, juce::Rectangle<int> bounds)
{
    // Rounds outwards: 10.2 to 20.7 becomes 10 to 21. At -0.5 floor gives -1, where a plain cast
    // would give 0 and lose the edge pixel. An area wholly outside the bounds comes back empty,
    // which callers test before repainting.
    const auto left = (int)std::floor (area.getX());
    const auto top = (int)std::floor (area.getY());
    const auto right = (int)std::ceil (area.getRight());
    const auto bottom = (int)std::ceil (area.getBottom());
    return juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom).getIntersection (bounds);
}

juce::Rectangle<float> toComponent (CanvasView view, juce::Rectangle<float> area)
{
    // Scales first, then shifts: at zoom 2 and offset 10, canvas x 5 lands on pixel 20.
    return (area * view.zoom) + view.offset;
}

// A light's level scale: audio on decibels, control signals as they are.
int levelKindOf (const SocketSource& source)
{
    return source.signalType == (std::int32_t)SignalType::audio ? 1 : 2;
}

// Reads one output level of an engine record in place, under the sequence counter; none when the
// engine was writing or the record no longer belongs to the module.
std::optional<float> readOutputLevel (const PreviewState& preview, const ModulePreviewRecord& record,
                                      const Module& module, int port)
{
    // A port outside the array reads as silence rather than as none, because none would make the
    // light hold its old step.
    if (port < 0 || port >= previewOutputs)
        return 0.0f;
    // An odd count means a write is under way. The copies below count only if the counter has not
    // moved since: 6 and then 6 is accepted, 6 and then 8 is refused.
    const auto before = preview.sequence.load (std::memory_order_acquire);
    if ((before & 1) != 0)
        return std::nullopt;
    std::int32_t id = 0;
    std::int64_t token = 0;
    float level = 0.0f;
    copyWhileWritten (&id, &record.moduleId, sizeof id);
    copyWhileWritten (&token, &record.instanceToken, sizeof token);
    copyWhileWritten (&level, &record.peakLevel[(size_t)port], sizeof level);
    // Keeps the second counter read from moving ahead of the copies; otherwise a half-written
    // record could pass the check.
    std::atomic_thread_fence (std::memory_order_acquire);
    if (preview.sequence.load (std::memory_order_relaxed) != before || id != module.id ||
        (std::uint64_t)token != module.instanceToken)
        return std::nullopt;
    return level;
}

// The typed value of the hall reverb's hold control closes, unsaved, once the control stops taking
// edits (it does so only while the engine follows the module's hold).
void closeValueEditOfInactiveControl (PatchCanvas& canvas)
{
    const auto& edit = canvas.valueEdit();
    if (!edit.has_value())
        return;
    const auto closes = faceRows()[edit->moduleKind].live.closesTypedValue;
    // A kind whose row has no closesTypedValue leaves the edit open.
    if (closes == nullptr || !closes (edit->controlIndex))
        return;
    const auto* module = findModule (canvas.shownPatch(), edit->moduleId);
    if (module == nullptr)
        return;
    const auto live = canvas.livePaintSource().facts (*module);
    ControlActivityFacts activity;
    activity.voiceCount = canvas.shownPatch().voices;
    activity.renderQuality = canvas.settings().renderQuality;
    activity.liveDataCurrent = canvas.liveDisplays().liveDataCurrent();
    activity.liveFlags = live.flags;
    activity.liveRecordFilled = live.filled;
    activity.liveHold = live.hold;
    if (!isControlActive (*module, edit->controlIndex, activity))
        canvas.commitParameterValueEdit (false);
}

// The open wavetable browser shows where the engine plays the table while a cable moves the position.
void followBrowserLivePosition (PatchCanvas& canvas)
{
    auto* browser = canvas.wavetableBrowsers().currentBrowser();
    if (browser == nullptr || !browser->isVisible())
        return;
    float position = 0.0f;
    bool live = false;
    const auto* module = findModule (canvas.shownPatch(), browser->moduleId);
    if (module != nullptr && canvas.liveDisplays().liveDataCurrent() && !module->bypassed && !module->minimized)
    {
        const int input = faceRows()[module->kind].live.wavetablePositionInput;
        const auto& masks = canvas.cableLayer().layout().connectedInputMasks;
        const auto mask = masks.find (module->id);
        // The browser follows the engine's newest record, whatever the display shows.
        const auto& record = findLiveModuleData (canvas.frontLiveTable(), *module);
        // The mask holds one bit per input: for input 3, a mask of 8 shifted right by 3 gives 1,
        // so a cable is connected. A negative input must be ruled out before the shift.
        if (input >= 0 && mask != masks.end() && ((mask->second >> input) & 1u) != 0 && live::isModules (record))
        {
            position = live::inputValue (record, input);
            live = true;
        }
    }
    // Also called with live false, so the browser learns when the cable, the current data or the
    // visible panel has gone.
    browser->showLivePosition (position, live);
}
} // namespace

// Gives the live code its view of the canvas. It holds just a reference and is built anew for each
// call, so nothing may keep it after that call returns.
class PatchCanvas::LiveHost final : public LiveDisplayCanvas
{
public:
    explicit LiveHost (PatchCanvas& owner) noexcept
        : canvas (owner)
    {
    }
    const std::vector<Module>& shownModules() const override { return canvas.shownPatch().modules; }
    const CableLayoutCache& cableLayout() const override { return canvas.cableLayer().layout(); }
    const PreviewState& preview() const override { return canvas.preview; }
    bool isFaceAreaVisible (const Module& module, juce::Rectangle<float> area) const override
    {
        return canvas.isModuleAreaVisible (module, area.getPosition(), {area.getWidth(), area.getHeight()});
    }
    void repaintFaceArea (const Module& module, juce::Rectangle<float> area) override
    {
        // Going through addDisplayArea also invalidates the module's cached image, which a bare
        // repaint would not do.
        canvas.addDisplayArea (module, area);
    }

private:
    PatchCanvas& canvas;
};

bool PatchCanvas::startAnimationPass (double time)
{
    if (!parts->live.passDue (time, parts->userSettings.renderQuality <= 0))
        return false;
    // The visible displays are worked out again only when the showing state differs from the
    // stored one. The return value is read afterwards, so it reflects that update.
    if (parts->live.componentShows (*this, time) != parts->live.displaysShowing())
        updateVisibleDisplays();
    return parts->live.displaysShowing();
}

void PatchCanvas::runAnimationPass()
{
    // The order matters. The cable layout comes first because lights, browser and displays read
    // its links and input masks. Live data is taken before the lights that depend on it, and
    // hidden animations are dropped before the remaining ones advance.
    parts->live.beginPass();
    layoutCables (false);
    tickCableAnimation();
    takeLiveData();
    updateSocketLights();
    dropHiddenDisplayAnimations();
    advanceSpectrumDisplays();
    advanceVisualizers();
    runLiveDisplayPass();
}

void PatchCanvas::dropHiddenDisplayAnimations()
{
    parts->live.keepAnimationsWhere (
        [this] (int moduleId)
        {
            const auto* module = findModule (state.patch, moduleId);
            // A module that has left the patch loses its animation as well.
            if (module == nullptr)
                return false;
            const auto area = displayBounds (*module);
            return isModuleAreaVisible (*module, area.getPosition(), {area.getWidth(), area.getHeight()});
        });
}

void PatchCanvas::takeLiveData()
{
    // Both calls get the same time, so they judge the engine's progress against one clock reading.
    const auto time = now();
    parts->live.followEngineBlocks (preview, time);
    parts->live.takeLiveData (LiveHost{*this}, time);
}

void PatchCanvas::advanceSpectrumDisplays()
{
    parts->live.advanceSpectra (LiveHost{*this});
}

void PatchCanvas::advanceVisualizers()
{
    parts->live.advanceVisualizers (LiveHost{*this});
}

// The repaint pass calls this for a display that asked for grains, after adding its plain areas.
void PatchCanvas::repaintGrainDisplay (const Module& module, bool sampleInputMoved)
{
    LiveHost host{*this};
    parts->live.followGrains (host, module, sampleInputMoved);
}

void PatchCanvas::updateSocketLights()
{
    const auto& modules = state.patch.modules;
    const auto& byPosition = parts->live.intake().liveRecordByPosition;
    const auto bounds = getLocalBounds();
    const auto canvasView = view();
    // Links and modules are matched by position; stopping at the shorter list keeps both indexes
    // in range when their lengths differ.
    for (size_t position = 0;
         position < parts->cableLayerState.layout().moduleSocketLinks.size() && position < modules.size(); ++position)
    {
        const auto& module = modules[position];
        for (auto& link : parts->cableLayerState.layout().moduleSocketLinks[position])
        {
            if (!link.lit)
            {
                link.activity = 0;
                continue;
            }
            // Starts dark, so a light goes out when live data is stale or none of its sources has
            // a record.
            int target = 0;
            if (parts->live.liveDataCurrent())
                for (const auto& source : link.sources)
                {
                    if (source.moduleIndex >= byPosition.size() || byPosition[source.moduleIndex] == nullptr ||
                        source.moduleIndex >= modules.size())
                        continue;
                    const auto level = readOutputLevel (preview, *byPosition[source.moduleIndex],
                                                        modules[source.moduleIndex], source.port);
                    if (!level.has_value())
                    {
                        // An unreadable level keeps the present step, even if an earlier source
                        // gave another. Falling to zero would make the light flicker whenever the
                        // engine was writing.
                        target = link.activity;
                        break;
                    }
                    // The strongest source wins: steps 2 and 5 light the socket at 5.
                    target = std::max (target, socketLightStep (*level, levelKindOf (source)));
                }
            if (target == link.activity)
                continue;
            link.activity = target;
            // Takes the socket from face units to canvas units: local x 40 at face scale 0.5 on a
            // module at x 100 gives 120.
            const auto centre = link.localPosition * faceScale (module.kind) + juce::Point<float> (module.x, module.y);
            const auto square = juce::Rectangle<float> (lightSquare, lightSquare).withCentre (centre);
            const auto area = wholePixels (toComponent (canvasView, square).expanded (1.0f), bounds);
            if (!area.isEmpty())
            {
                parts->live.noteRepaint (area);
                repaint (area);
            }
        }
    }
}

const LiveModuleData& PatchCanvas::liveRecordOf (const Module& module) const
{
    return parts->live.recordOf (module);
}

void PatchCanvas::runLiveDisplayPass()
{
    // The merge runs first so that the value edit, the browser and the repaint below see this
    // pass's records.
    const bool moved = parts->live.mergeRecords (LiveHost{*this});
    closeValueEditOfInactiveControl (*this);
    followBrowserLivePosition (*this);
    refreshHostStatusTexts();
    // Displays the last pass's budget put off repaint though nothing new arrived.
    if (moved || parts->live.shownRecords().anyWaiting())
        repaintLiveDisplays();
}

void PatchCanvas::refreshHostStatusTexts()
{
    LatencyReport report;
    {
        // The lock covers only the copy of the report; the texts are formatted after it is
        // released.
        const std::lock_guard lock (preview.previewLock);
        report = preview.latencyReport;
    }
    for (const auto& module : state.patch.modules)
    {
        if (!faceRows()[module.kind].live.statusLine)
            continue;
        auto text = module.hostedPlugin != nullptr ? module.hostedPlugin->statusText() : juce::String();
        text << "\n"
             << formatLatencyReadout (module, report, state.patch.hostLatencyCompensation,
                                      parts->live.intake().sampleRate)
                    .text;
        // Only a changed text leads to a repaint, so an idle module costs no drawing here.
        if (!parts->live.changeStatusText (module.id, text))
            continue;
        const auto box = moduleDisplaySize (module, &parts->pluginFacts);
        const auto pixels =
            wholePixels (toComponent (view(), {module.x, module.y, box.width, box.height}), getLocalBounds());
        if (!pixels.isEmpty())
            repaint (pixels);
    }
}

void PatchCanvas::addDisplayArea (const Module& module, juce::Rectangle<float> area)
{
    // Written as a negated comparison so that a NaN size is refused too; a test for zero or less
    // would let it through.
    if (!(area.getWidth() > 0.0f) || !(area.getHeight() > 0.0f))
        return;
    const auto grown = area.expanded (1.0f);
    // A panel cached whole (below density 1) paints the area into its image again on the next draw.
    parts->renderer.moduleImages().invalidateArea (module.id, grown);
    // This test must follow the invalidation: an area out of view still has to leave the cached
    // image, or old content would show when the module scrolls back.
    if (!isModuleAreaVisible (module, grown.getPosition(), {grown.getWidth(), grown.getHeight()}))
        return;
    const auto scale = faceScale (module.kind);
    // For a module at x 100 with face scale 2, an area from 10 to 20 grows to 9 to 21 and covers
    // canvas x 118 to 142.
    const auto onCanvas = (grown * scale) + juce::Point<float> (module.x, module.y);
    const auto pixels = wholePixels (toComponent (view(), onCanvas), getLocalBounds());
    if (pixels.isEmpty())
        return;
    parts->live.noteRepaint (pixels);
    repaint (pixels);
}
} // namespace tessivane
