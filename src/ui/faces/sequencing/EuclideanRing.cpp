// The Euclidean Sequencer's ring. The playhead turns at every frame and the playing step lights, while
// the plate, the step dots, their tags and notes stay as long as the length, hits, rotation, notes and
// colour do. Inside a panel image (where the pixel grid is known) the ring keeps what stays as two
// images on that grid: the layer under the playhead (the plate, its circles, the tags' fills) and the
// layer over it (the dots and the notes); a frame draws the first, the playhead and the playing step's
// marks, then the second. Elsewhere, and where steps would overlap (more than 32), it paints directly.

#include "ui/faces/sequencing/EuclideanRing.h"

#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/ControlText.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "model/SocketLookup.h"
#include "ui/displays/FaceExtras.h"
#include "ui/displays/PanelPixels.h"
#include "ui/faces/CanvasDrawnFaces.h"
#include "ui/faces/FaceExtrasDrawing.h"
#include "ui/velmor/Palette.h"

#include <array>
#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
const juce::Colour& lightText = ui::colours::text;
const juce::Colour& mutedText = ui::colours::textSecondary;
constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr int mostLayeredSteps = 32; // up to here no two steps' marks, dots or tags touch
constexpr int mostLayerPixels = 1024 * 1024;

int rounded (float value)
{
    return std::isfinite (value) ? juce::roundToInt (juce::jlimit (-100000.0f, 100000.0f, value)) : 0;
}

// The ring's notes follow its first eight parameters, one per step of its length.
int euclideanEntryStep (const Module& module, int parameter)
{
    return parameter >= 8 && parameter - 8 < rounded (module.parameters[positions::euclidean::parameter::length])
               ? parameter - 8
               : -1;
}

// What one paint of the ring shows.
struct RingLook
{
    juce::Colour colour;
    int steps = 0, hits = 0, rotation = 0, running = -1, selected = -1;
};

RingLook ringLook (const FaceExtrasPaint& frame)
{
    const auto& module = frame.module;
    using namespace positions::euclidean::parameter;
    RingLook look;
    look.colour =
        module.bypassed ? ui::colours::textMuted : juce::Colour (findModuleDefinition (module.kind, 0, false).colour);
    look.steps = rounded (module.parameters[length]);
    look.hits = rounded (module.parameters[hits]);
    look.rotation = rounded (module.parameters[rotate]);
    if (frame.liveDataCurrent && !module.bypassed && frame.live.filled)
    {
        const auto inputs = frame.connectedInputs;
        if ((inputs & (1u << 3)) != 0 && frame.live.currentHits >= 0)
            look.hits = frame.live.currentHits;
        if ((inputs & (1u << 4)) != 0 && frame.live.currentRotation >= 0)
            look.rotation = frame.live.currentRotation;
    }
    look.running = activeStep (module, frame.live.filled && frame.live.running, frame.live.step, frame.transportRunning,
                               frame.live.flags);
    look.selected = euclideanEntryStep (module, frame.noteEntryParameter);
    return look;
}

// Where step i of n sits: its dot and its tag.
struct StepPlace
{
    Point dot;
    Rect tag;
};

StepPlace stepPlace (int i, int n)
{
    const auto tag = n >= 25 ? Point (26.0f, 16.0f) : Point (34.0f, 20.0f);
    const auto a = twoPi * (float)i / (float)n;
    return {euclideanRingCentre.getPointOnCircumference (126.0f, a),
            Rect (tag.x, tag.y).withCentre (euclideanRingCentre.getPointOnCircumference (158.0f, a))};
}

juce::uint8 tagAlpha (bool running, bool hit)
{
    return (juce::uint8) (running ? 56 : hit ? 20 : 6);
}

void paintPlate (juce::Graphics& g, juce::Colour c)
{
    const auto centre = euclideanRingCentre;
    g.setColour (juce::Colour (0xff11171b));
    const auto ring = euclideanRingArea();
    g.fillRoundedRectangle (ring, 6.0f);
    g.setColour (c.withAlpha ((juce::uint8)31));
    g.drawRoundedRectangle (ring.reduced (0.5f), 6.0f, 1.0f);
    g.setColour (c.withAlpha ((juce::uint8)43));
    g.drawEllipse (Rect (252.0f, 252.0f).withCentre (centre), 1.0f);
    g.setColour (c.withAlpha ((juce::uint8)15));
    g.drawEllipse (Rect (206.0f, 206.0f).withCentre (centre), 1.0f);
}

void paintPlayhead (juce::Graphics& g, const Module& module, juce::Colour c, int running, float phase)
{
    const auto end = euclideanPlayheadEnd (module, running, phase);
    g.setColour (c.withAlpha ((juce::uint8)31));
    g.drawLine ({euclideanRingCentre, end}, 1.0f);
    g.fillEllipse (Rect (20.0f, 20.0f).withCentre (end));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8)230));
    g.fillEllipse (Rect (4.0f, 4.0f).withCentre (end));
}

