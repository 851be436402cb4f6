// The instruments' control faces: their rotary selectors, their switches and pushbutton banks, and the
// Visualizer's controls that follow its mode.

#include "faces/ControlValues.h"
#include "faces/instruments/InstrumentControls.h"

namespace tessivane
{
namespace
{
bool generator203Selector (int c) noexcept
{
    return c == 4;
}

// The range and wave pushbutton banks.
FaceRule generator203Switch (int c) noexcept
{
    return faceRule (c == 1 || c == 2);
}

bool generator203Button (int c) noexcept
{
    return c == 1 || c == 2;
}

bool analyzer2107Selector (int c) noexcept
{
    return c == 1;
}

// The function pushbuttons.
FaceRule analyzer2107Switch (int c) noexcept
{
    return faceRule (c == 2);
}

bool analyzer2107Button (int c) noexcept
{
    return c == 2;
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

bool geigerCounterSegmented (int c) noexcept
{
    return c == 2;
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
} // namespace

void addInstrumentControlRules (ControlFaceTable& table) noexcept
{
    auto& generator203 = table[kinds::trioGenerator203];
    generator203.selector = &generator203Selector;
    generator203.switchRule = &generator203Switch;
    generator203.button = &generator203Button;

    auto& analyzer2107 = table[kinds::analyzer2107];
    analyzer2107.selector = &analyzer2107Selector;
    analyzer2107.switchRule = &analyzer2107Switch;
    analyzer2107.button = &analyzer2107Button;

    auto& noiseGenerator1405 = table[kinds::noiseGenerator1405];
    noiseGenerator1405.selector = &noiseGenerator1405Selector;
    noiseGenerator1405.switchRule = &noiseGenerator1405Switch;
    noiseGenerator1405.shown = &noiseGenerator1405Shown;

    auto& sineRandom1024 = table[kinds::sineRandom1024];
    sineRandom1024.selector = &sineRandom1024Selector;
    sineRandom1024.switchRule = &sineRandom1024Switch;

    table[kinds::geigerCounter].switchRule = &geigerCounterSwitch;
    table[kinds::geigerCounter].segmented = &geigerCounterSegmented;
    table[kinds::lockIn124a].switchRule = &lockIn124aSwitch;
    table[kinds::lockIn124a].button = &lockIn124aButton;
    table[kinds::scope2].switchRule = &scope2Switch;
    table[kinds::scope2].shown = &scope2Shown;
    table[kinds::waveAnalyzer3581a].switchRule = &waveAnalyzer3581aSwitch;

    auto& visualizer = table[kinds::visualizer];
    visualizer.shown = &visualizerShown;
    visualizer.active = &visualizerActive;
    visualizer.optionRule = &visualizerOption;
}
} // namespace tessivane
