#include "canvas/PatchCanvas.h"

#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/ControlStates.h"
#include "canvas/geometry/ControlText.h"
#include "canvas/geometry/DisplayAreas.h"
#include "canvas/geometry/HostPanels.h"
#include "canvas/geometry/PanelGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "displays/ModuleDisplays.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"

#include <cmath>

// The repaint pass of the live displays: every visible module compares the values its face shows
// between the previous and the current live record and repaints only the areas that show them.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
constexpr float quietTolerance = 0.0001f;

bool differs (float a, float b) noexcept
{
    return !(a == b); // a value that is not a number always differs
}

template <typename Array>
bool anyDiffers (const Array& a, const Array& b, size_t first = 0, size_t count = std::tuple_size_v<Array>) noexcept
{
    for (size_t i = first; i < first + count && i < a.size(); ++i)
        if (differs ((float)a[i], (float)b[i]))
            return true;
    return false;
}

Rect displayOf (const Module& module) noexcept
{
    return displayBoundsForKind (module.kind, 2, 4);
}

Rect controlOf (const Module& module, int control) noexcept
{
    return controlBoundsForKind (module.kind, control, 32, 4, moduleInputCount (module));
}

// What one module's rules read.
struct LiveRule
{
    PatchCanvas& canvas;
    const Module& module;
    size_t position;
    const LiveModuleData& cur;
    const LiveModuleData& prev;
    bool live, wasLive;
    std::uint32_t mask;
    bool sampleRateChanged;

    bool liveChanged() const noexcept { return live != wasLive; }
    bool same() const noexcept { return cur.moduleId == prev.moduleId; }
    bool curLive() const noexcept { return live && cur.moduleId != 0; }
    bool prevLive() const noexcept { return wasLive && prev.moduleId != 0; }
    bool patched (int q) const noexcept { return q >= 0 && q < 32 && ((mask >> q) & 1u) != 0; }
    // Input q is patched and its value can have changed.
    bool inputMoved (int q) const noexcept
    {
        return patched (q) &&
               (liveChanged() || !same() || (live && differs (live::inputValue (cur, q), live::inputValue (prev, q))));
    }
    bool liveValueDiffers (live_values::Slot slot) const noexcept
    {
        return differs (live::value (cur, slot), live::value (prev, slot));
    }
    bool spectrumChanged() const noexcept
    {
        return position < canvas.spectrumChanged.size() && canvas.spectrumChanged[position] != 0;
    }
    void add (Rect area) const { canvas.addDisplayArea (module, area); }
    int stepOf (const LiveModuleData& record, bool transportRunning) const noexcept
    {
        if (record.moduleId == 0)
            return -1;
        return activeStep (module, live::stage (record) >= 0, live::stage (record), transportRunning, 0);
    }
};

// The lit segments of a mixer meter: 6 dB each from -48 dB, 0 to 8.
int meterSegmentsOf (float level) noexcept
{
    const float v = std::clamp (std::isfinite (level) ? level : 0.0f, 0.0f, 1.0f);
    if (v == 0.0f)
        return 0;
    return (int)std::ceil ((std::max (20.0f * std::log10 (v), -48.0f) + 48.0f) / 6.0f);
}

