/*
 * Shows colours as buttons inside a popup menu item and reports the clicked one by its index. The
 * constructor builds the swatches in the order of the list, and that order gives both the index
 * and the place in the grid. The sizing and layout methods share the row constants, so the two
 * have to change together.
 */
#include "ui/canvas/ColourPalette.h"

namespace tessivane::ui
{
namespace
{
constexpr int swatchesPerRow = 4;
constexpr int rowHeight = 48;
} // namespace

ColourPalette::Swatch::Swatch (const juce::String& name, juce::Colour swatchColour)
    : juce::Button (name)
    , colour (swatchColour)
{
}

void ColourPalette::Swatch::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = (float)getWidth();
    const auto h = (float)getHeight();
    const float brightness = down ? 0.8f : highlighted ? 1.15f : 1.0f;
    // Only brightness is scaled, capped at 1: under the mouse 0.5 becomes 0.575, while 0.95 would
    // reach 1.09 and is held at 1.
    const auto fill =
        juce::Colour::fromHSV (colour.getHue(), colour.getSaturation(),
                               juce::jmin (1.0f, colour.getBrightness() * brightness), colour.getFloatAlpha());
    const juce::Rectangle<float> area (4.0f, 4.0f, juce::jmax (0.0f, w - 8.0f), juce::jmax (0.0f, h - 8.0f));
    g.setColour (fill);
    g.fillRoundedRectangle (area, 6.0f);

    if (highlighted || hasKeyboardFocus (true) || getToggleState())
    {
        g.setColour (juce::Colour (0xe6ffffffu));
        g.drawRoundedRectangle ({2.5f, 2.5f, juce::jmax (0.0f, w - 5.0f), juce::jmax (0.0f, h - 5.0f)}, 7.0f, 1.5f);
    }
    if (getToggleState())
    {
        const auto c = area.getCentre();
        juce::Path tick;
        tick.startNewSubPath (c.x - 5.0f, c.y);
        tick.lineTo (c.x - 1.0f, c.y + 4.0f);
        tick.lineTo (c.x + 6.0f, c.y - 4.0f);
        g.setColour (juce::Colour (0xff15191fu));
        g.strokePath (tick, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

// The false tells the menu not to trigger this item on a click by itself, so the swatches' onClick
// has to close it. An index outside the list, such as -1, leaves every swatch unticked.
ColourPalette::ColourPalette (const std::vector<std::pair<juce::String, juce::Colour>>& colours, int selectedIndex,
                              std::function<void (int)> callback)
    : juce::PopupMenu::CustomComponent (false)
    , onChoose (std::move (callback))
{
    setName ("Colors");
    for (size_t i = 0; i < colours.size(); ++i)
    {
        auto swatch = std::make_unique<Swatch> (colours[i].first, colours[i].second);
        swatch->setTooltip (colours[i].first);
        swatch->setToggleState ((int)i == selectedIndex, juce::dontSendNotification);
        swatch->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        // The index is captured by value, since the loop variable moves on before a click comes.
        swatch->onClick = [this, index = (int)i]
        {
            if (onChoose)
                onChoose (index);
            juce::PopupMenu::dismissAllActiveMenus();
        };
        addAndMakeVisible (*swatch);
        swatches.push_back (std::move (swatch));
    }
}

ColourPalette::~ColourPalette() = default;

void ColourPalette::getIdealSize (int& idealWidth, int& idealHeight)
{
    // Rounds up to whole rows: 9 swatches give (9 + 3) / 4 = 3 rows and a height of 148, none give
    // 0 rows.
    const int rows = ((int)swatches.size() + swatchesPerRow - 1) / swatchesPerRow;
    idealWidth = 208;
    idealHeight = rowHeight * rows + 4;
}

void ColourPalette::resized()
{
    // At the ideal width of 208 a cell is (208 - 16) / 4 = 48 wide, so swatch 5 sits in column 1,
    // row 1, at x 56, y 50.
    const int cell = (getWidth() - 16) / swatchesPerRow;
    for (size_t i = 0; i < swatches.size(); ++i)
    {
        const int column = (int)i % swatchesPerRow;
        const int row = (int)i / swatchesPerRow;
        swatches[i]->setBounds (8 + column * cell, 2 + row * rowHeight, cell, 44);
    }
}
} // namespace tessivane::ui
