/*
 * Decides where each kind's display and control cells sit on its panel, in unscaled face units.
 * The display comes first: kinds that grow with a count are computed, others have a hand-placed
 * rectangle, and the rest get a strip under the title. The control grid then starts below that
 * display, so a change of display height moves the controls too. Two helpers at the end relate
 * these rectangles to the canvas and to the panel's bottom edge, where the face scale comes in.
 */
#include "canvas/geometry/ControlFaceGeometry.h"
#include "canvas/geometry/ControlLayout.h"
#include "catalogue/Kinds.h"

#include "catalogue/Edition.h"
#include "catalogue/ModuleSize.h"
#include "model/ModuleGeometry.h"

#include <algorithm>
#include <optional>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
constexpr float displayTop = 48.0f;
constexpr float panelMargin = 12.0f;
constexpr float cellGap = 12.0f;
constexpr float cellHeight = 114.0f;
constexpr float rowPitch = cellHeight + cellGap;
// With the common strip height of 110 the grid starts at 48 + 110 + 18 = 176.
constexpr float gridBelowDisplay = 18.0f;
constexpr float lfoLastColumnWidth = 112.0f; // the LFOs' last column holds the wider shape selector

float panelWidth (Kind kind)
{
    return (float)moduleSize (kind).first;
}

float sequentialSwitchWidth (int inputCount)
{
    // The width is worked out from the inputs, not read from the catalogue: 4 or fewer give 512,
    // and 16 or more give 1088.
    return 320.0f + 48.0f * (float)juce::jlimit (4, 16, inputCount);
}

// Height of the display strip of the kinds whose display spans the panel below the title.
float displayHeight (Kind kind)
{
    // Each case is that kind's own display strip height; a kind without one has no strip display.
    switch (kind)
    {
        case kinds::diode:
            return 44.0f;
        case kinds::signalMath:
        case kinds::midiOut:
            return 48.0f;
        case kinds::midiIn:
        case kinds::audioOutput:
        case kinds::audioInput:
        case kinds::sidechainInput:
        case kinds::host:
        case kinds::text:
        case kinds::feedbackDelay:
        case kinds::mpeControls:
        case kinds::digitalDelay:
            return 55.0f;
        case kinds::midiTranspose:
            return 64.0f;
        case kinds::bbdEcho:
            return 80.0f;
        case kinds::random:
            return 128.0f;
        case kinds::rectifier:
            return 134.0f;
        case kinds::tapEcho:
            return 136.0f;
        case kinds::tilt:
        case kinds::motion:
            return 144.0f;
        case kinds::granularFx:
            return 148.0f;
        case kinds::advancedLfo:
            return 156.0f;
        case kinds::samplePlayer:
            return 170.0f;
        case kinds::springReverb:
            return 176.0f;
        case kinds::quantizer:
            return 178.0f;
        case kinds::roomReverb:
            return 208.0f;
        case kinds::tapeEcho:
            return 216.0f;
        case kinds::midiRange:
            return 222.0f;
        case kinds::cassette:
            return 232.0f;
        case kinds::xyMixer:
        case kinds::wavetableOscillator:
        case kinds::wavetableFilter:
            return 240.0f;
        case kinds::granularOscillator:
            return 282.0f;
        case kinds::cvShaper:
            return 284.0f;
        case kinds::visualizer:
            return 332.0f;
        case kinds::oscillator:
        case kinds::multimodeFilter:
        case kinds::vca:
        case kinds::adsrEnvelope:
        case kinds::lfo:
        case kinds::noise:
        case kinds::quadPeakFilter:
        case kinds::combResonator:
        case kinds::waveshaper:
        case kinds::phaser:
        case kinds::decimator:
        case kinds::diffuser:
        case kinds::ringModulator:
        case kinds::envelopeFollower:
        case kinds::slopePair:
        case kinds::ironVcf:
        case kinds::dahdEnvelope:
        case kinds::simpleOscillator:
        case kinds::slewGlide:
        case kinds::resonator:
        case kinds::flanger:
        case kinds::kick:
        case kinds::snare:
        case kinds::glintra:
        case kinds::logicComparator:
        case kinds::sampleHold:
        case kinds::sequentialSwitch:
        case kinds::clapper:
        case kinds::chorus:
        case kinds::frequencyShifter:
        case kinds::pitchShifter:
        case kinds::ladderFilter:
        case kinds::pitchRelay:
        case kinds::complexOscillator:
        case kinds::dropsVcf:
        case kinds::allPassFilter:
        case kinds::tiltwerk:
        case kinds::hallReverb:
            return 110.0f;
        default:
            // Zero tells displayBoundsForKind to return an empty rectangle.
            return 0.0f;
    }
}

