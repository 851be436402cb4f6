/*
 * Builds the definition records of the channel mixers, the CV mixer and the passive mixer for each
 * size they can take, and hands them out from tables built once, on first use. For the four
 * channel mixers, the kind selects a shape, and the shape decides sockets, parameters, panel and
 * outputs. mixerChannelInputs and the two parameter index functions fix where a channel's ports
 * and knobs sit, and buildMixerDefinition fills its lists through them. The CV and passive mixers
 * instead grow one working record and copy it into the table at each size.
 */
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/builders/BuilderSupport.h"

namespace tessivane
{
namespace
{
using namespace builders;

using MixerRow = std::array<ModuleDefinition, 9>;
using MixerTable = std::array<MixerRow, 4>;

constexpr int smallestMixerChannels = 2;
constexpr int largestMixerChannels = 8;

struct MixerShape
{
    Kind kind;
    bool stereo;   // a left and a right input per channel
    bool advanced; // a pan per channel and a master level
    const char* id;
    float levelDefault;
    ModulePanelDimensions panel; // at two channels; the panel grows with them
    int controlColumns;

    int audioInputsPerChannel() const { return stereo ? 2 : 1; }
    // Audio inputs plus a level CV and, when advanced, a pan CV: 2 for plain mono, 3 for plain
    // stereo or advanced mono, 4 for advanced stereo.
    int socketsPerChannel() const { return audioInputsPerChannel() + (advanced ? 2 : 1); }
    int row() const { return 2 * (advanced ? 1 : 0) + (stereo ? 1 : 0); }
};

// In row order: the row of a kind is 2 x advanced + stereo.
constexpr std::array<MixerShape, 4> mixerShapes{{
    {7, false, false, "mixer", 0.75f, {348, 312, 20}, 2},
    {59, true, false, "stereo-mixer", 0.75f, {436, 312, 20}, 2},
    {26, false, true, "quad-mixer", 1.0f, {436, 440, 18}, 4},
    {60, true, true, "stereo-quad-mixer", 0.5f, {524, 440, 18}, 4},
}};

// The row serves both mixerShapes and the outer index of MixerTable. A kind that is not in
// mixerShapes falls back to row 0, the plain mono mixer.
int mixerRowOfKind (Kind kind)
{
    for (auto& shape : mixerShapes)
        if (shape.kind == kind)
            return shape.row();
    return 0;
}

// Indexing by row works only while mixerShapes stays in row order; a moved entry would return the
// shape of another kind.
const MixerShape& mixerShapeOfKind (Kind kind)
{
    return mixerShapes[(size_t)mixerRowOfKind (kind)];
}

// Parameter indices of channel c in the advanced mixers: level A, level B, pan A, pan B, master,
// then a level and pan pair per further channel.
int levelParameterIndex (const MixerShape& shape, int channel)
{
    // Plain mixers have one level per channel and nothing else, so the index is the channel. In
    // the advanced ones channel C (2) gets level 5 and pan 6, and H (7) gets 15 and 16.
    if (!shape.advanced || channel < 2)
        return channel;
    return 2 * channel + 1;
}

// Meaningful for advanced shapes only, as plain mixers have no pan parameters.
int panParameterIndex (int channel)
{
    return channel < 2 ? 2 + channel : 2 * channel + 2;
}

constexpr int masterParameterIndex = 4;

ModuleDefinition buildMixerDefinition (const MixerShape& shape, int channels)
{
    ModuleDefinition definition;
    if (shape.advanced)
        setIdentity (definition, shape.kind, shape.id, "Advanced Mixer", "Mixers",
                     "Mix mono or stereo inputs with level and pan CV per channel. Master sets the stereo output "
                     "level. Drag the orange corner to add channels, up to eight, or click it to choose a count.",
                     "ADV MIX", 0xFFC4D48F);
    else
        setIdentity (definition, shape.kind, shape.id, "Mixer", "Mixers",
                     "Mix mono or stereo inputs with level CV per channel. Drag the orange corner to add channels, up "
                     "to eight, or click it to choose a count.",
                     "MIX", 0xFFC4D48F);
    setFace (definition, shape.panel, {}, shape.controlColumns);

    // Both lists get their full size first because the loop writes by index and not in ascending
    // order. Eight advanced channels need 2 x 8 + 1 = 17 parameters, the last at index 16.
    definition.inputs.resize ((size_t)(shape.socketsPerChannel() * channels));
    definition.parameters.resize ((size_t)(shape.advanced ? 2 * channels + 1 : channels));
    if (shape.advanced)
        definition.parameters[masterParameterIndex] = linear ("master", "Master", "%", 0.0f, 1.0f, 1.0f);

    for (int channel = 0; channel < channels; ++channel)
    {
        const auto name = letter (channel);
        // The ports come from the same function that callers use, so the record and the lookup
        // cannot drift apart.
        const auto ports = mixerChannelInputs (shape.kind, channel);
        if (shape.stereo)
        {
            definition.inputs[(size_t)ports.audio] = audio (name + " L");
            definition.inputs[(size_t)ports.right] = audio (name + " R");
        }
        else
            definition.inputs[(size_t)ports.audio] = audio (name);

        const auto level = levelParameterIndex (shape, channel);
        // The second argument is the index of the level parameter that this socket belongs to.
        definition.inputs[(size_t)ports.levelCv] = control ("CV " + name, level);
        // The parameter ids differ by shape: "levelA" in the stereo mixers, "a" in the mono ones.
        definition.parameters[(size_t)level] = linear (shape.stereo ? "level" + name : name.toLowerCase(),
                                                       "Level " + name, "%", 0.0f, 1.0f, shape.levelDefault);

        if (shape.advanced)
        {
            // Pan is written only for advanced shapes. In the others panCv is -1, which would be
            // far out of range once cast to size_t.
            const auto pan = panParameterIndex (channel);
            definition.inputs[(size_t)ports.panCv] = control ("PAN " + name, pan);
            // The stereo advanced mixer spreads its first four channels across the field.
            const auto panDefault = shape.stereo && channel < 4 ? 0.5f * (float)channel - 0.75f : 0.0f;
            // In the stereo advanced mixer A to D start at -0.75, -0.25, 0.25 and 0.75, and later
            // channels start at the centre.
            definition.parameters[(size_t)pan] =
                linear ((shape.stereo ? "balance" : "pan") + name, "Pan " + name, "%", -1.0f, 1.0f, panDefault);
        }
    }

    // Only the plain mono mixer has a single output; the mono advanced mixer has L and R, since
    // its pans need two sides.
    if (shape.kind == kinds::mixer)
        definition.outputs = {audio ("OUT")};
    else
        definition.outputs = {audio ("L"), audio ("R")};
    return definition;
}

MixerTable buildMixerDefinitions()
{
    // Entries 0 and 1 of each row stay empty records: no mixer has fewer than two channels.
    MixerTable table;
    for (auto& row : table)
        for (auto& entry : row)
            entry = ModuleDefinition{0, {}, {}, {}, {}, {}, 0u, {}, {}, {}};
    // The column is the channel count itself, so the record for two channels is at [row][2], not
    // at [row][0].
    for (auto& shape : mixerShapes)
        for (int channels = smallestMixerChannels; channels <= largestMixerChannels; ++channels)
            table[(size_t)shape.row()][(size_t)channels] = buildMixerDefinition (shape, channels);
    return table;
}

const MixerTable& mixerTable()
{
    // A function-local static is built on the first call and kept, so references into the table
    // stay valid while the program runs.
    static const auto table = buildMixerDefinitions();
    return table;
}

using CvMixerTable = std::array<ModuleDefinition, 7>;

// Entry n - 2 holds the mixer with n inputs. The parameters run a, b, offset, master, c, d and so
// on, so input C has its amount at index 4, not 2.
CvMixerTable buildCvMixerDefinitions()
{
    CvMixerTable table;
    ModuleDefinition working;
    setIdentity (working, kinds::cvMixer, "cv-mixer", "CV Mixer", "Mixers",
                 "Scale, invert and mix control signals with an attenuverter on each input. Start with two inputs and "
                 "drag the orange corner to expand to eight, or click it to choose a count. Master scales the total at "
                 "SUM and its inverse at INV.",
                 "CV MIX", 0xFFB8ACD9);
    working.descriptiveName = "Control Mixer";
    setFace (working, {436, 312, 20}, {}, 4);
    working.outputs = {control ("SUM"), control ("INV")};
    for (int channel = 0; channel < 8; ++channel)
    {
        const auto name = letter (channel);
        working.inputs.push_back (control (name));
        working.parameters.push_back (linear (name.toLowerCase(), "Amount " + name, "%", -1.0f, 1.0f, 1.0f));
        // offset and master follow B because the mixer once had two fixed inputs.
        if (channel == 1)
        {
            working.parameters.push_back (linear ("offset", "Offset", {}, -2.0f, 2.0f, 0.0f));
            working.parameters.push_back (linear ("master", "Master", "%", 0.0f, 1.0f, 1.0f));
        }
        // Copied after the channel and any fixed parameters are added. Channel 0 alone is no valid
        // size, so the first copy, with inputs A and B, goes to entry 0.
        if (channel >= 1)
            table[(size_t)channel - 1] = working;
    }
    return table;
}

CvMixerTable buildCvMixerSubmixDefinitions (const CvMixerTable& plain)
{
    // The submix outputs exist at every size, also where C or D is absent, so that ports never move.
    CvMixerTable table = plain;
    for (auto& definition : table)
    {
        // Appended after SUM and INV, which keep outputs 0 and 1 in both tables.
        definition.outputs.push_back (control ("A+B"));
        definition.outputs.push_back (control ("C+D"));
    }
    return table;
}

struct CvMixerTables
{
    // Members are initialised in declaration order, and submix is built from plain, so plain must
    // stay first.
    CvMixerTable plain = buildCvMixerDefinitions();
    CvMixerTable submix = buildCvMixerSubmixDefinitions (plain);
};

std::array<ModuleDefinition, 15> buildPassiveMixerDefinitions()
{
    std::array<ModuleDefinition, 15> table;
    ModuleDefinition working;
    setIdentity (working, kinds::passiveMixer, "passive-mixer", "Passive Mixer", "Mixers",
                 "Sum signals at unity gain. Drag the orange corner to add inputs, up to 16, or click it to choose a "
                 "count. The meters show the level at each socket.",
                 "SUM", 0xFFC4D48F);
    setFace (working, {272, 160, 26});
    working.menu.countUnit = CountUnit::inputs;
    working.menu.numberedInputs = true;
    working.inputs = {audio ("IN 1")};
    working.outputs = {audio ("OUT")};
    // IN 1 is already present, so each pass adds one input before the copy: entry 0 has two inputs
    // and entry 14 has sixteen.
    for (int inputs = 2; inputs <= 16; ++inputs)
    {
        working.inputs.push_back (audio ("IN " + juce::String (inputs)));
        table[(size_t)inputs - 2] = working;
    }
    return table;
}
} // namespace

// Channels A and B are grouped by role (audio, level CV, pan CV) because the mixers once had two
// fixed channels; every later channel appends one block of its own.
MixerChannelInputs mixerChannelInputs (Kind kind, int channel)
{
    const auto& shape = mixerShapeOfKind (kind);
    const auto audioInputs = shape.audioInputsPerChannel();
    MixerChannelInputs ports;
    if (channel < 2)
    {
        // For the stereo advanced mixer, A has audio 0 and 1, level CV 4 and pan CV 6; B has 2 and
        // 3, 5 and 7.
        ports.audio = audioInputs * channel;
        ports.levelCv = 2 * audioInputs + channel;
        ports.panCv = 2 * audioInputs + 2 + channel;
    }
    else
    {
        // The first two channels fill exactly two blocks, so channel c starts at c blocks. In the
        // stereo advanced mixer C has audio 8 and 9, level CV 10 and pan CV 11.
        ports.audio = channel * shape.socketsPerChannel();
        ports.levelCv = ports.audio + audioInputs;
        ports.panCv = ports.levelCv + 1;
    }
    // A port that the shape lacks is reported as -1, so callers must test for it before indexing.
    ports.right = shape.stereo ? ports.audio + 1 : -1;
    if (!shape.advanced)
        ports.panCv = -1;
    return ports;
}

int mixerInputsPerChannel (Kind kind)
{
    return mixerShapeOfKind (kind).socketsPerChannel();
}

const std::array<ModuleDefinition, 9>& mixerDefinitions (Kind kind)
{
    return mixerTable()[(size_t)mixerRowOfKind (kind)];
}

const ModuleDefinition& cvMixerDefinition (int inputCount, bool submixes)
{
    static const CvMixerTables tables;
    const auto& table = submixes ? tables.submix : tables.plain;
    // A count outside 2 to 8 is clamped: 1 gives the two-input record, 12 the eight-input one.
    return table[(size_t)(juce::jlimit (2, 8, inputCount) - 2)];
}

const std::array<ModuleDefinition, 15>& passiveMixerDefinitions()
{
    static const auto table = buildPassiveMixerDefinitions();
    return table;
}
} // namespace tessivane
