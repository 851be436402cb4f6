// The instruments' control faces: their rotary selectors, their switches and pushbutton banks, and the
// Visualizer's controls that follow its mode.

#include "catalogue/KindPositions.h"
#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/instruments/InstrumentControls.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// The range and wave pushbutton banks.
FaceRule generator203Switch (int c) noexcept
{
    return faceRule (c == 1 || c == 2);
}

bool generator203Button (int c) noexcept
{
    return c == 1 || c == 2;
}

// The function pushbuttons.
FaceRule analyzer2107Switch (int c) noexcept
{
    return faceRule (c == 2);
}

bool noiseGenerator1405Selector (int c) noexcept
{
    return c == 0 || c == 2;
}

// Every named step of the noise generator is a selector or a dial.
FaceRule noiseGenerator1405Switch (int) noexcept
{
    return FaceRule::no;
}

bool noiseGenerator1405Shown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c != 4;
}

bool sineRandom1024Selector (int c) noexcept
{
    return c == 1 || c == 4 || c == 6;
}

FaceRule sineRandom1024Switch (int c) noexcept
{
    return faceRule (c == 7);
}

FaceRule geigerCounterSwitch (int c) noexcept
{
    return faceRule (isAnyOf (c, {2, 8, 11}));
}

FaceRule lockIn124aSwitch (int c) noexcept
{
    return faceRule (c == 3 || c == 6);
}

bool lockIn124aButton (int c) noexcept
{
    return c == 3 || c == 6;
}

FaceRule scope2Switch (int c) noexcept
{
    return faceRule (isAnyOf (c, {3, 4, 6}));
}

bool scope2Shown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c != 4;
}

FaceRule waveAnalyzer3581aSwitch (int c) noexcept
{
    return faceRule (isAnyOf (c, {4, 11, 12}));
}

int visualizerMode (const Module& module) noexcept
{
    return roundedFaceParameter (module, 1);
}

// The graph-only view hides every control; the rest show by the mode.
bool visualizerShown (const Module& module, const std::vector<Cable>&, int c) noexcept
{
    if (module.visualizerGraphOnly)
        return false;
    const auto mode = visualizerMode (module);
    return !(c == 4 && mode == 4) && !(c == 8 && mode != 4);
}

bool visualizerActive (const Module& module, int c, const ControlActivityFacts& facts) noexcept
{
    if (module.visualizerGraphOnly)
        return false;
    const auto mode = visualizerMode (module);
    switch (c)
    {
        case 2:
            return mode != 4 && mode != 5;
        case 3:
            return mode == 2 || mode >= 6;
        case 4:
            return isAnyOf (mode, {2, 8, 9});
        case 6:
            return facts.renderQuality == 0 ? (mode == 4 || mode == 6) : mode != 5;
        default:
            return true;
    }
}

FaceRule visualizerOption (int c) noexcept
{
    return c == 5 ? FaceRule::yes : FaceRule::general;
}

// The instruments' dials sit over a rule engraved under their labels; the pushbutton banks, the Scope
// 2's switch strips and the Lock-In's switches have their own places.
std::optional<Rect> generator203Widget (const WidgetSlot& slot) noexcept
{
    const auto& L = slot.cell;
    if (slot.control == 1)
        return Rect{272.0f, L.getY() + 30.0f, 76.0f, 112.0f};
    if (slot.control == 2)
        return Rect{272.0f, L.getY() + 22.0f, 76.0f, 56.0f};
    return engravedLabelRule (slot);
}

std::optional<Rect> analyzer2107Widget (const WidgetSlot& slot) noexcept
{
    if (slot.control == 2)
        return centredBelow (slot.cell, 84.0f, 20.0f, 60.0f);
    return engravedLabelRule (slot);
}

std::optional<Rect> scope2Widget (const WidgetSlot& slot) noexcept
{
    const auto& L = slot.cell;
    if (slot.control == 4)
        return Rect{L.getCentreX() - 46.0f, L.getY() + 20.0f, 92.0f, 24.0f};
    // The mode and hold switches: a strip below the caption.
    if (slot.control == 3 || slot.control == 6)
        return below (L, 20.0f, 24.0f);
    return engravedLabelRule (slot);
}

std::optional<Rect> engravedWidget (const WidgetSlot& slot) noexcept
{
    return engravedLabelRule (slot);
}

std::optional<Rect> lockIn124aWidget (const WidgetSlot& slot) noexcept
{
    if (slot.control == 3 || slot.control == 6)
    {
        const auto label = faceLabelBounds (slot.kind, slot.control);
        const auto& L = slot.cell;
        return Rect{L.getCentreX() - label.getWidth() / 2.0f, L.getY() + 18.0f, label.getWidth(), 64.0f};
    }
    return engravedLabelRule (slot);
}

std::optional<Rect> geigerCounterWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 2 ? below (slot.cell, 18.0f, 34.0f) : below (slot.cell, 16.0f, 26.0f);
}

