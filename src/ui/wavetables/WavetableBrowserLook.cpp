/*
 * Supplies the accent, alpha scaling and fonts that the browser's painting shares, and draws its
 * buttons, position slider and search hint with them. Both drawing overrides ask for the accent
 * again at each paint and show a disabled control by scaling its alpha down, not by a separate
 * colour. The search field lets its base class paint first and then adds the hint on top.
 */
#include "ui/wavetables/WavetableBrowserLook.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "ui/velmor/Typefaces.h"

#include <algorithm>
#include <cmath>

namespace tessivane::ui
{
juce::Colour wavetableBrowserAccent()
{
    return juce::Colour (findModuleDefinition (kinds::wavetableOscillator, 0, false).colour);
}

juce::Colour withScaledAlpha (juce::Colour colour, float factor)
{
    // Alpha 200 at factor 0.55 gives 110, and 255 at 0.38 gives 96.9, which rounds to 97. The cap
    // keeps a factor above 1 within the 8-bit range.
    const auto alpha = std::min (255.0f, std::round ((float)colour.getAlpha() * factor));
    return colour.withAlpha ((juce::uint8)alpha);
}

juce::Font wavetableBrowserFont (bool bold, float height)
{
    return juce::Font (bold ? velmor::boldTypeface() : velmor::regularTypeface()).withHeight (height);
}

void WavetableBrowserLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                        const juce::Colour& background, bool highlighted, bool down)
{
    const auto accent = wavetableBrowserAccent();
    // The press is tested first, so a button held down under the pointer takes the stronger tint.
    const auto mix = down ? 0.22f : (highlighted ? 0.13f : 0.0f);
    const auto fill = withScaledAlpha (background.interpolatedWith (accent, mix), button.isEnabled() ? 1.0f : 0.38f);
    // The half-pixel inset keeps the whole 1-pixel outline inside the button: at width 80 it runs
    // from 0.5 to 79.5 and its stroke covers 0 to 80.
    const juce::Rectangle<float> shape (0.5f, 0.5f, std::max (0.0f, (float)button.getWidth() - 1.0f),
                                        std::max (0.0f, (float)button.getHeight() - 1.0f));
    g.setColour (fill);
    g.fillRoundedRectangle (shape, 6.0f);
    const auto accentOutline = button.getToggleState() || button.hasKeyboardFocus (false);
    g.setColour (accentOutline ? accent.withAlpha ((juce::uint8)0xa6) : wavetableBrowserColours::outline);
    g.drawRoundedRectangle (shape, 6.0f, 1.0f);
}

juce::Font WavetableBrowserLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return wavetableBrowserFont (true, 14.0f);
}

void WavetableBrowserLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                    float sliderPosition, float, float, juce::Slider::SliderStyle,
                                                    juce::Slider& slider)
{
    // Centres the 4-pixel track in the height: with y 0 and height 24 it starts at 10, and the
    // thumb's centre lies at 12.
    const auto top = (float)y + (float)(height - 4) * 0.5f;
    const auto thumb = withScaledAlpha (wavetableBrowserAccent(), slider.isEnabled() ? 1.0f : 0.28f);

    g.setColour (wavetableBrowserColours::outline);
    g.fillRoundedRectangle ({(float)x, top, (float)width, 4.0f}, 2.0f);

    g.setColour (withScaledAlpha (thumb, 0.55f));
    // A thumb position left of x gives a filled part of zero width, not a negative one.
    g.fillRoundedRectangle (
        {std::min (sliderPosition, (float)x), top, std::max (sliderPosition - (float)x, 0.0f), 4.0f}, 2.0f);

    g.setColour (thumb);
    g.fillEllipse (sliderPosition - 5.0f, top + 2.0f - 5.0f, 10.0f, 10.0f);
    if (slider.hasKeyboardFocus (false))
        g.drawEllipse (sliderPosition - 8.0f, top + 2.0f - 8.0f, 16.0f, 16.0f, 1.0f);
}
} // namespace tessivane::ui

namespace tessivane::ui
{
void SearchEditor::paint (juce::Graphics& g)
{
    velmor::PresetBrowserMetadataEditor::paint (g);
    if (!isEmpty())
        return;
    g.setColour (wavetableBrowserColours::secondaryText);
    g.setFont (getFont());
    g.drawText ("Search", juce::Rectangle<int> (10, 0, std::max (0, getWidth() - 20), getHeight()),
                juce::Justification::centredLeft, true);
}
} // namespace tessivane::ui
