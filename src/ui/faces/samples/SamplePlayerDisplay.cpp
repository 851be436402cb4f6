// The Sample Player's face: the loaded file as a waveform with the trimmed region between the "S" and
// "E" tabs, a playhead while it plays and the selected and total duration; a dashed drop zone while no
// file is chosen, and a notice when the chosen file could not be loaded. Also the short name a sample
// reference shows in the sample faces, the file chooser and the status line.

#include "canvasgeometry/PanelGeometry.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceText.h"
#include "ui/faces/samples/SampleDisplays.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/ControlLayout.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "model/SampleData.h"
#include "patchfile/SampleReferences.h"
#include "ui/facekit/ControlWidgets.h"
#include "ui/facekit/MacroDrawing.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
const juce::String libraryPrefix{"sample-library:"};
// Length of the lowercase hexadecimal hash that can stand before a library sample's file name,
// followed by a hyphen.
constexpr int hashLength = 32;

// The constants below are worked out from this rectangle and must change with it: the centre is 85
// + 110 / 2 = 140, the last tab position 26 + 396 - 12 = 410, the lower tab row 85 + 110 - 14 =
// 181.
const juce::Rectangle<float> waveArea{26.0f, 85.0f, 396.0f, 110.0f};
constexpr float waveCentre = 140.0f;
constexpr float tabWidth = 12.0f;
constexpr float tabHeight = 14.0f;
constexpr float lastTabX = 410.0f;
constexpr float lowerTabY = 181.0f;
// Two tab widths: with less room between the markers, the S and E tabs would overlap side by side.
constexpr float tabsMinimumGap = 24.0f;
namespace parameter = positions::sample_player::parameter;
// The alpha of 0xd9 is about 85 %, so the waveform outside the trimmed region stays faintly
// visible.
const juce::Colour trimShade{0xd90f1216};
const juce::String unavailableText{"Sample unavailable. Click to locate."};

// Looks at the first hashLength characters only; the caller has to make sure the text is that
// long.
bool isLowercaseHash (const juce::String& text) noexcept
{
    for (int i = 0; i < hashLength; ++i)
        if (!juce::String ("0123456789abcdef").containsChar (text[i]))
            return false;
    return true;
}

// Rounds to a whole unit so that lines and tabs share the same edge: 0.25 gives 26 + 99 = 125. The
// fraction is not limited here.
int trimX (float fraction) noexcept
{
    return juce::roundToInt (waveArea.getX() + waveArea.getWidth() * fraction);
}

void paintEmpty (juce::Graphics& g, const Module& module, juce::Point<float> pointer)
{
    const juce::Rectangle<float> zone (26.0f, 54.0f, 396.0f, 158.0f);
    // Left and top edges inside, right and bottom outside, as for every other part of a face.
    const bool hovered = !module.bypassed && zone.contains (pointer);
    g.setColour (withAlphaByte (colours::light, hovered ? 0x8c : 0x47));
    fillSoftRoundedRectangle (g,
                              juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                              zone.getPosition(), {zone.getWidth(), zone.getHeight()}, 7.0f, 6.0f, 5.0f);

    const auto& folder = makeFolderIconPath();
    const auto bounds = folder.getBounds();
    // The smaller ratio fits the icon into 22 by 17 without distorting it. The transform then has
    // to centre it on the origin before scaling, or the scale would also shift it away from its
    // place at 224, 113.
    const auto scale = std::min (22.0f / bounds.getWidth(), 17.0f / bounds.getHeight());
    g.setColour (withAlphaByte (colours::light, 0x94));
    g.strokePath (folder, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  juce::AffineTransform::translation (-bounds.getCentre()).scaled (scale).translated (224.0f, 113.0f));
    drawFaceText (g, "Drop an audio file or click to browse", withAlphaByte (colours::light, 0xe6),
                  juce::Justification::centred, false, 16.8f, {26.0f, 128.0f, 396.0f, 21.0f});
    drawFaceText (g, "WAV / AIFF / FLAC / OGG", colours::secondary, juce::Justification::centred, false, 12.6f,
                  {26.0f, 148.0f, 396.0f, 16.0f});
}
} // namespace

