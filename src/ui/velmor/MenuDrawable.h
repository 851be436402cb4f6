#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tessivane::ui
{
// A small line icon in a 16 x 16 box, stroked 1.4 px with curved joints and round ends. It paints in
// whatever colour the graphics context holds, so it follows the menu or button that draws it.
class MenuDrawable : public juce::DrawablePath
{
public:
    MenuDrawable() = default;
    MenuDrawable (const MenuDrawable&);

    void paint (juce::Graphics&) override;
    std::unique_ptr<juce::Drawable> createCopy() const override;

    // The stroke outline that paint fills.
    const juce::Path& getStrokeOutline() const noexcept { return strokePath; }
};

// The icon with the given id (an unknown id gives an empty icon).
std::unique_ptr<MenuDrawable> createMenuDrawable (unsigned iconId);
} // namespace tessivane::ui