std::optional<Rect> visualizerWidget (const WidgetSlot& slot) noexcept
{
    const auto c = slot.control;
    if (c == 1)
        return Rect{175.5f, 434.0f, 132.0f, 24.0f};
    if (c == 5 || c == 7 || c == 8)
        return centredBelow (slot.cell, 92.0f, 26.0f, 28.0f * (float)slot.choices());
    return std::nullopt;
}

// The pushbutton banks carry their caption above the bank.
Rect pushbuttonBankCaption (const WidgetSlot& slot) noexcept
{
    const auto widget = slot.widget (4, 0);
    return {widget.getX() + widget.getWidth() / 2.0f - 26.0f,
            widget.getY() - 4.0f - (slot.control == 1 ? 26.0f : 16.0f), 80.0f, 12.0f};
}

// The range and wave banks; the selector's caption is the ordinary one of its cell.
std::optional<Rect> generator203Caption (const WidgetSlot& slot) noexcept
{
    if (slot.control == 1 || slot.control == 2)
        return pushbuttonBankCaption (slot);
    if (slot.isSelector() && !slot.isSwitch())
        return controlBoundsForKind (slot.kind, slot.control, slot.mode, 4, 0).withHeight (12.0f);
    return std::nullopt;
}

std::optional<Rect> analyzer2107Caption (const WidgetSlot& slot) noexcept
{
    if (slot.control == 2)
        return pushbuttonBankCaption (slot);
    return std::nullopt;
}

// The noise generator's selectors print their caption 12 lower.
std::optional<Rect> noiseGenerator1405Caption (const WidgetSlot& slot) noexcept
{
    if (!slot.isSelector() || slot.isSwitch())
        return std::nullopt;
    const auto cell = controlBoundsForKind (slot.kind, slot.control, slot.mode, 4, 0);
    return Rect{cell.getX(), cell.getY() + 12.0f, cell.getWidth(), 16.0f};
}

std::optional<Rect> lockIn124aCaption (const WidgetSlot& slot) noexcept
{
    const auto& cell = slot.cell;
    if (slot.control == 4)
        return Rect{cell.getX() + (cell.getWidth() - 168.0f) / 2.0f, cell.getY(), 168.0f, 12.0f};
    return cell.withHeight (12.0f);
}

std::optional<Rect> scope2Label (const WidgetSlot& slot) noexcept
{
    return faceLabelOfWidth (slot.cell, 64.0f);
}

// The amplitude label is 64 wide.
std::optional<Rect> generator203Label (const WidgetSlot& slot) noexcept
{
    if (slot.control == 3)
        return faceLabelOfWidth (slot.cell, 64.0f);
    return std::nullopt;
}

std::optional<Rect> geigerCounterLabel (const WidgetSlot& slot) noexcept
{
    return faceLabelOfWidth (slot.cell, 88.0f);
}

// The Lock-In's and the Analyzer's option buttons stack 36 and 32 apart.
std::optional<Rect> lockIn124aOptionButton (const WidgetSlot& slot) noexcept
{
    if (slot.isSegmented() || slot.isOption())
        return std::nullopt;
    return optionRow (slot.widget (4, 0), slot.choice, 36.0f, 28.0f);
}

std::optional<Rect> analyzer2107OptionButton (const WidgetSlot& slot) noexcept
{
    if (slot.isSegmented() || slot.isOption())
        return std::nullopt;
    return optionRow (slot.widget (4, 0), slot.choice, 32.0f, 28.0f);
}

// The Trio's scale sweeps half a turn with narrow labels; the noise types print wide labels, the fifth
// nudged right.
SelectorScale generator203Scale (int) noexcept
{
    return {.labelRadius = 49.0f, .faceRadius = 48.0f, .labelWidth = 23.0f, .lineHeight = 11.0f, .halfTurn = true};
}

SelectorScale noiseGenerator1405Scale (int c) noexcept
{
    if (c != 0)
        return {};
    return {.labelRadius = 43.0f, .faceRadius = 44.0f, .labelWidth = 52.0f, .nudgedPosition = 4};
}

SelectorScale sineRandom1024Scale (int c) noexcept
{
    return c == 1 ? SelectorScale{.labelWidth = 40.0f} : SelectorScale{};
}

SelectorScale analyzer2107Scale (int) noexcept
{
    return {.labelWidth = 36.0f};
}

const char* atPosition (const char* const* texts, int count, int position) noexcept
{
    return position >= 0 && position < count ? texts[position] : "";
}

// The two noise instruments print their averaging speeds as the number of readings averaged.
constexpr const char* averaging[] = {"Off", "3", "10", "30", "100", "300", "1000"};

const char* noiseGenerator1405ScaleLabel (int c, int position) noexcept
{
    static constexpr const char* noiseTypes[] = {"White\nwide",  "White\n20k",      "Pink",
                                                 "Pink\n-10 dB", "Ext.\n-3 dB/oct", "Compr.\nonly"};
    if (c == 0)
        return atPosition (noiseTypes, (int)std::size (noiseTypes), position);
    if (c == positions::noise_generator_1405::parameter::speed)
        return atPosition (averaging, (int)std::size (averaging), position);
    return nullptr;
}

