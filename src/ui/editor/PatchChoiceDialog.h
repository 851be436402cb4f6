#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace tessivane::ui
{
// The texts of one question the editor asks about a patch edit, and the icons of its options. A null
// `question` makes the first-run card (no "Remember my choice", "Later" and "Continue"); a null
// `thirdLabel` a card with two options. Icons: 0 none, 1 unit delay, 2 connected cable, 3 unplugged
// cable.
struct PatchChoiceText
{
    const char* settingName;
    const char* componentId;
    const char* title;
    const char* message;
    const char* question;
    const char* firstLabel;
    const char* firstDescription;
    const char* secondLabel;
    const char* secondDescription;
    std::int32_t firstIcon;
    std::int32_t secondIcon;
    const char* thirdLabel;
    const char* thirdDescription;
    std::int32_t thirdIcon;
};

extern const PatchChoiceText autoPatchRemovalPromptText;
extern const PatchChoiceText feedbackConnectionPromptText;
extern const PatchChoiceText patchLabelsPromptText;

// The card that asks one question over a dimmed window. The caller adds it to the window and runs it
// modally; the modal result is 0 when dismissed (Cancel, Later or Escape) and the confirmed option's
// number otherwise (Apply, Continue or Return).
class PatchChoiceDialog : public juce::Component
{
public:
    class Option : public juce::TextButton
    {
    public:
        Option (const juce::String& label, const juce::String& description, std::int32_t icon);
        void paintButton (juce::Graphics&, bool over, bool down) override;
        // The band the description is written in (up to two lines), for an option `width` wide whose
        // text column starts at `left`; and the description's font.
        static juce::Rectangle<int> descriptionArea (float width, float left);
        juce::Font descriptionFont();
        // Return belongs to the card's confirm button, not to the focused option.
        bool keyPressed (const juce::KeyPress&) override { return false; }

        const juce::String description;
        const std::int32_t icon;
    };

    class Remember : public juce::ToggleButton
    {
    public:
        Remember();
        void paintButton (juce::Graphics&, bool over, bool down) override;
    };

    class Action : public juce::TextButton
    {
    public:
        Action (const juce::String& text, bool isPrimary);
        void paintButton (juce::Graphics&, bool over, bool down) override;

        const bool primary;
    };

    explicit PatchChoiceDialog (const PatchChoiceText& text);
    ~PatchChoiceDialog() override;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void parentSizeChanged() override;
    // The labels take the look and feel's typeface of the window they are shown in.
    void parentHierarchyChanged() override { applyFonts(); }
    void lookAndFeelChanged() override { applyFonts(); }

    // 1, 2 or 3: the option that is on.
    int selectedOption() const;
    int optionCount() const { return third != nullptr ? 3 : 2; }
    bool isRememberTicked() const { return remember.getToggleState(); }
    // The card's rectangle in the dialog's coordinates, after scaling and centring.
    juce::Rectangle<float> cardArea() const;

    const bool noQuestion;
    juce::Component card;
    juce::Label titleLabel, messageLabel, questionLabel, footnoteLabel;
    Option first, second;
    std::unique_ptr<Option> third;
    Remember remember;
    Action dismissButton, confirmButton;

private:
    Option* optionNumber (int number);
    void applyFonts();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchChoiceDialog)
};
} // namespace tessivane::ui
