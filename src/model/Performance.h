#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace tessivane
{
// How a control or element is drawn in the performance view. Colours are ARGB; 0 means the standard one.
struct PerformanceAppearance
{
    std::uint32_t uiColour = 0;
    std::uint32_t uiBackgroundColour = 0;
    std::int32_t knobStyle = 0;     // 0..4
    std::int32_t faderStyle = 0;    // 0..1
    std::int32_t controlLayout = 0; // 0..2
    std::int32_t controlSize = 1;   // 0..2
    std::int32_t buttonStyle = 0;   // 0..3
    std::int32_t boxStyle = 0;      // 0..3
    bool showLabel = true;
    bool showValue = true;

    bool operator== (const PerformanceAppearance&) const = default;
};

// The module output that a meter, lamp or LED of the performance view shows.
struct PerformanceConnection
{
    std::int32_t sourceModule = 0;     // module id; 0 (or -1) for none
    std::int32_t sourcePort = -1;      // output index; -1 for the whole module or none
    std::int32_t sourceRightPort = -1; // second output of stereo meters; -1 for none

    bool operator== (const PerformanceConnection&) const = default;
};

// Element kinds by their number in the patch file. Values outside 0..44 can be read from files and
// are refused by validation, so the enumeration is never assumed to hold a named value.
enum class PerformanceElementKind : std::int32_t
{
    panel = 0,
    vuMeter = 1,
    woodenSide = 2,
    label = 3,
    vintagePanel = 4,
    brushedPanel = 5,
    modernPanel = 6,
    bakelitePanel = 7,
    oakSide = 8,
    mapleSide = 9,
    rosewoodSide = 10,
    ebonySide = 11,
    aluminiumSide = 12,
    blackMetalSide = 13,
    rubberSide = 14,
    monoVuMeter = 15,
    monoPpmMeter = 16,
    stereoPpmMeter = 17,
    monoDigitalMeter = 18,
    stereoDigitalMeter = 19,
    monoBarMeter = 20,
    stereoBarMeter = 21,
    backgroundLabel = 22,
    verticalLabel = 23,
    verticalBackgroundLabel = 24,
    plainGraphitePanel = 25,
    plainIvoryPanel = 26,
    plainMetalPanel = 27,
    plainBlackPanel = 28,
    roundLed = 29,
    rectangularLed = 30,
    ledBar = 31,
    pilotLamp = 32,
    monoStudioVuMeter = 33,
    stereoStudioVuMeter = 34,
    monoRoundVuMeter = 35,
    stereoRoundVuMeter = 36,
    monoLcdMeter = 37,
    stereoLcdMeter = 38,
    monoDotMeter = 39,
    stereoDotMeter = 40,
    monoBenchMeter = 41,
    stereoBenchMeter = 42,
    monoBenchDigitalMeter = 43,
    stereoBenchDigitalMeter = 44
};

inline constexpr int performanceElementKindCount = 45;

struct PerformanceElement
{
    std::int32_t id = 0;
    PerformanceElementKind kind = PerformanceElementKind::panel;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    PerformanceAppearance appearance;
    juce::String text; // the label-like kinds
    PerformanceConnection connection;
};
} // namespace tessivane