void paintRunningMark (juce::Graphics& g, juce::Colour c, Point dot)
{
    g.setColour (c.withAlpha ((juce::uint8)43));
    g.fillEllipse (Rect (23.0f, 23.0f).withCentre (dot));
    g.setColour (c.withAlpha ((juce::uint8)204));
    g.drawEllipse (Rect (17.0f, 17.0f).withCentre (dot), 1.0f);
}

void paintDot (juce::Graphics& g, juce::Colour c, Point p, bool hit, bool first)
{
    const auto dot = Rect (11.0f, 11.0f).withCentre (p);
    g.setColour (hit ? c : juce::Colour (0xff172027));
    g.fillEllipse (dot);
    g.setColour (hit ? c : c.withAlpha ((juce::uint8)102));
    g.drawEllipse (dot, 1.2f);
    if (first)
    {
        g.setColour (c.withAlpha ((juce::uint8)153));
        g.drawLine (p.x, p.y - 12.0f, p.x, p.y - 8.0f, 1.5f);
    }
}

void paintNote (juce::Graphics& g, const Module& module, int i, bool hit, Rect tag)
{
    const auto& definition = definitionOf (module);
    const auto note = 8 + i;
    if (note < (int)definition.parameters.size())
        drawExtrasText (g, definition.parameters[(size_t)note].formatValue (module.parameters[(size_t)note]),
                        hit ? lightText : mutedText.withAlpha ((juce::uint8)153), tag, 13.3f, false);
}

void paintDirectly (const FaceExtrasPaint& frame, const RingLook& look)
{
    auto& g = frame.g;
    const auto& module = frame.module;
    const auto c = look.colour;
    const auto n = look.steps;
    paintPlate (g, c);
    if (look.running >= 0)
        paintPlayhead (g, module, c, look.running, frame.live.stepOffset);
    for (int i = 0; i < std::min (n, 64); ++i)
    {
        const auto place = stepPlace (i, n);
        const auto p = place.dot;
        if (!g.clipRegionIntersects (Rect (p.x - 13.5f, p.y - 13.5f, 27.0f, 27.0f).toNearestInt()) &&
            !g.clipRegionIntersects (place.tag.expanded (1.0f).getSmallestIntegerContainer()))
            continue;
        const auto hit = isEuclideanHit (i, n, look.hits, look.rotation);
        const auto isRunning = i == look.running;
        if (isRunning)
            paintRunningMark (g, c, p);
        paintDot (g, c, p, hit, i == 0);
        g.setColour (c.withAlpha (tagAlpha (isRunning, hit)));
        g.fillRoundedRectangle (place.tag, 3.0f);
        if (i == look.selected)
        {
            g.setColour (lightText.withAlpha ((juce::uint8)230));
            g.drawRoundedRectangle (place.tag.reduced (0.5f), 3.0f, 1.0f);
        }
        paintNote (g, module, i, hit, place.tag);
    }
    if (look.selected >= 0)
        drawExtrasText (g, frame.noteKeyboardShown ? "PLAY A MIDI NOTE" : "PLAY A MIDI NOTE ON THE ON-SCREEN KEYBOARD",
                        mutedText, {142.0f, 268.0f, 220.0f, 16.0f}, 11.2f, false);
}

// What the kept layers show, and on which pixels (the panel's transform less whole pixels).
struct LayerKey
{
    int steps = 0, hits = 0, rotation = 0;
    juce::uint32 colour = 0;
    std::array<float, mostLayeredSteps> notes{};
    std::array<float, 6> toPixels{};

    bool operator== (const LayerKey&) const = default;
};

struct EuclideanRingState : DisplayState
{
    LayerKey drawn, lastAsked;
    juce::Image under, over;
    juce::Point<int> origin; // the images' top left pixel
};

// The layer under the playhead: the plate and the tags' fills; over it: the dots and the notes.
void paintUnderLayer (juce::Graphics& g, const RingLook& look)
{
    paintPlate (g, look.colour);
    for (int i = 0; i < look.steps; ++i)
    {
        g.setColour (
            look.colour.withAlpha (tagAlpha (false, isEuclideanHit (i, look.steps, look.hits, look.rotation))));
        g.fillRoundedRectangle (stepPlace (i, look.steps).tag, 3.0f);
    }
}

void paintOverLayer (juce::Graphics& g, const Module& module, const RingLook& look)
{
    for (int i = 0; i < look.steps; ++i)
    {
        const auto hit = isEuclideanHit (i, look.steps, look.hits, look.rotation);
        const auto place = stepPlace (i, look.steps);
        paintDot (g, look.colour, place.dot, hit, i == 0);
        paintNote (g, module, i, hit, place.tag);
    }
}

juce::Image renderLayer (juce::Rectangle<int> pixels, const juce::AffineTransform& toImage,
                         const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (toImage);
    paint (g);
    return image;
}

