#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tessivane::ui
{
// A row-wrapped palette of colour swatches shown inside a popup menu: four swatches a row, the
// selected one ringed and ticked. A click hands the swatch's index to the callback and closes every
// open menu.
class ColourPalette : public juce::PopupMenu::CustomComponent
{
public:
    class Swatch : public juce::Button
    {
    public:
        Swatch (const juce::String& name, juce::Colour colour);
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        const juce::Colour colour;
    };

    ColourPalette (const std::vector<std::pair<juce::String, juce::Colour>>& colours, int selectedIndex,
                   std::function<void (int)> onChoose);
    ~ColourPalette() override;

    void resized() override;
    void getIdealSize (int& idealWidth, int& idealHeight) override;

    std::vector<std::unique_ptr<Swatch>> swatches;

private:
    std::function<void (int)> onChoose;
};
} // namespace tessivane::ui
