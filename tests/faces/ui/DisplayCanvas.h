#pragma once

// Paints one module's display through the program's painter table into an image, the way the panel
// painter does, so tests can probe its pixels.

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include "catalogue/DefinitionLookup.h"
#include "model/Module.h"
#include "ui/faces/FaceRows.h"

#include <juce_graphics/juce_graphics.h>

namespace tessivane::test
{
struct DisplayCanvas
{
    explicit DisplayCanvas (Kind kind, int width = 640, int height = 560)
        : image (juce::Image::ARGB, width, height, true)
    {
        module.id = 7;
        module.kind = kind;
        module.instanceToken = 99;
        const auto& definition = findModuleDefinition (kind, 0, false);
        for (size_t i = 0; i < definition.parameters.size(); ++i)
            module.parameters[i] = definition.parameters[i].defaultValue;
        record = emptyLiveModuleData();
    }

    // Makes the record the module's own, as the engine publishes it.
    void goLive()
    {
        record.moduleId = module.id;
        record.instanceToken = (std::int64_t)module.instanceToken;
        fresh = true;
    }

    void paint (juce::Rectangle<float> area)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        auto* state = states.stateFor (displayPainters(), module);
        paintModuleDisplay (displayPainters(),
                            {g, module, area, pointer, record, fresh, connected, sampleRate, state, canvas});
    }

    juce::Colour at (float x, float y) const { return image.getPixelAt ((int)x, (int)y); }

    // Pixels of a rectangle that are close to a colour.
    int count (juce::Rectangle<int> area, juce::Colour colour, int tolerance = 12) const
    {
        int found = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (near (image.getPixelAt (x, y), colour, tolerance))
                    ++found;
        return found;
    }

    // Pixels of a rectangle that differ from another picture of the same size.
    int differences (const juce::Image& other, juce::Rectangle<int> area) const
    {
        int found = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                found += image.getPixelAt (x, y) != other.getPixelAt (x, y) ? 1 : 0;
        return found;
    }

    static bool near (juce::Colour a, juce::Colour b, int tolerance = 12)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
               std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
    }

    juce::Image image;
    Module module;
    LiveModuleData record;
    bool fresh = false;
    std::uint64_t connected = 0;
    double sampleRate = 48000.0;
    juce::Point<float> pointer{-1.0f, -1.0f};
    DisplayCanvasFacts canvas;
    DisplayStates states;
};

inline juce::Colour accentOf (Kind kind)
{
    return juce::Colour (findModuleDefinition (kind, 0, false).colour);
}
} // namespace tessivane::test