void mixerMeters (const LiveRule& rule)
{
    const auto& m = rule.module;
    const auto kind = m.kind;
    const auto level = [&rule] (const LiveModuleData& record, bool side, int channel)
    {
        const bool ours = side && record.moduleId == rule.module.id;
        return ours ? record.activity[(size_t)std::clamp (channel, 0, 15)] : 0.0f;
    };
    const auto changed = [&] (int channel)
    {
        return meterSegmentsOf (level (rule.prev, rule.wasLive, channel)) !=
               meterSegmentsOf (level (rule.cur, rule.live, channel));
    };
    const auto peakChanged = [&] (int side)
    {
        const auto of = [&] (const LiveModuleData& r, bool isLive)
        { return isLive && r.moduleId == m.id ? r.heldPeaks[(size_t)side] : 0.0f; };
        return meterSegmentsOf (of (rule.prev, rule.wasLive)) != meterSegmentsOf (of (rule.cur, rule.live));
    };
    const int inputs = moduleInputCount (m);
    const bool stereo = isStereoMixerKind (kind);
    if (kind == kinds::passiveMixer)
    {
        const auto d = displayBoundsForKind (kind, inputs, 4);
        for (int i = 0; i <= inputs; ++i)
        {
            const bool master = i == inputs;
            if (master ? !peakChanged (0) : !changed (i))
                continue;
            const auto socket =
                socketPositionForKind (kind, master ? 0 : i, master, false, inputs, m.submixes, moduleBoxSize (m), m.buttons);
            rule.add ({socket.getCentreX() - 10.0f, d.getBottom() - 44.0f, 20.0f, 38.5f});
        }
        return;
    }
    const float column = 96.0f + 44.0f * (float)(isAdvancedMixerKind (kind) + isStereoMixerKind (kind));
    const float width = stereo ? 9.0f : 20.0f;
    for (int i = 0; i < inputs; ++i)
    {
        const float x = column * (float)i + 16.0f + column / 2.0f - 10.0f;
        if (changed (stereo ? 2 * i : 2 * i))
            rule.add ({x, 50.0f, width, 38.5f});
        if (stereo && changed (2 * i + 1))
            rule.add ({x + 11.0f, 50.0f, width, 38.5f});
    }
    const auto rows = socketRowAreas (kind, false, inputs, m.submixes, m.buttons, moduleBoxSize (m));
    const float masterX = rows.outputs.getCentreX() - 10.0f;
    const float masterWidth = kind == kinds::mixer ? 20.0f : 9.0f;
    if (peakChanged (0))
        rule.add ({masterX, 50.0f, masterWidth, 38.5f});
    if (kind != kinds::mixer && peakChanged (1))
        rule.add ({masterX + 11.0f, 50.0f, masterWidth, 38.5f});
}

bool filterRule (const LiveRule& rule)
{
    const auto& cur = rule.cur;
    const auto& prev = rule.prev;
    bool changed = false;
    if (!rule.live && !rule.wasLive)
        changed = rule.sampleRateChanged || rule.spectrumChanged();
    else
        changed = rule.liveChanged() || differs (cur.displayValue, prev.displayValue) ||
                  anyDiffers (cur.liveValues, prev.liveValues, 0, 6) ||
                  (rule.module.kind == kinds::multimodeFilter && rule.inputMoved (2)) ||
                  (rule.module.kind == kinds::ironVcf && (rule.liveValueDiffers (live_values::filter::cutoff) ||
                                                             rule.liveValueDiffers (live_values::filter::resonance))) ||
                  rule.sampleRateChanged || rule.spectrumChanged();
    if (changed)
        rule.add (displayOf (rule.module));
    return true;
}

bool drumRule (const LiveRule& rule)
{
    const auto h = [] (const LiveModuleData& r) { return live::stage (r); };
    bool changed = false;
    if (!rule.wasLive)
        changed = rule.live && h (rule.cur) != 0;
    else if (!rule.live)
        changed = h (rule.prev) != 0;
    else
        changed = h (rule.prev) != h (rule.cur) ||
                  (h (rule.cur) >= 1 && (differs (rule.cur.displayPhase, rule.prev.displayPhase) ||
                                         differs (rule.cur.envelopeValue, rule.prev.envelopeValue)));
    if (changed)
        rule.add (displayOf (rule.module));
    return true;
}

bool visualizerRule (const LiveRule& rule)
{
    const auto found = rule.canvas.visualizerStates.find (rule.module.id);
    if (found == rule.canvas.visualizerStates.end())
        return false;
    bool changed = false;
    if (rule.liveChanged() || !rule.same() || rule.cur.instanceToken != rule.prev.instanceToken)
        changed = true;
    else if (rule.live)
    {
        const int mode = (int)std::lround (rule.module.parameters[positions::visualizer::parameter::mode]);
        if (mode == 0 || mode == 1 || mode == 3)
            changed = rule.cur.waveformReady != rule.prev.waveformReady || anyDiffers (rule.cur.waveform, rule.prev.waveform);
        else if (mode == 5)
            changed = found->second.lastColumnTime == rule.canvas.liveData->tick.now;
        else
            changed = true;
    }
    if (changed)
        rule.add ({12.0f, 48.0f, 616.0f, 332.0f});
    return false;
}

