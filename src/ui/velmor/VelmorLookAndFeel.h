#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmor
{
// The framework's look and feel: dark panels with light grey rounded menus, bubbles and tooltips,
// Open Sans (compiled into the program) for button, menu, combo-box and label text, combo boxes that
// draw only their text, round tick marks, and CJK label text in a CJK system face. It is attached
// per component tree, never installed as the framework default.
class VelmorLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VelmorLookAndFeel();
    ~VelmorLookAndFeel() override = default;

    // The shared embedded faces.
    static juce::Typeface::Ptr regularTypeface();
    static juce::Typeface::Ptr boldTypeface();

    const float menuHighlightDarkening; // for the highlighted menu item
    const float menuOpacity;            // menu background and highlight; also the shortcut text's width scale
    const float menuTickOffsetY;        // added to the tick dot of ticked menu items

    int getMinimumScrollbarThumbSize (juce::ScrollBar&) override;
    // A caret that blinks only while its editor has the keyboard focus (FocusedCaret).
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted,
                               bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked, bool enabled,
                      bool highlighted, bool down) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuUpDownArrow (juce::Graphics&, int, int, bool) override {}
    int getDefaultMenuBarHeight() override { return 24; }
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;
    int getPopupMenuBorderSize() override { return 2; }

    void drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&) override {}
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    juce::Font getLabelFont (juce::Label&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPosition,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawCornerResizer (juce::Graphics&, int width, int height, bool mouseOver, bool dragging) override;
    void drawResizableFrame (juce::Graphics&, int, int, const juce::BorderSize<int>&) override {}

    // The message and question boxes where no native ones exist: the framework's box with its icon
    // drawn inside the box, in the icon column beside the text, instead of spilling past its corner.
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    // The framework makes a box with the look of the component that asks for it, but the box, a window
    // of its own with no parent, would paint with the default look: it keeps this one.
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    // Where the icon of a box of that size goes (empty for a box without an icon).
    static juce::Rectangle<int> alertIconArea (juce::Rectangle<int> boxBounds, juce::MessageBoxIconType icon);

private:
    juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmorLookAndFeel)
};
} // namespace velmor