const char* sineRandom1024ScaleLabel (int c, int position) noexcept
{
    if (c == positions::sine_random_1024::parameter::speed)
        return atPosition (averaging, (int)std::size (averaging), position);
    if (c == 1 && position == 5)
        return "Wide\nnoise";
    return nullptr;
}

const char* analyzer2107ScaleLabel (int, int position) noexcept
{
    return position == 5 ? "Max.\n45 dB" : nullptr;
}

// The Sine-Random 1024 and the Trio Generator 203 print their attenuator in 10 dB steps.
bool sineRandom1024AttenuatorScale (int c) noexcept
{
    return c == positions::sine_random_1024::parameter::attenuator;
}

bool generator203AttenuatorScale (int c) noexcept
{
    return c == positions::generator_203::parameter::attenuator;
}

// The Trio's selector dial is 80 square, the noise generator's selectors sit 10 lower than others.
std::optional<Rect> generator203DialSquare (int c, Rect rect) noexcept
{
    if (c != 4)
        return std::nullopt;
    return Rect{rect.getCentreX() - 40.0f, rect.getY() + 28.0f, 80.0f, 80.0f};
}

std::optional<Rect> noiseGenerator1405DialSquare (int c, Rect rect) noexcept
{
    if (!noiseGenerator1405Selector (c))
        return std::nullopt;
    return Rect{rect.getCentreX() - 32.0f, rect.getY() + 48.0f, 64.0f, 64.0f};
}
} // namespace

void addInstrumentControlRules (ControlFaceTable& table) noexcept
{
    auto& generator203 = table[kinds::trioGenerator203];
    generator203.selector = &controlIs<4>;
    generator203.switchRule = &generator203Switch;
    generator203.button = &generator203Button;

    auto& analyzer2107 = table[kinds::analyzer2107];
    analyzer2107.selector = &controlIs<1>;
    analyzer2107.switchRule = &analyzer2107Switch;
    analyzer2107.button = &controlIs<2>;

    auto& noiseGenerator1405 = table[kinds::noiseGenerator1405];
    noiseGenerator1405.selector = &noiseGenerator1405Selector;
    noiseGenerator1405.switchRule = &noiseGenerator1405Switch;
    noiseGenerator1405.shown = &noiseGenerator1405Shown;

    auto& sineRandom1024 = table[kinds::sineRandom1024];
    sineRandom1024.selector = &sineRandom1024Selector;
    sineRandom1024.switchRule = &sineRandom1024Switch;

    table[kinds::geigerCounter].switchRule = &geigerCounterSwitch;
    table[kinds::geigerCounter].segmented = &controlIs<2>;
    table[kinds::lockIn124a].switchRule = &lockIn124aSwitch;
    table[kinds::lockIn124a].button = &lockIn124aButton;
    table[kinds::scope2].switchRule = &scope2Switch;
    table[kinds::scope2].shown = &scope2Shown;
    table[kinds::waveAnalyzer3581a].switchRule = &waveAnalyzer3581aSwitch;

    auto& visualizer = table[kinds::visualizer];
    visualizer.shown = &visualizerShown;
    visualizer.active = &visualizerActive;
    visualizer.optionRule = &visualizerOption;
    generator203.widget = &generator203Widget;
    generator203.caption = &generator203Caption;
    generator203.label = &generator203Label;
    analyzer2107.widget = &analyzer2107Widget;
    analyzer2107.caption = &analyzer2107Caption;
    analyzer2107.optionButton = &analyzer2107OptionButton;
    noiseGenerator1405.widget = &engravedWidget;
    noiseGenerator1405.caption = &noiseGenerator1405Caption;
    sineRandom1024.widget = &engravedWidget;
    table[kinds::geigerCounter].widget = &geigerCounterWidget;
    table[kinds::geigerCounter].label = &geigerCounterLabel;
    table[kinds::lockIn124a].widget = &lockIn124aWidget;
    table[kinds::lockIn124a].caption = &lockIn124aCaption;
    table[kinds::lockIn124a].optionButton = &lockIn124aOptionButton;
    table[kinds::scope2].widget = &scope2Widget;
    table[kinds::scope2].label = &scope2Label;
    table[kinds::waveAnalyzer3581a].widget = &engravedWidget;
    visualizer.widget = &visualizerWidget;
    generator203.selectorScale = &generator203Scale;
    generator203.attenuatorScale = &generator203AttenuatorScale;
    generator203.dialSquare = &generator203DialSquare;
    noiseGenerator1405.selectorScale = &noiseGenerator1405Scale;
    noiseGenerator1405.scaleLabel = &noiseGenerator1405ScaleLabel;
    noiseGenerator1405.dialSquare = &noiseGenerator1405DialSquare;
    sineRandom1024.selectorScale = &sineRandom1024Scale;
    sineRandom1024.scaleLabel = &sineRandom1024ScaleLabel;
    sineRandom1024.attenuatorScale = &sineRandom1024AttenuatorScale;
    analyzer2107.selectorScale = &analyzer2107Scale;
    analyzer2107.scaleLabel = &analyzer2107ScaleLabel;
}
} // namespace tessivane
