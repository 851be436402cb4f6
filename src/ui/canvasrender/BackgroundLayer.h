#pragma once

#include "ui/canvasrender/CanvasPaintState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <vector>

// The bottom layer of the canvas: the dark fill, the dot grid that follows the view, and the frames of
// module groups. While nothing it shows changes it is drawn from an image; the image is made one
// frame after the view, the groups or the selection settle, so a layer that changes every frame
// (panning, dragging a group) never pays for one.
namespace tessivane
{
struct BackgroundCache
{
    juce::Image image; // RGB; null when not cached
    juce::Point<float> viewOffset;
    float zoom = 0.0f;
    juce::Rectangle<int> area;
    float scale = 0.0f;
    std::vector<ModuleGroup> groups;
    std::set<int> selection;

    void reset();
};

// Equal length and, pair by pair, equal bounds, colour index, title and member list (ids not compared).
bool sameGroups (const std::vector<ModuleGroup>& a, const std::vector<ModuleGroup>& b);

// Fill, dots and group frames, drawn directly; `g` maps component coordinates.
void paintBackground (juce::Graphics& g, const CanvasPaintState& state);

// One group frame in canvas coordinates: shadow, tinted body, outline, resize grip and title.
void paintGroupFrame (juce::Graphics& g, const ModuleGroup& group, bool selected, juce::LookAndFeel& lookAndFeel);

// The group frame's body and outline colours.
juce::Colour groupFrameBodyColour (int colourIndex);
juce::Colour groupFrameOutlineColour (int colourIndex, bool selected);

// The background step of the paint pass: from the cache's image when its key is unchanged, else
// directly (taking the new key).
void paintBackgroundLayer (juce::Graphics& g, BackgroundCache& cache, const CanvasPaintState& state);
} // namespace tessivane