// Displays placed by hand on faces that do not follow the strip layout.
std::optional<Rect> fixedDisplay (Kind kind)
{
    // Each case is that kind's own hand-placed display; the rest use the strip layout.
    switch (kind)
    {
        case kinds::stepSequencer:
        case kinds::euclideanSequencer:
        case kinds::randomNotes:
        case kinds::bassMono:
            // An empty rectangle is not the same as nullopt: it ends the search, so these kinds
            // get no display and never reach the strip layout.
            return Rect{};
        case kinds::trioGenerator203:
            return Rect{20, 48, 344, 34};
        case kinds::analyzer2107:
            return Rect{146, 84, 220, 110};
        case kinds::filter3550:
            return Rect{240, 40, 160, 34};
        case kinds::scope2:
            return Rect{32, 72, 292, 272};
        case kinds::noiseGenerator1405:
            return Rect{224, 80, 128, 76};
        case kinds::sineRandom1024:
            return Rect{150, 86, 212, 110};
        case kinds::waveAnalyzer3581a:
            return Rect{32, 80, 384, 268};
        case kinds::lockIn124a:
            return Rect{516, 56, 252, 240};
        case kinds::arpeggiator:
        case kinds::clockUtilities:
            return Rect{12, 94, 488, 64};
        case kinds::vuraradiz:
            return Rect{32, 74, 880, 414};
        case kinds::geigerCounter:
            return Rect{36, 62, 300, 300};
        case kinds::pads:
            return Rect{24, 56, 464, 464};
        case kinds::pads4:
            return Rect{22, 56, 228, 228};
        case kinds::pads8:
            return Rect{24, 56, 464, 228};
        case kinds::audioMultiOut:
            return Rect{48.8f, 48, 670.4f, 78};
        case kinds::tenBandEq:
            return Rect{16, 53, 736, 391};
        case kinds::bouncePad:
            return Rect{14, 54, 244, 244};
        case kinds::limiter:
            return Rect{12, 44, 360, 136};
        case kinds::fourBandParametricEq:
            return Rect{16, 53, 1072, 331};
        case kinds::pattern:
            return Rect{12, 98, 568, 228};
        case kinds::snapshotSwitch:
            return Rect{16, 51, 284, 34};
        default:
            return std::nullopt;
    }
}
} // namespace

// Tries three sources in order: sizes that depend on a count, hand-placed rectangles, then the
// strip. The input count matters only to the mixers and the sequential switch, and the button
// count only to Gate Buttons.
Rect displayBoundsForKind (Kind kind, int inputCount, int buttons) noexcept
{
    // The mixers' and Gate Buttons' displays grow with their channel or button count.
    switch (kind)
    {
        case kinds::mixer:
        case kinds::advancedMixer:
        case kinds::stereoMixer:
        case kinds::stereoAdvancedMixer:
        {
            // This is the whole panel's width; the margin is then taken off both sides, and the
            // result is held at zero or more.
            const auto width = 156.0f + mixerChannelWidth (kind) * (float)inputCount;
            return {panelMargin, 44, std::max (0.0f, width - 2.0f * panelMargin), 52};
        }
        case kinds::cvMixer:
            // Fewer than two inputs are laid out as two, so the display is at least 288 wide.
            return {panelMargin, 44, 140.0f * (float)std::max (inputCount, 2) + 8.0f, 52};
        case kinds::passiveMixer:
            return {panelMargin, 44, std::max (0.0f, 48.0f * (float)inputCount + 152.0f), 52};
        case kinds::gateButtons:
            // A single button sits centred in the one-button panel.
            return {buttons <= 1 ? 44.0f : 22.0f, 56, std::max (0.0f, 100.0f * (float)buttons - 12.0f), 88};
        default:
            break;
    }

    // Must come before the strip height, because a hand-placed display wins even when it is empty.
    if (const auto fixed = fixedDisplay (kind))
        return *fixed;

    const auto height = displayHeight (kind);
    if (height <= 0.0f)
        return {};
    const auto width = kind == kinds::sequentialSwitch ? sequentialSwitchWidth (inputCount) : panelWidth (kind);
    // The strip leaves the margin free on both sides, so a sequential switch with 4 inputs gets
    // 512 - 24 = 488.
    return {panelMargin, displayTop, width - 2.0f * panelMargin, height};
}

