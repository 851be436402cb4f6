#pragma once

#include "wavetables/Wavetable.h"
#include "wavetables/library/WavetablePreviewPlan.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace tessivane::ui
{
// The rendered static pictures (box and frames) of the previews one component draws, most recently
// used first, within the pixel budget of the preview plan. Only the live frame is drawn afresh on
// each repaint. Message thread only; each drawing component owns one.
class WavetablePreviewCache
{
public:
    struct Entry
    {
        std::weak_ptr<const Wavetable> table; // never keeps a table alive
        juce::Image image;
        juce::Rectangle<float> area; // (0, 0, width, height) of the rectangle rendered
        juce::Colour colour;
        juce::Point<float> origin; // the image's top-left, in rectangle units from the rectangle's corner
        float scaleKey = 1.0f;
        float pixelScale = 1.0f;
        float gain = 1.0f;
    };

    std::size_t entryCount() const noexcept { return pictures.items().size(); }
    std::uint64_t totalPixels() const noexcept { return pictures.totalPixels(); }
    // The most recently used entry, or null when the cache is empty.
    const Entry* front() const noexcept
    {
        return pictures.items().empty() ? nullptr : &pictures.items().front().picture;
    }

private:
    friend void drawWavetablePreview (WavetablePreviewCache&, juce::Graphics&, const WavetablePtr&, juce::Colour,
                                      juce::Rectangle<float>, float);

    PreviewPictureList<Entry> pictures;
    juce::Path wavePath; // scratch paths reused by every call
    juce::Path fillPath;
};

// Draws a table as a slanted landscape of up to eleven frames with the frame at `position` (0 first
// frame, 1 last) live in front; a single-frame table is drawn flat. `table` must not be empty.
void drawWavetablePreview (WavetablePreviewCache& cache, juce::Graphics& g, const WavetablePtr& table,
                           juce::Colour accent, juce::Rectangle<float> area, float position);

// Replaces the path with the open line of the frame at a table position inside (origin, size).
void buildWavetableFramePath (juce::Path& path, const Wavetable& table, juce::Point<float> origin,
                              juce::Point<float> size, float position, float gain);

// The small wavetable icon: three stacked waves on a 24-unit square centred in the rectangle.
void drawWavetableGlyph (juce::Graphics& g, juce::Colour colour, juce::Rectangle<float> area);
} // namespace tessivane::ui