// Whether the state's layers show what is asked, drawn again if they must and may be: a ring whose
// look changes from paint to paint (hits or rotation a cable moves) is painted directly until it rests.
bool layersReady (EuclideanRingState& state, const FaceExtrasPaint& frame, const RingLook& look,
                  const juce::AffineTransform& toPixels)
{
    const auto pixels = euclideanRingArea().transformedBy (toPixels).getSmallestIntegerContainer().expanded (1);
    if ((std::int64_t)pixels.getWidth() * pixels.getHeight() > mostLayerPixels)
        return false;
    const auto toImage = toPixels.translated ((float)-pixels.getX(), (float)-pixels.getY());
    LayerKey asked{look.steps, look.hits, look.rotation, look.colour.getARGB()};
    for (int i = 0; i < look.steps; ++i)
        asked.notes[(size_t)i] = frame.module.parameters[(size_t)(8 + i)];
    asked.toPixels = {toImage.mat00, toImage.mat01, toImage.mat02, toImage.mat10, toImage.mat11, toImage.mat12};
    const auto settled = asked == state.lastAsked;
    state.lastAsked = asked;
    if (state.under.isValid() && state.drawn == asked && state.origin == pixels.getPosition())
        return true;
    if (!settled)
        return false;
    state.drawn = asked;
    state.origin = pixels.getPosition();
    state.under = renderLayer (pixels, toImage, [&look] (juce::Graphics& g) { paintUnderLayer (g, look); });
    state.over =
        renderLayer (pixels, toImage, [&look, &frame] (juce::Graphics& g) { paintOverLayer (g, frame.module, look); });
    return true;
}

// Only the part of the layer the clip reaches is drawn: the framework cuts the whole area of an image it
// draws against the clip, line by line.
void drawLayer (juce::Graphics& g, const juce::Image& layer, juce::Point<int> origin,
                const juce::AffineTransform& toPixels)
{
    const auto reach = g.getClipBounds()
                           .toFloat()
                           .transformedBy (toPixels)
                           .getSmallestIntegerContainer()
                           .expanded (1)
                           .translated (-origin.x, -origin.y)
                           .getIntersection (layer.getBounds());
    if (reach.isEmpty())
        return;
    g.drawImageTransformed (
        layer.getClippedImage (reach),
        juce::AffineTransform::translation ((float)(origin.x + reach.getX()), (float)(origin.y + reach.getY()))
            .followedBy (toPixels.inverted()));
}

// The ring from its kept layers; false when it has none to draw from.
bool paintFromLayers (const FaceExtrasPaint& frame, const RingLook& look)
{
    auto* state = dynamic_cast<EuclideanRingState*> (frame.state);
    const auto toPixels = paintedPanelPixels();
    auto& g = frame.g;
    if (state == nullptr || !toPixels || look.selected >= 0 || look.steps < 1 || look.steps > mostLayeredSteps)
        return false;
    // The grid must be the one this paint draws on.
    const auto scale = std::sqrt (std::abs (toPixels->getDeterminant()));
    if (!(scale >= 0.125f && scale <= 4.0f) ||
        std::abs (g.getInternalContext().getPhysicalPixelScaleFactor() - scale) > 0.001f * scale ||
        !layersReady (*state, frame, look, *toPixels))
        return false;
    const juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setOpacity (1.0f); // an image is drawn at the opacity of the colour set last
    drawLayer (g, state->under, state->origin, *toPixels);
    const auto c = look.colour;
    if (look.running >= 0)
    {
        paintPlayhead (g, frame.module, c, look.running, frame.live.stepOffset);
        if (look.running < look.steps)
        {
            const auto place = stepPlace (look.running, look.steps);
            paintRunningMark (g, c, place.dot);
            // The playing step's tag is lit: over the fill the layer holds, the part that makes it up.
            const auto hit = isEuclideanHit (look.running, look.steps, look.hits, look.rotation);
            const auto held = (float)tagAlpha (false, hit) / 255.0f;
            const auto lit = (float)tagAlpha (true, hit) / 255.0f;
            g.setColour (c.withAlpha (1.0f - (1.0f - lit) / (1.0f - held)));
            g.fillRoundedRectangle (place.tag, 3.0f);
        }
        g.setOpacity (1.0f);
    }
    drawLayer (g, state->over, state->origin, *toPixels);
    return true;
}
} // namespace

void paintEuclideanRing (const FaceExtrasPaint& frame)
{
    if (!frame.g.clipRegionIntersects ({11, 99, 482, 354}))
        return;
    const auto look = ringLook (frame);
    if (!paintFromLayers (frame, look))
        paintDirectly (frame, look);
}

std::unique_ptr<DisplayState> makeEuclideanRingState()
{
    return std::make_unique<EuclideanRingState>();
}

bool keepsRingLayers (const DisplayState* state) noexcept
{
    const auto* ring = dynamic_cast<const EuclideanRingState*> (state);
    return ring != nullptr && ring->under.isValid() && ring->over.isValid();
}
} // namespace tessivane
