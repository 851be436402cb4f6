#pragma once

#include "support/PatchCanvasProbe.h"
#include "ui/canvas/PatchCanvas.h"

#include <cstdlib>

// The canvas painted from scratch, and where two such pictures differ outside the areas a tick asked to
// repaint: what a playing canvas shows must change only where it repaints.
namespace tessivane::test
{
// The canvas painted from scratch: no image a previous frame left.
inline juce::Image freshPicture (PatchCanvas& canvas)
{
    PatchCanvasProbe (canvas).forgetPanelImages();
    canvas.repaint();
    juce::Image picture (juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true);
    juce::Graphics g (picture);
    canvas.paint (g);
    return picture;
}

// Pixels that differ by more than one step of a channel (a gradient's rounding) and lie outside every
// area grown by one pixel (anti-aliased edges): their count and their bounds.
struct ChangedOutside
{
    int count = 0;
    juce::Rectangle<int> bounds;
};

inline ChangedOutside changedOutside (const juce::Image& before, const juce::Image& after,
                                      const juce::RectangleList<int>& areas)
{
    juce::RectangleList<int> grown;
    for (const auto& area : areas)
        grown.add (area.expanded (1));
    const auto apart = [] (juce::uint8 p, juce::uint8 q) { return std::abs ((int)p - (int)q) > 1; };
    ChangedOutside outside;
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
        {
            const auto p = before.getPixelAt (x, y), q = after.getPixelAt (x, y);
            if (!(apart (p.getRed(), q.getRed()) || apart (p.getGreen(), q.getGreen()) ||
                  apart (p.getBlue(), q.getBlue()) || apart (p.getAlpha(), q.getAlpha())))
                continue;
            if (grown.containsPoint ({x, y}))
                continue;
            ++outside.count;
            outside.bounds =
                outside.bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : outside.bounds.getUnion ({x, y, 1, 1});
        }
    return outside;
}
} // namespace tessivane::test