// The test-equipment faces: their indicators and readouts.
bool testEquipmentRule (const LiveRule& rule)
{
    const auto& m = rule.module;
    const auto& cur = rule.cur;
    const auto& prev = rule.prev;
    const bool C = rule.liveChanged() || !rule.same();
    const bool sr = rule.sampleRateChanged;
    const int indicators = measuredControlCount (m.kind);
    for (int n = 0; n < indicators; ++n)
        if (C || (rule.live && rule.liveValueDiffers (live_values::instrument::measured[n])) || sr)
            rule.add (controlOf (m, n));
    bool display = false;
    if (m.kind == kinds::scope2)
        display = cur.waveformReady != prev.waveformReady ||
                  (cur.waveformReady != 0 && prev.waveformReady != 0 && anyDiffers (cur.waveform, prev.waveform));
    // The generator's and the filter's displays do not follow live values.
    else if (m.kind != kinds::trioGenerator203 && m.kind != kinds::filter3550)
        display = C || (rule.live && anyDiffers (cur.liveValues, prev.liveValues, 0, 8));
    if (display)
        rule.add (displayOf (m));
    // The analyser's peak area repaints as its held peak crosses 1.
    if (m.kind == kinds::analyzer2107 && (C || (cur.heldPeaks[0] > 1.0f) != (prev.heldPeaks[0] > 1.0f)))
        rule.add ({20.0f, 160.0f, 80.0f, 42.0f});
    // The wave analyser's readout area repaints with its third control's value.
    if (m.kind == kinds::waveAnalyzer3581a && (C || (rule.live && rule.liveValueDiffers (live_values::wave_analyzer_3581a::sweepProgress))))
        rule.add ({440.0f, 116.0f, 114.0f, 36.0f});
    return true;
}

