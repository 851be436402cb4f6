#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/GeometryKinds.h"

#include "catalogue/Edition.h"
#include "catalogue/ModuleSize.h"
#include "model/ModuleGeometry.h"

#include <algorithm>
#include <optional>

namespace tessivane
{
using namespace geometrykinds;
using Rect = juce::Rectangle<float>;

namespace
{
constexpr float displayTop = 48.0f;
constexpr float panelMargin = 12.0f;
constexpr float cellGap = 12.0f;
constexpr float cellHeight = 114.0f;
constexpr float rowPitch = cellHeight + cellGap;
constexpr float gridBelowDisplay = 18.0f;
constexpr float lfoLastColumnWidth = 112.0f; // the LFOs' last column holds the wider shape selector

float panelWidth (Kind kind)
{
    return (float)moduleSize (kind).first;
}

float sequentialSwitchWidth (int inputCount)
{
    return 320.0f + 48.0f * (float)juce::jlimit (4, 16, inputCount);
}

float mixerChannelWidth (Kind kind)
{
    switch (kind)
    {
        case mixerKind:
            return 96.0f;
        case stereoQuadMixerKind:
            return 184.0f;
        default:
            return 140.0f;
    }
}

// Height of the display strip of the kinds whose display spans the panel below the title.
float displayHeight (Kind kind)
{
    switch (kind)
    {
        case diodeKind:
            return 44.0f;
        case signalMathKind:
        case midiOutKind:
            return 48.0f;
        case midiInKind:
        case audioOutputKind:
        case audioInputKind:
        case sidechainInputKind:
        case hostKind:
        case textKind:
        case feedbackDelayKind:
        case mpeControlsKind:
        case digitalDelayKind:
            return 55.0f;
        case midiTransposeKind:
            return 64.0f;
        case bbdEchoKind:
            return 80.0f;
        case randomKind:
            return 128.0f;
        case rectifierKind:
            return 134.0f;
        case tapEchoKind:
            return 136.0f;
        case tiltKind:
        case motionKind:
            return 144.0f;
        case granularFxKind:
            return 148.0f;
        case advancedLfoKind:
            return 156.0f;
        case samplePlayerKind:
            return 170.0f;
        case springReverbKind:
            return 176.0f;
        case quantizerKind:
            return 178.0f;
        case roomReverbKind:
            return 208.0f;
        case tapeEchoKind:
            return 216.0f;
        case midiRangeKind:
            return 222.0f;
        case cassetteKind:
            return 232.0f;
        case xyMixerKind:
        case wavetableOscillatorKind:
        case wavetableFilterKind:
            return 240.0f;
        case granularOscillatorKind:
            return 282.0f;
        case cvShaperKind:
            return 284.0f;
        case visualizerKind:
            return 332.0f;
        case oscillatorKind:
        case multimodeFilterKind:
        case vcaKind:
        case adsrKind:
        case lfoKind:
        case noiseKind:
        case quadPeakFilterKind:
        case combResonatorKind:
        case waveshaperKind:
        case phaserKind:
        case decimatorKind:
        case diffuserKind:
        case ringModulatorKind:
        case envelopeFollowerKind:
        case slopePairKind:
        case ironFilterKind:
        case dahdEnvelopeKind:
        case simpleOscillatorKind:
        case slewKind:
        case resonatorKind:
        case flangerKind:
        case kickKind:
        case snareKind:
        case glintraKind:
        case logicComparatorKind:
        case sampleHoldKind:
        case sequentialSwitchKind:
        case clapperKind:
        case chorusKind:
        case frequencyShifterKind:
        case pitchShifterKind:
        case ladderFilterKind:
        case pitchRelayKind:
        case complexOscillatorKind:
        case wakeFilterKind:
        case allPassFilterKind:
        case tiltwerkKind:
        case hallReverbKind:
            return 110.0f;
        default:
            return 0.0f;
    }
}

// Displays placed by hand on faces that do not follow the strip layout.
std::optional<Rect> fixedDisplay (Kind kind)
{
    switch (kind)
    {
        case stepSequencerKind:
        case euclideanKind:
        case randomNotesKind:
        case bassMonoKind:
            return Rect{};
        case trioGeneratorKind:
            return Rect{20, 48, 344, 34};
        case analyzerKind:
            return Rect{146, 84, 220, 110};
        case filter3550Kind:
            return Rect{240, 40, 160, 34};
        case scopeKind:
            return Rect{32, 72, 292, 272};
        case noiseGeneratorKind:
            return Rect{224, 80, 128, 76};
        case sineRandomKind:
            return Rect{150, 86, 212, 110};
        case waveAnalyzerKind:
            return Rect{32, 80, 384, 268};
        case lockInKind:
            return Rect{516, 56, 252, 240};
        case arpeggiatorKind:
        case clockUtilityKind:
            return Rect{12, 94, 488, 64};
        case pinSequencerKind:
            return Rect{32, 74, 880, 414};
        case geigerCounterKind:
            return Rect{36, 62, 300, 300};
        case sixteenPadsKind:
            return Rect{24, 56, 464, 464};
        case fourPadsKind:
            return Rect{22, 56, 228, 228};
        case eightPadsKind:
            return Rect{24, 56, 464, 228};
        case multiOutKind:
            return Rect{48.8f, 48, 670.4f, 78};
        case graphicEqKind:
            return Rect{16, 53, 736, 391};
        case bouncePadKind:
            return Rect{14, 54, 244, 244};
        case limiterKind:
            return Rect{12, 44, 360, 136};
        case parametricEqKind:
            return Rect{16, 53, 1072, 331};
        case patternKind:
            return Rect{12, 98, 568, 228};
        case snapshotSwitchKind:
            return Rect{16, 51, 284, 34};
        default:
            return std::nullopt;
    }
}
} // namespace

Rect displayBoundsForKind (Kind kind, int inputCount, int buttons) noexcept
{
    switch (kind)
    {
        case mixerKind:
        case quadMixerKind:
        case stereoMixerKind:
        case stereoQuadMixerKind:
        {
            const auto width = 156.0f + mixerChannelWidth (kind) * (float)inputCount;
            return {panelMargin, 44, std::max (0.0f, width - 2.0f * panelMargin), 52};
        }
        case cvMixerKind:
            return {panelMargin, 44, 140.0f * (float)std::max (inputCount, 2) + 8.0f, 52};
        case passiveMixerKind:
            return {panelMargin, 44, std::max (0.0f, 48.0f * (float)inputCount + 152.0f), 52};
        case gateButtonsKind:
            // A single button sits centred in the one-button panel.
            return {buttons <= 1 ? 44.0f : 22.0f, 56, std::max (0.0f, 100.0f * (float)buttons - 12.0f), 88};
        default:
            break;
    }

    if (const auto fixed = fixedDisplay (kind))
        return *fixed;

    const auto height = displayHeight (kind);
    if (height <= 0.0f)
        return {};
    const auto width = kind == sequentialSwitchKind ? sequentialSwitchWidth (inputCount) : panelWidth (kind);
    return {panelMargin, displayTop, width - 2.0f * panelMargin, height};
}

int controlGridColumns (Kind kind) noexcept
{
    switch (kind)
    {
        case midiTransposeKind:
        case rectifierKind:
        case midiOutKind:
        case bassMonoKind:
            return 1;
        case multimodeFilterKind:
        case tapeEchoKind:
        case samplePlayerKind:
        case quadPeakFilterKind:
        case combResonatorKind:
        case waveshaperKind:
        case phaserKind:
        case decimatorKind:
        case diffuserKind:
        case ringModulatorKind:
        case envelopeFollowerKind:
        case ironFilterKind:
        case resonatorKind:
        case flangerKind:
        case springReverbKind:
        case kickKind:
        case snareKind:
        case glintraKind:
        case quantizerKind:
        case logicComparatorKind:
        case sampleHoldKind:
        case midiRangeKind:
        case randomNotesKind:
        case clapperKind:
        case diodeKind:
        case bbdEchoKind:
        case chorusKind:
        case roomReverbKind:
        case wavetableOscillatorKind:
        case feedbackDelayKind:
        case frequencyShifterKind:
        case ladderFilterKind:
        case wakeFilterKind:
        case wavetableFilterKind:
        case tiltKind:
        case motionKind:
        case limiterKind:
        case tiltwerkKind:
            return 3;
        case lfoKind:
        case tapEchoKind:
        case randomKind:
        case slopePairKind:
        case quadMixerKind:
        case cvMixerKind:
        case xyMixerKind:
        case dahdEnvelopeKind:
        case visualizerKind:
        case arpeggiatorKind:
        case clockUtilityKind:
        case stereoQuadMixerKind:
        case granularOscillatorKind:
        case pitchRelayKind:
        case complexOscillatorKind:
        case digitalDelayKind:
        case hallReverbKind:
            return 4;
        case adsrKind:
        case advancedLfoKind:
        case mpeControlsKind:
        case granularFxKind:
        case patternKind:
        case cassetteKind:
            return 5;
        case pitchShifterKind:
            return 6;
        case audioOutputKind:
            // The effect edition's output panel is wider and carries the dry/wet mix as well.
            return runningEdition() == Edition::effect ? 3 : 2;
        default:
            return 2;
    }
}

Rect controlGridCell (Kind kind, int index) noexcept
{
    const auto columns = controlGridColumns (kind);
    const auto margin = kind == mpeControlsKind ? 22.0f : panelMargin;
    const auto gaps = cellGap * (float)(columns - 1);
    const auto inner = panelWidth (kind) - 2.0f * margin - gaps;
    const auto lfoLike = kind == lfoKind || kind == advancedLfoKind;
    const auto cellWidth = lfoLike ? (inner - lfoLastColumnWidth) / (float)(columns - 1) : inner / (float)columns;

    const auto safeIndex = std::max (index, 0);
    const auto column = safeIndex % columns;
    const auto row = safeIndex / columns;
    const auto top =
        kind == randomNotesKind ? 288.0f : displayBoundsForKind (kind, 2, 4).getBottom() + gridBelowDisplay;
    const auto width = lfoLike && column == columns - 1 ? lfoLastColumnWidth : cellWidth;
    return {margin + (cellWidth + cellGap) * (float)column, top + rowPitch * (float)row, width, cellHeight};
}

Rect moduleRectToCanvas (Kind kind, juce::Point<float> modulePosition, Rect rect) noexcept
{
    const auto scale = faceScale (kind);
    return {modulePosition.x + rect.getX() * scale, modulePosition.y + rect.getY() * scale, rect.getWidth() * scale,
            rect.getHeight() * scale};
}

Rect alignToPanelBottom (Kind kind, Rect rect) noexcept
{
    const auto panelHeight = (float)moduleSize (kind).second;
    const auto socketStrip = kind == midiInKind ? 150.0f : 78.0f;
    const auto height = rect.getHeight();
    const auto dialHeight = height >= 100.0f && height <= 108.0f ? 88.0f : height - 20.0f;
    return rect.withY (panelHeight - socketStrip - 26.0f / faceScale (kind) - 20.0f - dialHeight);
}
} // namespace tessivane
