/*
 * Paints an instrument face from two sources: the live record when it is current, otherwise the
 * module's own settings or a resting value. paintWaveAnalyzerFace settles these values first and
 * then draws from top to bottom. The frequency passes through waveAnalyzerDigits to become five
 * characters, each drawn by drawSevenSegmentGlyph with the bit mask from sevenSegmentMask. The bit
 * order of that mask and the segment order in the glyph painter must agree.
 */
#include "ui/faces/instruments/InstrumentFaces.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "ui/displays/FaceText.h"
#include "ui/facekit/ControlWidgets.h"

#include <cmath>

// The Wave Analyzer 3581A: the tuned frequency on a red seven-segment readout, the AFC state, the
// selective level meter and the sweep bar.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;
namespace parameter = positions::wave_analyzer_3581a::parameter;

// The sweep mode in which the bar follows the vernier setting when there is no live data.
constexpr int manualSweep = 4;

const juce::Colour dim{0xff655343};
} // namespace

// Bit 0 is the top segment; bits 1 to 5 go clockwise round the outline to the upper left, and bit
// 6 is the middle bar. A 2 is 91 = 64 + 16 + 8 + 2 + 1: middle, lower left, bottom, upper right
// and top. Other characters give 0, a blank digit.
int sevenSegmentMask (juce::juce_wchar character) noexcept
{
    static constexpr int digits[] = {63, 6, 91, 79, 102, 109, 125, 7, 127, 111};
    if (character >= '0' && character <= '9')
        return digits[character - '0'];
    return character == '-' ? 64 : 0;
}

void drawSevenSegmentGlyph (juce::Graphics& g, juce::juce_wchar character, bool lit, juce::Colour colour, Point topLeft,
                            Point size)
{
    const auto gx = topLeft.x, gy = topLeft.y, gw = size.x, gh = size.y;
    const auto mid = gy + gh / 2.0f, bottom = gy + gh;
    // The dot has no bit in the mask, so it is drawn apart and returns early. Unlit, it keeps its
    // hue at 150/255 of the brightness.
    if (character == '.')
    {
        const auto dot = lit ? colour
                             : juce::Colour ((juce::uint8) (colour.getRed() * 150 / 255),
                                             (juce::uint8) (colour.getGreen() * 150 / 255),
                                             (juce::uint8) (colour.getBlue() * 150 / 255), colour.getAlpha());
        g.setColour (dot);
        g.fillEllipse (gx + gw / 4.0f, bottom - 2.4f, 2.4f, 2.4f);
        return;
    }
    // Listed in the mask's bit order. The ends stop 2 units short of the corners to keep
    // neighbouring strokes apart.
    const std::array<std::array<Point, 2>, 7> segments{{
        {Point{gx + 2.0f, gy}, Point{gx + gw - 2.0f, gy}},
        {Point{gx + gw, gy + 2.0f}, Point{gx + gw, mid - 2.0f}},
        {Point{gx + gw, mid + 2.0f}, Point{gx + gw, bottom - 2.0f}},
        {Point{gx + 2.0f, bottom}, Point{gx + gw - 2.0f, bottom}},
        {Point{gx, mid + 2.0f}, Point{gx, bottom - 2.0f}},
        {Point{gx, gy + 2.0f}, Point{gx, mid - 2.0f}},
        {Point{gx + 2.0f, mid}, Point{gx + gw - 2.0f, mid}},
    }};
    const auto mask = sevenSegmentMask (character);
    for (size_t s = 0; s < segments.size(); ++s)
    {
        // Unlit segments are painted as well, so the full figure of eight shows behind the digit,
        // and a bypassed module shows five dark ones.
        g.setColour (lit && ((mask >> s) & 1) != 0 ? colour : unlitSegment);
        instrument::stroke (g, segments[s][0], segments[s][1], 2.4f);
    }
}

juce::String waveAnalyzerDigits (float frequency)
{
    const auto n = display::roundHalfEven (frequency);
    // The painter reads exactly five characters, so short numbers are padded, 440 to 00440, and
    // longer text is cut to five.
    return juce::String (n).paddedLeft ('0', 5).substring (0, 5);
}