// The kind's rule; false when the module's tail rules do not run.
bool applyKindRule (const LiveRule& rule)
{
    const auto& m = rule.module;
    const auto& cur = rule.cur;
    const auto& prev = rule.prev;
    const auto L = rule.liveChanged();
    const auto C = L || !rule.same();
    const auto sr = rule.sampleRateChanged;

    if (isTestEquipmentKind (m.kind) && m.kind != kinds::vuraradiz)
        return testEquipmentRule (rule);
    // Each case is one kind's own rule for which parts of its face a live change repaints.
    switch (m.kind)
    {
        case kinds::pattern:
        {
            const int p = rule.stepOf (prev, rule.canvas.liveData->tick.wasTransportRunning);
            const int c = rule.stepOf (cur, rule.canvas.liveData->transportRunning);
            if (p != c)
                for (const int s : {p, c})
                    if (s >= 0)
                        rule.add ({20.0f + 34.5f * (float)s, 121.0f, 31.5f, 175.0f});
            return true;
        }
        case kinds::visualizer: return visualizerRule (rule);
        case kinds::stepSequencer:
        {
            const int p = rule.stepOf (prev, rule.canvas.liveData->tick.wasTransportRunning);
            const int c = rule.stepOf (cur, rule.canvas.liveData->transportRunning);
            if (p != c)
                for (const int s : {p, c})
                    if (s >= 0 && s < 32)
                        rule.add (stepSequencerCell (s));
            return true;
        }
        case kinds::euclideanSequencer:
        {
            const int p = rule.stepOf (prev, rule.canvas.liveData->tick.wasTransportRunning);
            const int c = rule.stepOf (cur, rule.canvas.liveData->transportRunning);
            if (p != c || rule.inputMoved (3) || rule.inputMoved (4) ||
                (c >= 0 && differs (cur.displayPhase, prev.displayPhase)))
                rule.add ({12.0f, 100.0f, 480.0f, 352.0f});
            return true;
        }
        case kinds::springReverb:
        {
            const int n =
                std::clamp ((int)std::lround (m.parameters[positions::spring_reverb::parameter::springs]), 1, 6);
            const auto lit = [n] (const LiveModuleData& r)
            {
                for (int k = 0; k < n; ++k)
                    if (r.activity[(size_t)k] != 0.0f)
                        return true;
                return false;
            };
            if (rule.patched (2) || rule.patched (3) || (rule.live && lit (cur)) || (rule.wasLive && lit (prev)))
                rule.add ({12.0f, 48.0f, 392.0f, 176.0f});
            return true;
        }
        case kinds::randomNotes:
        {
            // The key its keyboard rings: the note it plays while its gate is high.
            namespace output = positions::random_notes::output;
            const auto note = [] (const LiveModuleData& r, bool side)
            {
                if (!side || !(live::outputValue (r, output::gate) > 0.5f))
                    return -1;
                return (((int)std::lround (live::outputValue (r, output::note)) % 12) + 12) % 12;
            };
            if (note (cur, rule.live) != note (prev, rule.wasLive))
                rule.add ({12.0f, 92.0f, 488.0f, 178.0f});
            return false;
        }
        case kinds::vuraradiz:
            if (C || anyDiffers (cur.liveValues, prev.liveValues, 0, 8))
                rule.add ({32.0f, 74.0f, 880.0f, 414.0f});
            return true;
        case kinds::granularOscillator:
        case kinds::granularFx: rule.canvas.repaintGrainDisplay (m, rule.inputMoved (2)); return true;
        case kinds::wavetableOscillator:
            if (rule.inputMoved (1))
            {
                rule.add ({24.0f, 91.0f, 400.0f, 189.0f});
                rule.add (controlOf (m, 0));
            }
            if ((rule.patched (0) || rule.patched (2)) &&
                (L || !rule.same() || (rule.live && differs (live::inputValue (cur, 0), live::inputValue (prev, 0)))))
                rule.add (controlOf (m, 1));
            return false;
        case kinds::complexOscillator:
        {
            const auto triple = [&m] (const LiveModuleData& r, bool side, int k)
            { return side && r.moduleId != 0 ? live::inputValue (r, 3 + k) : m.parameters[(size_t)(1 + k)]; };
            for (int k = 0; k < 3; ++k)
                if (differs (triple (cur, rule.live, k), triple (prev, rule.wasLive, k)))
                {
                    rule.add ({12.0f, 48.0f, 600.0f, 110.0f});
                    break;
                }
            return true;
        }
        case kinds::wavetableFilter:
        {
            bool moved = false;
            for (int q = 2; q <= 4; ++q)
                if (rule.inputMoved (q))
                {
                    moved = true;
                    rule.add (controlOf (m, q));
                }
            if (sr || rule.spectrumChanged() || moved)
                rule.add ({23.0f, 90.0f, 402.0f, 173.0f});
            return false;
        }
        case kinds::tenBandEq:
            if (sr)
                rule.add ({16.0f, 53.0f, 736.0f, 391.0f});
            else if (rule.spectrumChanged())
                rule.add ({53.0f, 91.0f, 662.0f, 267.0f});
            return true;
        case kinds::fourBandParametricEq:
        {
            bool moved = sr;
            for (int q = 2; q <= 13 && !moved; ++q)
                moved = rule.inputMoved (q);
            if (moved)
                rule.add ({16.0f, 53.0f, 1072.0f, 331.0f});
            else if (rule.spectrumChanged())
                rule.add ({54.0f, 92.0f, 998.0f, 270.0f});
            return true;
        }
        case kinds::tiltwerk:
            if (sr || rule.inputMoved (2) || rule.inputMoved (3))
                rule.add ({12.0f, 48.0f, 360.0f, 110.0f});
            else if (rule.spectrumChanged())
                rule.add ({23.0f, 55.0f, 338.0f, 82.0f});
            return true;
        case kinds::frequencyShifter:
        case kinds::pitchShifter:
            if (rule.spectrumChanged())
            {
                const auto area = liveHistoryDisplayArea (m.kind);
                rule.add (area.withSize (area.getWidth() + 2.0f, area.getHeight() + 2.0f));
            }
            return true;
        case kinds::pitchRelay:
        {
            const auto quantised = [] (float v) { return v < 0.0001f ? 0.0f : std::min (v, 1.0f); };
            const auto anyLit = [&] (const LiveModuleData& r)
            {
                for (size_t i = 0; i < r.scopeHistory[0].size(); ++i)
                    if (quantised (r.scopeHistory[0][i]) != 0.0f || quantised (r.scopeHistory[1][i]) != 0.0f)
                        return true;
                return false;
            };
            bool changed = false;
            if (rule.live && rule.wasLive)
            {
                for (size_t i = 0; i < cur.scopeHistory[0].size() && !changed; ++i)
                    changed = quantised (cur.scopeHistory[0][i]) != quantised (prev.scopeHistory[0][i]) ||
                              quantised (cur.scopeHistory[1][i]) != quantised (prev.scopeHistory[1][i]);
            }
            else if (rule.live)
                changed = anyLit (cur);
            else if (rule.wasLive)
                changed = anyLit (prev);
            if (changed)
                rule.add (displayOf (m));
            return true;
        }
        case kinds::limiter:
            if (C || differs (cur.displayGain, prev.displayGain) || anyDiffers (cur.scopeHistory[0], prev.scopeHistory[0]) ||
                anyDiffers (cur.scopeHistory[1], prev.scopeHistory[1]))
                rule.add ({12.0f, 44.0f, 360.0f, 136.0f});
            return true;
        case kinds::multimodeFilter:
        case kinds::quadPeakFilter:
        case kinds::combResonator:
        case kinds::ironVcf:
        case kinds::ladderFilter:
        case kinds::dropsVcf: return filterRule (rule);
        case kinds::oscillator:
            if (C || differs (cur.displayPhase, prev.displayPhase) || (rule.live && rule.inputMoved (2)))
                rule.add ({12.0f, 48.0f, 280.0f, 110.0f});
            return true;
        case kinds::vca:
        {
            const bool a = rule.live && cur.heldPeaks[0] > quietTolerance;
            const bool b = rule.wasLive && prev.heldPeaks[0] > quietTolerance;
            const bool quiet = !L && !differs (cur.displayGain, prev.displayGain) &&
                               !anyDiffers (cur.scopeHistory[1], prev.scopeHistory[1]) && a == b &&
                               (!a || !differs (cur.displayPhase, prev.displayPhase));
            if (!quiet)
                rule.add ({12.0f, 48.0f, 248.0f, 110.0f});
            return true;
        }
        case kinds::adsrEnvelope:
            if (L || (rule.position < rule.canvas.markerChanged.size() && rule.canvas.markerChanged[rule.position] != 0))
                rule.add ({12.0f, 48.0f, 488.0f, 110.0f});
            return true;
        case kinds::noise:
        case kinds::simpleOscillator:
        case kinds::tapeEcho:
            if (differs (cur.displayPhase, prev.displayPhase))
                rule.add (m.kind == kinds::tapeEcho ? Rect{12.0f, 48.0f, 440.0f, 216.0f} : displayOf (m));
            return true;
        case kinds::mixer:
        case kinds::advancedMixer:
        case kinds::stereoMixer:
        case kinds::stereoAdvancedMixer:
        case kinds::passiveMixer: mixerMeters (rule); return true;
        case kinds::cvMixer:
        case kinds::xyMixer:
            if (C || anyDiffers (cur.liveValues, prev.liveValues, 0, 8) ||
                (m.kind == kinds::cvMixer && cur.cvMixerFlaggedMask != prev.cvMixerFlaggedMask))
                rule.add (displayBoundsForKind (m.kind, moduleInputCount (m), 4));
            return true;
        case kinds::kick:
        case kinds::snare:
        case kinds::glintra:
        case kinds::clapper: return drumRule (rule);
        case kinds::audioInput:
            if (meterSegments (cur.heldPeaks[0]) != meterSegments (prev.heldPeaks[0]))
                rule.add ({12.0f, 48.0f, 248.0f, 55.0f});
            return true;
        case kinds::audioOutput:
        case kinds::sidechainInput:
        {
            const auto moved = [] (float a, float b) { return differs (a, b) && std::max (a, b) > 0.001f; };
            if (moved (cur.heldPeaks[0], prev.heldPeaks[0]) || moved (cur.heldPeaks[1], prev.heldPeaks[1]) ||
                moved (cur.displayRms[0], prev.displayRms[0]) || moved (cur.displayRms[1], prev.displayRms[1]))
                rule.add (displayOf (m));
            return true;
        }
        case kinds::advancedLfo: rule.add ({22.0f, 56.0f, 516.0f, 110.0f}); return true;
        case kinds::diode:
            if (C || differs (cur.displayGain, prev.displayGain))
                rule.add ({12.0f, 48.0f, 360.0f, 44.0f});
            return true;
        case kinds::roomReverb: return true;
        case kinds::feedbackDelay:
        case kinds::digitalDelay:
            if (L || differs (cur.heldPeaks[0], prev.heldPeaks[0]) || differs (cur.heldPeaks[1], prev.heldPeaks[1]))
                rule.add (displayOf (m));
            if (m.kind == kinds::feedbackDelay && sr)
            {
                using namespace positions::feedback_delay::parameter;
                if (m.parameters[timeUnit] > 0.5f)
                    rule.add (controlOf (m, timeSamples));
                return false;
            }
            return true;
        case kinds::mpeControls:
            for (int k = 0; k < 5; ++k)
            {
                const auto v = [k] (const LiveModuleData& r, bool side) { return side ? r.kindValues[(size_t)k] : 0.0f; };
                if (differs (v (cur, rule.live), v (prev, rule.wasLive)))
                {
                    const auto c = controlOf (m, k);
                    rule.add ({c.getCentreX() - 40.0f, 58.5f, 80.0f, 33.0f});
                }
            }
            return true;
        case kinds::allPassFilter:
            if (rule.inputMoved (2) || rule.inputMoved (3))
                rule.add ({12.0f, 48.0f, 296.0f, 110.0f});
            return true;
        case kinds::hallReverb:
        {
            using namespace positions::hall_reverb;
            const auto frozen = [&] (const LiveModuleData& r, bool side)
            {
                return m.parameters[parameter::direction] > 0.5f ||
                       (side && live::inputValue (r, input::reverse) > 0.5f && rule.patched (input::reverse) &&
                        r.moduleId != 0);
            };
            if (frozen (cur, rule.live) != frozen (prev, rule.wasLive))
            {
                rule.add ({12.0f, 48.0f, 480.0f, 110.0f});
                rule.add (controlOf (m, parameter::reverseTime));
            }
            else if (rule.inputMoved (2))
                rule.add ({12.0f, 48.0f, 480.0f, 110.0f});
            return true;
        }
        case kinds::tilt:
        case kinds::motion:
            if (C || anyDiffers (cur.kindValues, prev.kindValues))
                rule.add (displayBounds (m));
            return false;
        case kinds::bouncePad:
            if (const auto& held = rule.canvas.faceGesture;
                held != nullptr && held->pressedModule() == m.id && held->pressedToken() == m.instanceToken)
                return false;
            if (C || differs (cur.kindValues[0], prev.kindValues[0]) || differs (cur.kindValues[1], prev.kindValues[1]))
                rule.add (displayBounds (m));
            return true;
        case kinds::cassette:
        case kinds::cvShaper:
            if (C || differs (cur.displayPhase, prev.displayPhase) || differs (cur.kindValues[0], prev.kindValues[0]) ||
                (m.kind == kinds::cvShaper && rule.inputMoved (0)))
                rule.add (displayBounds (m));
            return true;
        default: rule.add (displayBoundsForKind (m.kind, moduleInputCount (m), m.buttons)); return true;
    }
}

