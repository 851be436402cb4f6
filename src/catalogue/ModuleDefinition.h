#pragma once

#include "catalogue/Kinds.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tessivane
{
inline constexpr int maxParametersPerModule = 96;

enum class SignalType : std::int32_t
{
    audio = 0,
    control = 1,
    event = 2
};

struct SocketDefinition
{
    juce::String name;
    SignalType type = SignalType::audio;
    std::int32_t parameterIndex = -1; // the parameter an input drives, -1 for none
    bool noteSource = false;          // an output that emits note pitch
    juce::String id;                  // empty in the catalogue; used by external modules

    bool operator== (const SocketDefinition&) const = default;
};

struct Parameter
{
    juce::String id;
    juce::String name;
    juce::String unit;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
    bool logarithmic = false;
    juce::StringArray choices;
    bool integer = false;

    // Value forms: plain units, normalised 0..1 (macros, snapshots), slider proportion 0..1 and text.
    float toPlainValue (float normalised) const;
    float toNormalisedValue (float plain) const;
    float valueToProportion (float plain) const;
    float proportionToValue (float proportion) const;
    juce::String formatValue (float plain) const;
    [[nodiscard]] std::optional<float> parseValue (const juce::String& text) const;

    bool operator== (const Parameter&) const = default;
};

// A kind's default panel in canvas units. The height is the base height plus a title allowance;
// readers that need the allowance on its own (the patch reader's group fitting) take all three.
struct ModulePanelDimensions
{
    std::int32_t width = 0;
    std::int32_t baseHeight = 0;
    std::int32_t allowance = 0;

    std::int32_t height() const noexcept { return baseHeight + allowance; }
    bool operator== (const ModulePanelDimensions&) const = default;
};

// The panel of a kind that names none of its own, and of numbers that name no kind.
inline constexpr ModulePanelDimensions smallestModulePanel{272, 304, 26};

// The knob-grid columns of a face that names none.
inline constexpr int ordinaryControlColumns = 2;

// Where a kind's panel shows its live display, in the units of its face: nowhere, in a strip of a
// given height across the panel below the title, or in an area placed by hand.
struct DisplayPlacement
{
    enum class Form : std::uint8_t
    {
        none,
        strip,
        placed
    };

    Form form = Form::none;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f; // a strip spans the panel between its margins
    float height = 0.0f;

    static constexpr DisplayPlacement strip (float stripHeight) noexcept
    {
        return {Form::strip, 0.0f, 0.0f, 0.0f, stripHeight};
    }
    static constexpr DisplayPlacement placed (float left, float top, float areaWidth, float areaHeight) noexcept
    {
        return {Form::placed, left, top, areaWidth, areaHeight};
    }
    bool operator== (const DisplayPlacement&) const = default;
};

// How a kind's face is drawn: an ordinary panel, a laboratory instrument (light ink on a dark plate, its
// two-way controls kept as switches) or a step sequencer's face (its two-way controls kept as switches).
enum class FaceStyle : std::uint8_t
{
    ordinary,
    instrument,
    sequencer
};

// The controls of a face whose values are typed over their labels, not into a box below them.
struct TypedOverLabel
{
    int first = 0;
    int last = -1; // none: a face that types into a box

    bool covers (int control) const noexcept { return control >= first && control <= last; }
    bool operator== (const TypedOverLabel&) const = default;
};

// The traits of a kind's face beside its panel and display.
struct FaceTraits
{
    FaceStyle style = FaceStyle::ordinary;
    float scale = 1.0f; // the factor by which the panel is drawn about its top-left corner
    TypedOverLabel typedOverLabel;

    bool operator== (const FaceTraits&) const = default;
};

// The editor a kind's panel carries inside itself: none, a notes field, or its hosted plug-in's own.
enum class PanelEditor : std::uint8_t
{
    none,
    notes,
    hostedPlugin
};

// What grows when a kind that comes in sizes grows; its count menu and resize corner name it.
enum class CountUnit : std::uint8_t
{
    channels,
    inputs,
    buttons,
    pads
};

// What a kind's module menu offers beside the items every module has.
struct MenuTraits
{
    CountUnit countUnit = CountUnit::channels;
    bool help = true;                 // "Patch Help": a module the help can explain
    bool makesSound = true;           // bypass and a voice mode (a note has neither)
    bool voiceChoice = true;          // the voice mode can be chosen (a kind that is one voice whatever)
    bool latencyCompensation = false; // it adds latency, which the patch may compensate
    bool filteredDownsampling = false;
    bool builtInSine = false;    // it falls back to a built-in sine once its sample is cleared
    bool graphOnly = false;      // its compact view is the graph alone, not a minimised panel
    bool bufferSize = false;     // its hosted plug-in's buffer size
    bool numberedInputs = false; // its removable inputs are named by number ("Input 3"), not by letter

    bool operator== (const MenuTraits&) const = default;
};

// Every control of the face typed over its label.
inline constexpr TypedOverLabel everyControlTypedOverLabel{0, maxParametersPerModule - 1};
// The laboratory instruments: drawn 8 % larger, their values typed over their labels.
inline constexpr FaceTraits instrumentFace{FaceStyle::instrument, 1.08f, everyControlTypedOverLabel};

struct ModuleDefinition
{
    Kind kind = 0;
    juce::String id;
    juce::String name;
    juce::String category;
    juce::String description;
    juce::String shortLabel;
    std::uint32_t colour = 0xFF000000u; // ARGB
    std::vector<SocketDefinition> inputs;
    std::vector<SocketDefinition> outputs;
    std::vector<Parameter> parameters;
    // The face: the default panel (a kind that names none gets the smallest one), where the display
    // sits, how many columns the knob grid of an ordinary face has, and the face's traits.
    ModulePanelDimensions panel = smallestModulePanel;
    DisplayPlacement display;
    int controlColumns = ordinaryControlColumns;
    FaceTraits face;
    MenuTraits menu;
    PanelEditor panelEditor = PanelEditor::none;
    // The kind's name where the descriptive label style words it otherwise; empty: the same name.
    juce::String descriptiveName;

    bool operator== (const ModuleDefinition&) const = default;
};
} // namespace tessivane