void paintWaveAnalyzerFace (juce::Graphics& g, const Module& module, const LiveModuleData& record, bool live, Rect r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto& p = module.parameters;
    const auto values = live::waveAnalyzer (record);
    // A live tuned frequency of zero or less counts as absent, and the frequency setting is shown
    // instead.
    const auto frequency = live && values.tunedFrequency > 0.0f ? values.tunedFrequency : p[parameter::frequency];
    const auto band = live ? values.bandLevel : 0.0f;
    const auto progress = live                                                              ? values.sweepProgress
                          : display::roundHalfEven (p[parameter::sweepMode]) == manualSweep ? p[parameter::vernier]
                                                                                            : 0.0f;
    const bool locked = live && values.afcLocked;
    const bool sweeping = live && values.sweeping;
    const bool afcOn = live ? values.afcOn : p[parameter::afc] > 0.5f;

    fillInstrumentScreen (g, r.expanded (6.0f), 4.0f);
    const auto readoutWidth = std::max (w - 80.0f, 0.0f);
    g.setColour (juce::Colour (0xff221e1b));
    g.fillRoundedRectangle (x, y, readoutWidth, 48.0f, 3.0f);

    const auto digits = waveAnalyzerDigits (frequency);
    for (int i = 0; i < 5; ++i)
        drawSevenSegmentGlyph (g, digits[i], !module.bypassed, juce::Colour (0xffef573b),
                               {x + 18.0f + 24.32f * (float)i, y + 7.0f}, {16.32f, 34.0f});
    instrument::label (g, "Hz", juce::Colour (0xffe4dec6), 22.4f, {x + readoutWidth - 42.0f, y, 32.0f, 48.0f});
    instrument::label (g, "AFC", afcOn ? juce::Colour (0xffe9c889) : dim, 11.2f,
                       {x + w - 74.0f, y + 7.0f, 66.0f, 12.0f});
    // Without live data locked is false, so the word is UNLOCK; its colour then depends on the AFC
    // setting alone.
    const auto lockColour = !afcOn ? dim : locked ? juce::Colour (0xffa8d0a1) : juce::Colour (0xffe78363);
    instrument::label (g, locked ? "LOCK" : "UNLOCK", lockColour, 11.2f, {x + w - 74.0f, y + 26.0f, 66.0f, 12.0f});

    const Rect meter{x, y + 62.0f, w, std::max (h - 86.0f, 0.0f)};
    const juce::Colour needle{0xff8c4934};
    // The scale setting chooses between the plain level from 0 to 1 and decibels. A level of 0.1
    // reads -20 dB. Zero has no logarithm and goes straight to the -90 floor, which also catches
    // smaller levels.
    if (p[parameter::scale] > 0.5f)
        paintArcMeter (g, "RMS  /  NORMALISED", true, needle, meter, band, 0.0f, 1.0f);
    else
        paintArcMeter (g, "DECIBELS  /  RELATIVE TO INPUT RANGE", false, needle, meter,
                       band > 0.0f ? std::max (20.0f * std::log10 (band), -90.0f) : -90.0f, -90.0f, 0.0f);
    instrument::label (g, "3581A   SELECTIVE LEVEL METER", juce::Colour (0xffe2e1cb), 12.6f,
                       {x, y + h - 17.0f, w, 17.0f}, true);

    g.setColour (juce::Colour (0xff9c9f90));
    g.fillRoundedRectangle (444.0f, 120.0f, 106.0f, 6.0f, 2.0f);
    // A progress that isn't finite becomes an empty bar before it can reach the width; 0.25 fills
    // 26.5 of the 106 units.
    const auto filled = 106.0f * (std::isfinite (progress) ? juce::jlimit (0.0f, 1.0f, progress) : 0.0f);
    g.setColour (juce::Colour (0xffb07644));
    if (filled > 0.0f)
        g.fillRoundedRectangle (444.0f, 120.0f, filled, 6.0f, 2.0f);
    instrument::label (g, sweeping ? "SWEEP" : "READY", instrument::faceText, 11.2f, {444.0f, 136.0f, 106.0f, 12.0f});
}
} // namespace tessivane