// Kinds whose display only moves with a few values: skipped when none of them changed.
bool isQuietKind (Kind kind) noexcept
{
    // The note and logic utilities show only their notes, states and a few values.
    return kind == kinds::midiIn || kind == kinds::quantizer || kind == kinds::logicComparator ||
           kind == kinds::sampleHold || kind == kinds::midiTranspose;
}

bool quietRecordsAgree (const LiveModuleData& cur, const LiveModuleData& prev) noexcept
{
    const auto near = [] (float a, float b) { return std::abs (a - b) <= quietTolerance; };
    return cur.status == prev.status && cur.note == prev.note && !differs (cur.outputValue, prev.outputValue) &&
           !anyDiffers (cur.kindValues, prev.kindValues) && !anyDiffers (cur.randomIntegers, prev.randomIntegers) &&
           !anyDiffers (cur.voiceNote, prev.voiceNote) && !anyDiffers (cur.voiceState, prev.voiceState) &&
           !anyDiffers (cur.liveValues, prev.liveValues) && !anyDiffers (cur.activity, prev.activity) &&
           near (cur.heldPeaks[0], prev.heldPeaks[0]) && near (cur.heldPeaks[1], prev.heldPeaks[1]);
}

// The tail every kind with one shares: the sample player's transport strip, the pitch shifter's
// readout and the controls whose inputs carry a moving cable.
void applyTail (const LiveRule& rule)
{
    const auto& m = rule.module;
    if (m.kind == kinds::samplePlayer)
        rule.add (samplePlayButtonBounds());
    if (m.kind == kinds::pitchShifter && m.parameters[positions::pitch_shifter::parameter::mode] >= 0.5f)
    {
        const auto shown = [&m] (const LiveModuleData& r, bool side)
        {
            if (side && r.moduleId != 0 && live::value (r, live_values::pitch_shifter::processingTimeMs) > 0.0f)
                return live::value (r, live_values::pitch_shifter::processingTimeMs);
            return m.parameters[positions::pitch_shifter::parameter::mode] < 1.5f ? 48.0f : 24.0f;
        };
        if (differs (shown (rule.cur, rule.live), shown (rule.prev, rule.wasLive)))
        {
            const auto c = controlOf (m, positions::pitch_shifter::parameter::mode);
            const float offset = c.getHeight() < 100.0f || c.getHeight() > 108.0f ? c.getHeight() - 20.0f : 88.0f;
            rule.add ({c.getCentreX() - 38.0f, c.getY() + offset, 76.0f, 20.0f});
        }
    }
    if (rule.mask == 0)
        return;
    const auto& definition = definitionOf (m);
    for (int q = 0; q < (int)definition.inputs.size() && q < 32 && (rule.mask >> q) != 0; ++q)
    {
        // The Hall Reverb's reverse input freezes it rather than moving a control.
        if (!rule.patched (q) || (q == positions::hall_reverb::input::reverse && m.kind == kinds::hallReverb))
            continue;
        const int control = definition.inputs[(size_t)q].parameterIndex;
        if (control < 0 || !rule.inputMoved (q))
            continue;
        auto area = controlOf (m, control);
        if (drawsLiveTimeArcs (m.kind))
        {
            const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
            if (h >= 180.0f)
            {
                const float s = std::min (w - 24.0f, h - 52.0f);
                area = {x + w / 2.0f - s / 2.0f, y + 22.0f, s, s};
            }
            else if (h == 114.0f)
                area = {x + w / 2.0f - 32.0f, y + 24.0f, 64.0f, 64.0f};
            else if (h < 100.0f)
                area = {x + w / 2.0f - 22.0f, y + 14.0f, 44.0f, 44.0f};
            else
                area = {x + w / 2.0f - 32.0f, y + 18.0f, 64.0f, 64.0f};
        }
        rule.add (area);
    }
}
} // namespace