// controlGridCell divides by this number, so it must never be 0. The two LFO kinds need at least
// 2, since their cell width is divided by one column less.
int controlGridColumns (Kind kind) noexcept
{
    // Each case is that kind's own knob-grid width; the ordinary grid needs no case.
    switch (kind)
    {
        case kinds::midiTranspose:
        case kinds::rectifier:
        case kinds::midiOut:
        case kinds::bassMono:
            return 1;
        case kinds::multimodeFilter:
        case kinds::tapeEcho:
        case kinds::samplePlayer:
        case kinds::quadPeakFilter:
        case kinds::combResonator:
        case kinds::waveshaper:
        case kinds::phaser:
        case kinds::decimator:
        case kinds::diffuser:
        case kinds::ringModulator:
        case kinds::envelopeFollower:
        case kinds::ironVcf:
        case kinds::resonator:
        case kinds::flanger:
        case kinds::springReverb:
        case kinds::kick:
        case kinds::snare:
        case kinds::glintra:
        case kinds::quantizer:
        case kinds::logicComparator:
        case kinds::sampleHold:
        case kinds::midiRange:
        case kinds::randomNotes:
        case kinds::clapper:
        case kinds::diode:
        case kinds::bbdEcho:
        case kinds::chorus:
        case kinds::roomReverb:
        case kinds::wavetableOscillator:
        case kinds::feedbackDelay:
        case kinds::frequencyShifter:
        case kinds::ladderFilter:
        case kinds::dropsVcf:
        case kinds::wavetableFilter:
        case kinds::tilt:
        case kinds::motion:
        case kinds::limiter:
        case kinds::tiltwerk:
            return 3;
        case kinds::lfo:
        case kinds::tapEcho:
        case kinds::random:
        case kinds::slopePair:
        case kinds::advancedMixer:
        case kinds::cvMixer:
        case kinds::xyMixer:
        case kinds::dahdEnvelope:
        case kinds::visualizer:
        case kinds::arpeggiator:
        case kinds::clockUtilities:
        case kinds::stereoAdvancedMixer:
        case kinds::granularOscillator:
        case kinds::pitchRelay:
        case kinds::complexOscillator:
        case kinds::digitalDelay:
        case kinds::hallReverb:
            return 4;
        case kinds::adsrEnvelope:
        case kinds::advancedLfo:
        case kinds::mpeControls:
        case kinds::granularFx:
        case kinds::pattern:
        case kinds::cassette:
            return 5;
        case kinds::pitchShifter:
            return 6;
        case kinds::audioOutput:
            // The effect edition's output panel is wider and carries the dry/wet mix as well.
            return runningEdition() == Edition::effect ? 3 : 2;
        default:
            return 2;
    }
}

// Cells fill row by row from the left. On a panel 384 wide with 3 columns, the margins and gaps
// leave 336, so each cell is 112 wide and they start at 12, 136 and 260.
Rect controlGridCell (Kind kind, int index) noexcept
{
    const auto columns = controlGridColumns (kind);
    const auto margin = kind == kinds::mpeControls ? 22.0f : panelMargin;
    const auto gaps = cellGap * (float)(columns - 1);
    const auto inner = panelWidth (kind) - 2.0f * margin - gaps;
    const auto lfoLike = kind == kinds::lfo || kind == kinds::advancedLfo;
    // For the LFOs the fixed last column is taken off first and the others share the rest. With 4
    // columns on a panel 400 wide, 340 remains, and (340 - 112) / 3 gives 76 each.
    const auto cellWidth = lfoLike ? (inner - lfoLastColumnWidth) / (float)(columns - 1) : inner / (float)columns;

    // A negative index is treated as the first cell, which also keeps the remainder below from
    // going negative.
    const auto safeIndex = std::max (index, 0);
    // In a grid of 3 columns, index 4 lands in column 1 of row 1, which is 126 below the first
    // row.
    const auto column = safeIndex % columns;
    const auto row = safeIndex / columns;
    const auto top =
        kind == kinds::randomNotes ? 288.0f : displayBoundsForKind (kind, 2, 4).getBottom() + gridBelowDisplay;
    const auto width = lfoLike && column == columns - 1 ? lfoLastColumnWidth : cellWidth;
    // The column step uses the ordinary cell width even for the wide last column, because only
    // ordinary cells stand to its left.
    return {margin + (cellWidth + cellGap) * (float)column, top + rowPitch * (float)row, width, cellHeight};
}

// Only the rectangle is scaled, not the module's position, which is already in canvas units. At
// scale 0.5, a left edge of 20 on a module at 100 lands at 110.
Rect moduleRectToCanvas (Kind kind, juce::Point<float> modulePosition, Rect rect) noexcept
{
    const auto scale = faceScale (kind);
    return {modulePosition.x + rect.getX() * scale, modulePosition.y + rect.getY() * scale, rect.getWidth() * scale,
            rect.getHeight() * scale};
}

// Changes only the vertical position, counting up from the panel's bottom past the sockets and the
// dial. With a panel 400 high, scale 1 and a dial offset of 70, the top is 400 - 78 - 26 - 20 - 70
// = 206.
Rect alignToPanelBottom (Kind kind, Rect rect) noexcept
{
    const auto panelHeight = (float)moduleSize (kind).second;
    const auto socketStrip = kind == kinds::midiIn ? 150.0f : 78.0f;
    const auto dialHeight = valueLineOffset (rect.getHeight());
    // Dividing 26 by the face scale cancels the later scaling, so this part keeps the same size on
    // the canvas for every kind, while the other distances scale with the face.
    return rect.withY (panelHeight - socketStrip - 26.0f / faceScale (kind) - 20.0f - dialHeight);
}
} // namespace tessivane