// Reduces a reference to its file name. A reference like C:\Loops\hat.wav gets forward slashes
// first, so the cut after the last slash yields hat.wav; a text without any slash is kept whole.
juce::String sampleDisplayName (const juce::String& reference)
{
    const bool library = reference.startsWith (libraryPrefix);
    auto text = library ? reference.substring (libraryPrefix.length()) : reference;
    // A path of this system keeps its backslashes: they are part of its file names.
    if (!(text.startsWith ("/") && !isWindowsAbsolutePath (text)))
        text = text.replaceCharacter ('\\', '/');
    auto name = text.fromLastOccurrenceOf ("/", false, false);
    // Only library names lose a hash, and only if something follows the hyphen: 32 hash digits and
    // "-kick.wav" become kick.wav, while a name of 33 characters or fewer stays as it is.
    if (library && name.length() > hashLength + 1 && name[hashLength] == '-' && isLowercaseHash (name))
        name = name.substring (hashLength + 1);
    return name;
}

void paintSampleOverview (juce::Graphics& g, const SampleData& sample, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto middle = area.getCentreY();
    g.setColour (withAlphaByte (colour, 0xb2));
    for (int i = 0; i < samplePeakBins; ++i)
    {
        // A peak of 1 in an area 110 high reaches 48.4 to each side of the middle. The minimum of
        // 0.5 keeps silence visible as a line one unit high.
        const auto half = std::max (sample.peaks[(size_t)i] * area.getHeight() * 0.44f, 0.5f);
        const auto x =
            (float)juce::roundToInt (area.getX() + ((float)i + 0.5f) * area.getWidth() / (float)samplePeakBins);
        g.fillRect (x, middle - half, 1.0f, 2.0f * half);
    }
}

void paintSampleTab (juce::Graphics& g, juce::Rectangle<float> tab, juce::Colour fill, bool roundRight,
                     const juce::String& letter)
{
    // The bounds are rounded outwards for the test, so a tab that is only partly inside the clip
    // region is still drawn.
    if (!g.clipRegionIntersects (tab.getSmallestIntegerContainer()))
        return;
    juce::Path shape;
    // Only one side is rounded; the square side lies against the marker line, which is on the left
    // for S and on the right for E.
    shape.addRoundedRectangle (tab.getX(), tab.getY(), tab.getWidth(), tab.getHeight(), 3.0f, 3.0f, !roundRight,
                               roundRight, !roundRight, roundRight);
    g.setColour (fill);
    g.fillPath (shape);
    drawFaceText (g, letter, colours::darkText, juce::Justification::centred, true, 12.6f, tab);
}

juce::Rectangle<float> samplePlayerWaveArea() noexcept
{
    return waveArea;
}

juce::Rectangle<float> samplePlayerStartTab (float start) noexcept
{
    const auto xs = (float)trimX (start);
    // The tab extends right from its line, and is held inside the waveform: at start 1 the line is
    // at 422 but the tab stays at 410.
    return {xs < waveArea.getX() ? waveArea.getX() : std::min (xs, lastTabX), waveArea.getY(), tabWidth, tabHeight};
}

juce::Rectangle<float> samplePlayerEndTab (float start, float end) noexcept
{
    const auto xs = (float)trimX (start), xe = (float)trimX (std::max (end, start));
    const auto x = xe - tabWidth < waveArea.getX() ? waveArea.getX() : std::min (xe - tabWidth, lastTabX);
    // The tab extends left from its line and drops to the lower row when the lines are close:
    // start 0.5 and end 0.55 lie at 224 and 244, a gap of 20, so E moves to y 181. An end before
    // the start counts as equal to it.
    return {x, std::abs (xe - xs) < tabsMinimumGap ? lowerTabY : waveArea.getY(), tabWidth, tabHeight};
}