void PatchCanvas::repaintLiveDisplays()
{
    const auto& live = *liveData;
    const auto& modules = state.patch.modules;
    const auto& current = live.frontTable();
    const auto& previousTable = live.liveTables[(size_t)(1 - live.frontLiveTable)];
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    const auto bounds = getLocalBounds().toFloat();
    const auto canvasView = view();
    for (size_t position = 0; position < modules.size(); ++position)
    {
        const auto& module = modules[position];
        // Minimised and bypassed panels and External modules show no live display.
        if (module.bypassed || module.minimized || module.kind == kinds::external)
            continue;
        const auto box = moduleDisplaySize (module, &pluginFacts);
        const auto scale = faceScale (module.kind);
        const Rect onCanvas{module.x, module.y, box.width * scale, box.height * scale};
        const auto onScreen = (onCanvas * canvasView.zoom) + canvasView.offset;
        if (onScreen.isEmpty() || !onScreen.intersects (bounds))
            continue;
        const auto masks = cableLayout.connectedInputMasks.find (module.id);
        const std::uint32_t mask = masks != cableLayout.connectedInputMasks.end() ? masks->second : 0u;
        // A Visualizer that holds, or has nothing coming in, stands still.
        if (module.kind == kinds::visualizer &&
            (module.parameters[positions::visualizer::parameter::hold] > 0.5f || mask == 0))
            continue;

        const auto& cur = findLiveModuleData (current, module);
        const auto& prev = findLiveModuleData (previousTable, module);
        const LiveRule rule{*this,
                            module,
                            position,
                            cur,
                            prev,
                            live.liveDataCurrent,
                            live.tick.wasLiveDataCurrent,
                            mask,
                            live.sampleRate != live.tick.previousSampleRate};
        if (isQuietKind (module.kind) && !rule.liveChanged() && rule.same() && quietRecordsAgree (cur, prev))
            continue;
        if (applyKindRule (rule))
            applyTail (rule);
    }
}
} // namespace tessivane
