/*
 * Paints a wavetable as a box in perspective with the live wave inside, and a small glyph of three
 * waves. The box and its sample frames are slow to draw and do not depend on the position, so
 * renderStaticPicture puts them in an image that the caller's cache keeps. The live wave, its fill
 * and its marker are drawn afresh on every visible paint over that image. Still frames and live
 * wave both come from buildWavetableFramePath with the same gain, which keeps them in register. A
 * table with less than two frames of samples skips the image and gets a flat view.
 */
#include "ui/facekit/WavetablePreview.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessivane::ui
{
namespace
{
const juce::Colour frameBase{0xffa2aab3};
const juce::Colour liveHighlight{0xffece8df};

// The box's two faces, as fractions of the rectangle, corner by corner.
constexpr float boxX[] = {0.14816f, 0.97184f, 0.84184f, 0.01816f};
// Corners go round the face: back left, back right, front right, front left. From front to back a
// point moves by (0.13, -0.4), and the top face lies 0.428 above the floor.
constexpr float floorY[] = {0.45134f, 0.55166f, 0.95166f, 0.85134f};
constexpr float topY[] = {0.02334f, 0.12366f, 0.52366f, 0.42334f};

juce::Path quadrilateral (const float* ys, float w, float h)
{
    juce::Path path;
    path.startNewSubPath (boxX[0] * w, ys[0] * h);
    for (int corner = 1; corner < 4; ++corner)
        path.lineTo (boxX[corner] * w, ys[corner] * h);
    path.closeSubPath();
    return path;
}

float clampedPosition (float position)
{
    // NaN must be caught before the clamp, which would pass it on.
    return std::isfinite (position) ? std::clamp (position, 0.0f, 1.0f) : 0.0f;
}

// The box, its guide lines and up to eleven frames, drawn once per cache entry.
void renderStaticPicture (juce::Graphics& g, const Wavetable& table, juce::Colour accent, float w, float h, float gain)
{
    const auto floor = quadrilateral (floorY, w, h);
    g.setGradientFill (juce::ColourGradient (accent.withAlpha ((juce::uint8)0x06), w, 0.0f,
                                             accent.withAlpha ((juce::uint8)0x18), 0.0f, h, false));
    g.fillPath (floor);
    g.setColour (accent.withAlpha ((juce::uint8)0x38));
    g.strokePath (floor, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (accent.withAlpha ((juce::uint8)0x1f));
    const juce::PathStrokeType guide (0.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    juce::Path guides;
    // Three lines across the floor, each shifted by the same (0.13, -0.4) as its side edges, so
    // they run parallel to them.
    const float depth[][4] = {
        {0.235f, 0.87775f, 0.365f, 0.47775f}, {0.43f, 0.9015f, 0.56f, 0.5015f}, {0.625f, 0.92525f, 0.755f, 0.52525f}};
    for (const auto& line : depth)
    {
        guides.startNewSubPath (line[0] * w, line[1] * h);
        guides.lineTo (line[2] * w, line[3] * h);
    }
    for (int corner = 0; corner < 4; ++corner)
    {
        guides.startNewSubPath (boxX[corner] * w, floorY[corner] * h);
        guides.lineTo (boxX[corner] * w, topY[corner] * h);
    }
    g.strokePath (guides, guide);
    g.strokePath (quadrilateral (topY, w, h), guide);

    const auto base = frameBase.interpolatedWith (accent, 0.68f);
    // The frame division below needs at least two frames, since `last` would otherwise be 0. The
    // caller draws this picture only when the samples fill two frames.
    const auto last = table.frameCount() - 1;
    const juce::PathStrokeType frameStroke (1.05f, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
    juce::Path frame;
    for (const auto index : previewFrameIndices (table.frameCount()))
    {
        // Position of the frame in the table: index 5 of 11 frames gives 5 / 10 = 0.5. The path is
        // built at origin 0 because the image has its own coordinates.
        const auto t = (float)index / (float)last;
        buildWavetableFramePath (frame, table, {}, {w, h}, t, gain);
        g.setColour (base.withAlpha ((juce::uint8)previewFrameAlpha (t)));
        g.strokePath (frame, frameStroke);
    }
}
} // namespace

void buildWavetableFramePath (juce::Path& path, const Wavetable& table, juce::Point<float> origin,
                              juce::Point<float> size, float position, float gain)
{
    // Clearing first lets callers pass the same path again and again, as the frame loop and the
    // cache's wavePath do.
    path.clear();
    path.preallocateSpace (512);
    const auto points = previewFramePoints (table, {origin.x, origin.y}, {size.x, size.y}, position, gain);
    // Relies on previewFramePoints giving at least one point.
    path.startNewSubPath (points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo (points[i].x, points[i].y);
}

void drawWavetablePreview (WavetablePreviewCache& cache, juce::Graphics& g, const WavetablePtr& table,
                           juce::Colour accent, juce::Rectangle<float> r, float position)
{
    // The null test also matters for the cache search: an expired entry locks to null and would
    // otherwise match a null table.
    if (table == nullptr || r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;
    const auto pixels = r.getSmallestIntegerContainer();
    // Leaves before any image is made when the preview lies outside the clip.
    if (!g.getClipBounds().intersects (pixels))
        return;
    const juce::Graphics::ScopedSaveState state (g);
    // Keeps wide strokes and marker dots from spilling over the neighbours.
    g.reduceClipRegion (pixels);

    const auto p = clampedPosition (position);
    const auto perspective = table->samples.size() >= 2 * (size_t)Wavetable::frameLength;
    auto gain = 1.0f;

    if (perspective)
    {
        // The image is made for one pixel scale, so painting at another scale needs an entry of
        // its own.
        const auto key = previewScaleKey (g.getInternalContext().getPhysicalPixelScaleFactor());
        // Starts at 0, 0 whatever r's position, so a preview that moves without changing size
        // still finds its picture.
        const juce::Rectangle<float> area (0.0f, 0.0f, r.getWidth(), r.getHeight());
        auto& items = cache.pictures.items();
        WavetablePreviewCache::Entry* entry = nullptr;
        auto lentGain = 0.0f;
        for (auto item = items.begin(); item != items.end(); ++item)
        {
            auto& candidate = item->picture;
            // Entries hold the table weakly; the lock gives null once the table is gone.
            if (candidate.table.lock() != table)
                continue;
            if (candidate.scaleKey == key && candidate.area == area && candidate.colour == accent)
            {
                cache.pictures.moveToFront (item);
                // The pointer is taken after the move, when the entry is at the front.
                entry = &items.front().picture;
                break;
            }
            // Same table but another size, scale or colour: the picture is of no use, yet its gain
            // is, which saves a call to previewGain. Zero stands for no gain found.
            lentGain = candidate.gain;
        }

        if (entry == nullptr)
        {
            const auto region = previewImageRegion (r.getWidth(), r.getHeight(), key);
            WavetablePreviewCache::Entry fresh;
            fresh.table = table;
            fresh.image =
                juce::Image (juce::Image::ARGB, std::max (1, region.width()), std::max (1, region.height()), true);
            fresh.area = area;
            fresh.colour = accent;
            // Turns the region's pixel offset back into box units. With x0 = -2 and pixelScale 2
            // the origin is -1; the box's left edge is drawn at pixel 2, and painting maps that to
            // 2 / 2 - 1 = 0 from r's left edge.
            fresh.origin = {(float)region.x0 / region.pixelScale, (float)region.y0 / region.pixelScale};
            fresh.scaleKey = key;
            fresh.pixelScale = region.pixelScale;
            fresh.gain = lentGain != 0.0f ? lentGain : previewGain (*table);
            {
                // The inner scope ends this context before the image is moved into the cache.
                juce::Graphics imageGraphics (fresh.image);
                imageGraphics.addTransform (
                    juce::AffineTransform::scale (region.pixelScale).translated ((float)-region.x0, (float)-region.y0));
                renderStaticPicture (imageGraphics, *table, accent, r.getWidth(), r.getHeight(), fresh.gain);
            }
            entry = &cache.pictures.addFront (std::move (fresh), region.pixels());
        }

        gain = entry->gain;
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        g.drawImageTransformed (entry->image, juce::AffineTransform::scale (1.0f / entry->pixelScale)
                                                  .translated (r.getX() + entry->origin.x, r.getY() + entry->origin.y));
    }

    const auto at = [&r] (float fx, float fy)
    { return juce::Point<float> (r.getX() + r.getWidth() * fx, r.getY() + r.getHeight() * fy); };
    // In the box the marker runs at half height and slides back along the depth direction as p
    // grows: at p = 0.5 it starts at (0.105, 0.44) and ends at (0.885, 0.535). The flat view has
    // it fixed at mid height.
    const auto markerStart = perspective ? at (0.04f + 0.13f * p, 0.64f - 0.4f * p) : at (0.035f, 0.5f);
    const auto markerEnd = perspective ? at (0.82f + 0.13f * p, 0.735f - 0.4f * p) : at (0.965f, 0.5f);

    buildWavetableFramePath (cache.wavePath, *table, r.getPosition(), {r.getWidth(), r.getHeight()}, p, gain);
    // A copy, because the open wave is stroked again below. Closing it by way of the marker's
    // right end and then its left end fills the area between wave and marker.
    cache.fillPath = cache.wavePath;
    cache.fillPath.lineTo (markerEnd);
    cache.fillPath.lineTo (markerStart);
    cache.fillPath.closeSubPath();
    g.setColour (accent.withAlpha ((juce::uint8)0x21));
    g.fillPath (cache.fillPath);

    const auto marker = accent.withAlpha ((juce::uint8)0x66);
    g.setColour (marker);
    g.drawLine ({markerStart, markerEnd}, 1.0f);
    if (perspective)
        for (const auto end : {markerStart, markerEnd})
            g.fillEllipse (end.x - 1.75f, end.y - 1.75f, 3.5f, 3.5f);

    const auto round = [] (float width)
    { return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded); };
    // A wide faint stroke goes first as a glow; the narrow bright one must follow to stay on top.
    g.setColour (accent.withAlpha ((juce::uint8)0x2b));
    g.strokePath (cache.wavePath, round (4.0f));
    g.setColour (accent.interpolatedWith (liveHighlight, 0.38f));
    g.strokePath (cache.wavePath, round (1.65f));
}

void drawWavetableGlyph (juce::Graphics& g, juce::Colour colour, juce::Rectangle<float> r)
{
    // Three outlines on a 24-unit grid, stroked once per process.
    static const std::array<juce::Path, 3> outlines = []
    {
        const juce::PathStrokeType stroke (1.45f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        std::array<juce::Path, 3> waves;
        juce::Path smooth;
        smooth.startNewSubPath (3.0f, 5.3f);
        smooth.cubicTo (6.0f, 1.4f, 9.0f, 1.4f, 12.0f, 5.3f);
        smooth.cubicTo (15.0f, 9.2f, 18.0f, 9.2f, 21.0f, 5.3f);
        juce::Path triangle;
        triangle.startNewSubPath (3.0f, 12.1f);
        triangle.lineTo (7.5f, 8.8f);
        triangle.lineTo (16.5f, 15.4f);
        triangle.lineTo (21.0f, 12.1f);
        juce::Path square;
        const float squarePoints[][2] = {{3, 21},  {6, 21},  {6, 17.4f},  {12, 17.4f},
                                         {12, 21}, {18, 21}, {18, 17.4f}, {21, 17.4f}};
        square.startNewSubPath (squarePoints[0][0], squarePoints[0][1]);
        for (size_t i = 1; i < std::size (squarePoints); ++i)
            square.lineTo (squarePoints[i][0], squarePoints[i][1]);
        // Stores the stroke as a fillable outline, so later calls only fill it and the line width
        // scales with the glyph: a 30-unit square gives 1.45 * 30 / 24 = 1.81.
        stroke.createStrokedPath (waves[0], smooth);
        stroke.createStrokedPath (waves[1], triangle);
        stroke.createStrokedPath (waves[2], square);
        return waves;
    }();

    const juce::Graphics::ScopedSaveState state (g);
    const auto side = std::min (r.getWidth(), r.getHeight());
    // Fits the grid to the shorter side and centres it along the longer one: a 40 x 30 rectangle
    // gets scale 1.25 and is moved 5 units to the right.
    g.addTransform (
        juce::AffineTransform::scale (side / 24.0f)
            .translated ((r.getWidth() - side) / 2.0f + r.getX(), (r.getHeight() - side) / 2.0f + r.getY()));
    const auto alpha = (float)colour.getAlpha();
    const float factors[] = {0.52f, 0.75f, 1.0f};
    for (size_t wave = 0; wave < outlines.size(); ++wave)
    {
        // Scales the colour's own alpha, so the waves grow stronger downwards: an opaque colour
        // gives 133, 191 and 255.
        g.setColour (colour.withAlpha ((juce::uint8)std::min (255.0f, std::round (factors[wave] * alpha))));
        g.fillPath (outlines[wave]);
    }
}
} // namespace tessivane::ui