juce::String samplePlayerReadout (const SampleData& sample, float start, float end)
{
    // A sample rate of zero gives zero seconds instead of a division by zero. With 96000 samples
    // at 48000, the total is 2 seconds, and a trim from 0.25 to 0.75 selects 1.
    const auto seconds = sample.sampleRate > 0.0 ? (double)sample.audio.getNumSamples() / sample.sampleRate : 0.0;
    const auto selected = ((double)std::max (end, start) - (double)start) * seconds;
    return formatCompactNumber (selected) + " s selected / " + formatCompactNumber (seconds) + " s  /  " +
           (sample.audio.getNumChannels() == 1 ? "MONO" : "STEREO");
}

// Without sample and path the drop zone is all that is drawn; a path without a sample gets its
// name and the notice. With a sample, the layers go from back to front: waveform, shade, playhead,
// markers, tabs.
void paintSamplePlayerDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& live,
                               juce::Point<float> pointer)
{
    const auto* sample = module.sampleData.get();
    if (sample == nullptr && module.samplePath.isEmpty())
        return paintEmpty (g, module, pointer);

    const auto colour = accentOf (kinds::samplePlayer);
    if (module.samplePath.isNotEmpty())
    {
        const auto bounds = displayBoundsForKind (kinds::samplePlayer, 2, 4);
        drawFaceText (g, sampleDisplayName (module.samplePath), colour, juce::Justification::centredLeft, true, 16.8f,
                      {bounds.getX() + 14.0f, bounds.getY() + 6.0f,
                       std::max (std::max (bounds.getWidth() - 22.0f, 0.0f) - 104.0f, 0.0f), 27.0f});
    }
    if (sample == nullptr)
        return drawFaceText (g, unavailableText, colours::secondary, juce::Justification::centred, false, 14.0f,
                             waveArea);

    g.setColour (withAlphaByte (colour, 0x26));
    g.fillRect (waveArea.getX(), waveCentre, waveArea.getWidth(), 1.0f);
    paintSampleOverview (g, *sample, waveArea, colour);

    const auto start = module.parameters[parameter::start];
    const auto end = std::max (module.parameters[parameter::end], start);
    const auto xs = (float)trimX (start), xe = (float)trimX (end);
    g.setColour (trimShade);
    // Shades what lies before the start; the next rectangle does the same after the end. Both
    // widths are held at zero or more.
    g.fillRect (std::min (xs, waveArea.getX()), waveArea.getY(), std::max (xs - waveArea.getX(), 0.0f),
                waveArea.getHeight());
    g.fillRect (xe, waveArea.getY(), std::max (waveArea.getRight() - xe, 0.0f), waveArea.getHeight());

    if (live::isModules (live))
    {
        // The phase is a fraction of the whole sample, not of the trimmed region, so it uses the
        // same mapping as the markers. The line stays in place but dimmer when the stage is not 1.
        g.setColour (withAlphaByte (colours::light, live::stage (live) == 1 ? 0xf2 : 0x59));
        g.fillRect ((float)trimX (live::phase (live)), waveArea.getY(), 1.0f, waveArea.getHeight());
    }
    g.setColour (colour);
    g.fillRect (xs, waveArea.getY(), 1.0f, waveArea.getHeight());
    g.fillRect (xe, waveArea.getY(), 1.0f, waveArea.getHeight());
    paintSampleTab (g, samplePlayerStartTab (start), colour, true, "S");
    paintSampleTab (g, samplePlayerEndTab (start, end), colour, false, "E");

    drawFaceText (g, samplePlayerReadout (*sample, start, end), colours::secondary, juce::Justification::centred, false,
                  11.9f, {26.0f, 199.0f, 396.0f, 12.0f});
}

namespace
{
void paintSamplePlayerContent (const FramedDisplay& d)
{
    paintSamplePlayerDisplay (d.g(), d.module(), d.record(), d.paint.pointer);
}
} // namespace

void paintSamplePlayerKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintSamplePlayerContent);
}
void samplePlayerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The transport strip follows the play position with the display.
    areas.add (change.area);
    areas.add (samplePlayButtonBounds());
}
} // namespace tessivane
