/*
 * Works out how large a module's panel is and where each socket sits on it. moduleBoxSize gives
 * the size from the module's settings, socketRowAreas turns a size into an input and an output
 * strip, and socketPositionForKind cuts one port's cell from a strip or from a kind's own layout.
 * socketPosition goes on to a centre point, taking the Host, external modules and the Snapshot
 * Switch's inputs past the cells. Socket results are relative to the panel and leave out the face
 * scale; moduleBox alone adds the module's place and scale. An empty rectangle stands for a port
 * that has no cell.
 */
#include "model/ModuleGeometry.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindTraits.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/ModuleSize.h"
#include "model/ExternalModuleState.h"
#include "model/KindRoles.h"
#include "model/SocketLookup.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <optional>

namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;

constexpr float rowHeight = 56.0f;
constexpr float rowOffsetFromBottom = 74.0f; // socket strips sit this far above the panel's bottom edge
// Equals the row offset less the centre within a cell, 74 - 31 = 43, so a socket measured from the
// panel's foot lands level with one measured from the top of its strip. Change the three together.
constexpr float socketCentreFromBottom = 43.0f;
constexpr float socketCentreInCell = 31.0f;

float catalogueWidth (int kind)
{
    return (float)moduleSize (kind).first;
}

float catalogueHeight (int kind)
{
    return (float)moduleSize (kind).second;
}

float panelHeight (int kind, bool minimized)
{
    return minimized ? (float)minimizedHeight (kind) : catalogueHeight (kind);
}

// The gate-button strip is as wide as its buttons, but never narrower than the one-button strip.
float gateButtonStripWidth (int buttons)
{
    const auto product = 100.0f * (float)buttons;
    return product < 145.0f ? 144.0f : product;
}

const ModuleDefinition& definitionForKind (int kind, int inputCount, bool submixes, int buttons)
{
    if (kind == kinds::gateButtons)
        return gateButtonsDefinition (buttons);
    return findModuleDefinition (kind, inputCount, submixes);
}

Rect row (float x, float y, float width, float height = rowHeight)
{
    // Layout sums can go below zero on a cramped panel. Clamping the width leaves such a strip
    // empty, and socketPositionForKind then returns no cell for it.
    return {x, y, std::max (0.0f, width), height};
}

// Input slot of a port on kinds whose panels order their inputs differently from the definition.
int inputSlot (int kind, int port, int count)
{
    // The lists are indexed by port and hold slots: in {0, 2, 3, 1} port 1 is drawn third and port
    // 3 second. A port beyond the list keeps its own index. Each list must stay a permutation, or
    // two sockets would share a cell.
    const auto mapped = [port] (std::initializer_list<int> slots)
    { return port < (int)slots.size() ? *(slots.begin() + port) : port; };

    // Each case is one kind whose panel orders its inputs differently from its definition.
    switch (kind)
    {
        case kinds::multimodeFilter:
        case kinds::filter3550:
            return mapped ({0, 2, 3, 1});
        case kinds::tapeEcho:
            return mapped ({0, 2, 1, 3, 4, 7, 6, 5});
        case kinds::vca:
            return mapped ({0, 2, 1});
        case kinds::pitchShifter:
            return mapped ({0, 1, 2, 5, 4, 3});
        case kinds::cassette:
            return mapped ({0, 1, 2, 6, 5, 4, 3});
        case kinds::sequentialSwitch:
            // Ports 4 to 6 go to the end of the row and the ports after them close up. With nine
            // inputs, ports 4, 5 and 6 take slots 6, 7 and 8, while ports 7 and 8 take slots 4 and
            // 5.
            if (port < 4)
                return port;
            if (port < 7)
                return count - 3 + (port - 4);
            return port - 3;
        case kinds::dropsVcf:
            return port == 0 ? 0 : port == 5 ? 1 : port + 1;
        case kinds::audioMultiOut:
            if (port <= 17)
                return port + 1;
            return port == 18 ? 0 : count - 1;
        case kinds::ironVcf:
        case kinds::combResonator:
            // The last port moves up beside the first, and the ports between them shift right by
            // one to make room.
            return port == 0 ? 0 : port == count - 1 ? 1 : port + 1;
        default:
            return port;
    }
}

int outputSlot (int kind, int port, const std::vector<SocketDefinition>& outputs)
{
    const auto mapped = [port] (std::initializer_list<int> slots)
    { return port < (int)slots.size() ? *(slots.begin() + port) : port; };

    auto slot = port;
    // Each case is one kind whose panel orders its outputs differently from its definition.
    switch (kind)
    {
        case kinds::lfo:
        case kinds::advancedLfo:
            slot = mapped ({2, 0, 1});
            break;
        case kinds::ironVcf:
        case kinds::combResonator:
            slot = mapped ({0, 2, 1, 3});
            break;
        case kinds::dropsVcf:
            // Integer division interleaves two groups of three: ports 0, 1, 2 give slots 0, 2, 4
            // and ports 3, 4, 5 give slots 1, 3, 5.
            slot = 2 * port - 5 * (port / 3);
            break;
        case kinds::pattern:
            slot = port == 0 ? 1 : 0;
            break;
        default:
            break;
    }

    // Panels that mix audio and control outputs put the control ones first.
    const auto isAudio = [] (const SocketDefinition& socket) { return socket.type == SignalType::audio; };
    // The slot chosen above stands only when the outputs are all audio or all control. Otherwise
    // it is dropped and each group keeps its definition order: for audio, control, audio the slots
    // are 1, 0, 2. The port must be a valid index here, which socketPositionForKind has checked.
    const auto audioCount = std::count_if (outputs.begin(), outputs.end(), isAudio);
    if (audioCount == 0 || audioCount == (std::ptrdiff_t)outputs.size())
        return slot;

    const auto before = outputs.begin() + port;
    const auto nonAudioBefore = (int)std::count_if (outputs.begin(), before, std::not_fn (isAudio));
    if (!isAudio (outputs[(size_t)port]))
        return nonAudioBefore;
    const auto nonAudioTotal = (int)(outputs.size() - (size_t)audioCount);
    return nonAudioTotal + (int)std::count_if (outputs.begin(), before, isAudio);
}

// Mixer inputs are grouped by channel; the first two channels interleave their ports.
std::optional<std::pair<int, int>> mixerChannelAndSlot (int kind, int port)
{
    // The result is the channel and the socket's place within it. Channels from the third on are
    // contiguous, the first two are not: on the Stereo Mixer port 5 is (1, 2) and port 7 is (2,
    // 1), while on the Stereo Advanced Mixer port 6 is (0, 3) and port 8 is (2, 0).
    if (port < 0)
        return std::nullopt;
    // Each mixer kind's own channel grouping of its inputs.
    switch (kind)
    {
        case kinds::mixer:
            if (port < 4)
                return std::pair{port % 2, port / 2};
            return std::pair{2 + (port - 4) / 2, (port - 4) % 2};
        case kinds::advancedMixer:
            if (port < 6)
                return std::pair{port % 2, port / 2};
            return std::pair{2 + (port - 6) / 3, (port - 6) % 3};
        case kinds::stereoMixer:
            if (port < 4)
                return std::pair{port / 2, port % 2};
            if (port < 6)
                return std::pair{port - 4, 2};
            return std::pair{2 + (port - 6) / 3, (port - 6) % 3};
        case kinds::stereoAdvancedMixer:
            if (port < 4)
                return std::pair{port / 2, port % 2};
            if (port < 8)
                return std::pair{port % 2, 2 + (port - 4) / 2};
            return std::pair{2 + (port - 8) / 4, (port - 8) % 4};
        default:
            return std::nullopt;
    }
}

int mixerSocketsPerChannel (int kind)
{
    // The Mixer has two sockets per channel and the Stereo Advanced Mixer four; the other mixers three.
    switch (kind)
    {
        case kinds::mixer:
            return 2;
        case kinds::stereoAdvancedMixer:
            return 4;
        default:
            return 3;
    }
}

Rect cvMixerCell (int port, bool output, bool minimized, int inputCount, bool submixes)
{
    const auto channels = std::max (inputCount, 2);
    const auto y = minimized ? 48.0f : 258.0f;
    // The two extra outputs take their 2 x 48 = 96 units from the inputs, so the panel keeps its
    // width. With four channels the input strip shrinks from 560 to 464 and each cell from 140 to
    // 116.
    const auto inputWidth = 140.0f * (float)channels - (submixes ? 96.0f : 0.0f);
    if (!output)
    {
        if (port >= channels)
            return {};
        const auto cell = inputWidth / (float)channels;
        return row (16.0f + (float)port * cell, y, cell);
    }
    if (port >= (submixes ? 4 : 2))
        return {};
    // The sum output comes first on the panel, ahead of the inverted one.
    const auto slot = port == 0 ? 1 : port == 1 ? 0 : port;
    return row (16.0f + inputWidth + 28.0f + 48.0f * (float)slot, y, 48.0f);
}

Rect mixerCell (int kind, int port, bool output, bool minimized, int inputCount, int buttons)
{
    const auto rows = socketRowAreas (kind, minimized, inputCount, false, buttons, {});
    if (output)
    {
        const auto outputs = kind == kinds::mixer ? 1 : 2;
        if (port >= outputs)
            return {};
        const auto cell = rows.outputs.getWidth() / (float)outputs;
        return row (rows.outputs.getX() + (float)port * cell, rows.outputs.getY(), cell);
    }

    const auto place = mixerChannelAndSlot (kind, port);
    if (!place || place->first >= std::max (inputCount, 2))
        return {};
    const auto per = (float)mixerSocketsPerChannel (kind);
    // A channel is its 44-unit sockets plus 8, which must match mixerChannelWidth: 96, 140 or 184
    // for two, three or four sockets. Starting at 20 instead of the strip's 16 splits those 8
    // units evenly. Channel 2, place 1 on a three-socket mixer starts at 20 + 280 + 44 = 344.
    const auto x = 20.0f + (float)place->first * (44.0f * per + 8.0f) + 44.0f * (float)place->second;
    return row (x, rows.inputs.getY(), 44.0f);
}

Rect midiInCell (int port, bool minimized)
{
    // Two rows, each 240 wide: ports 0, 1, 2 and 8 in four cells of 60 above, ports 3 to 7 in five
    // cells of 48 below. The open panel puts them at 312 and 384, inside the 128-high area that
    // socketRowAreas reports.
    const auto bottom = minimized ? 194.0f : 458.0f;
    if (port <= 2 || port == 8)
        return row (16.0f + 60.0f * (float)(port == 8 ? 3 : port), bottom - 146.0f, 60.0f);
    if (port <= 7)
        return row (16.0f + 48.0f * (float)(port - 3), bottom - 74.0f, 48.0f);
    return {};
}

Rect padCell (int kind, int port, bool minimized, BoxSize box)
{
    const auto outputs = socketRowAreas (kind, minimized, 0, false, 0, box).outputs;
    if (port < 3)
        return row (outputs.getX() + outputs.getWidth() / 2.0f - 108.0f + 72.0f * (float)port, outputs.getY(), 72.0f);

    // The first three ports are centred above the pads, so pad numbers start at port 3. Pads fill
    // two rows: on the eight-column panel port 12 is pad 9, the second cell of the lower row.
    const auto pad = port - 3;
    const auto columns = kind == kinds::pads4 ? 4 : kind == kinds::pads8 ? 8 : 16;
    const auto cell = outputs.getWidth() / (float)columns;
    const auto height = box.height > 0.0f ? box.height : panelHeight (kind, minimized);
    const auto y = pad < columns ? height - 146.0f : height - 74.0f;
    return row (outputs.getX() + (float)(pad % columns) * cell, y, cell);
}

// The generic layout: an even share of the strip per socket, with the panel-specific wide cells.
Rect stripCell (int kind, int port, bool output, const Rect& strip, int count, int slot)
{
    const auto rx = strip.getX();
    const auto ry = strip.getY();
    const auto rw = strip.getWidth();
    const auto n = (float)count;
    const auto share = rw / n;

    if (!output)
    {
        // Each case is one kind whose input row groups or widens its own cells.
        switch (kind)
        {
            case kinds::fourBandParametricEq:
            {
                // Band controls come in threes; the spare width separates the groups.
                const auto cell = std::min (share, 48.0f);
                // Four gaps separate the five groups: ports 0 and 1, then 2 to 4, 5 to 7 and so
                // on. Port 5 is in group 2, so it stands two gaps to the right of its plain
                // position. The width to spare comes from the widening in socketRowAreas.
                const auto spare = (rw - n * cell) / 4.0f;
                const auto group = port < 2 ? 0 : (port - 2) / 3 + 1;
                return row (rx + (float)port * cell + spare * (float)group, ry, cell);
            }
            case kinds::euclideanSequencer:
            {
                // The 102 units are the wide cells at slots 2 and 4, 52 + 50. Later slots shift by
                // what each wide cell has beyond an ordinary one: with cells of 48, slot 3 starts
                // at 144 + 4 = 148, just where slot 2 ends.
                const auto cell = (rw - 102.0f) / (n - 2.0f);
                auto x = rx + (float)slot * cell;
                if (slot >= 3)
                    x += 52.0f - cell;
                if (slot >= 5)
                    x += 50.0f - cell;
                return row (x, ry, slot == 2 ? 52.0f : slot == 4 ? 50.0f : cell);
            }
            case kinds::pattern:
            {
                const auto cell = (rw - 54.0f) / (n - 1.0f);
                return row (rx + (float)port * cell, ry, port == 2 ? 54.0f : cell);
            }
            case kinds::dropsVcf:
            {
                // Port 1 is the wide cell and inputSlot puts it at slot 2, hence the shift from
                // slot 3 on. Both tests depend on that mapping.
                const auto cell = (rw - 48.0f) / (n - 1.0f);
                auto x = rx + (float)slot * cell;
                if (slot >= 3)
                    x += 48.0f - cell;
                return row (x, ry, port == 1 ? 48.0f : cell);
            }
            default:
                break;
        }
    }
    else
    {
        // Each case is one kind whose output row widens its own cells.
        switch (kind)
        {
            case kinds::bouncePad:
            {
                const auto cell = rw / 4.0f;
                return row (rx + (float)slot * cell, ry, port == 2 ? 2.0f * cell : cell);
            }
            case kinds::combResonator:
            {
                // The strip is cut into sixths: slots 0 and 1 take one each, slots 2 and 3 two
                // each, starting at the third and the fifth sixth.
                const auto unit = rw / 6.0f;
                if (slot < 2)
                    return row (rx + (float)slot * unit, ry, unit);
                return row (rx + (float)(2 * slot - 2) * unit, ry, 2.0f * unit);
            }
            case kinds::complexOscillator:
            {
                if (port == 4)
                    return row (rx, ry, 56.0f);
                // The remaining outputs count from slot 1, directly after the 56-unit cell.
                // socketRowAreas reserves the same 56 units, so the two figures must agree.
                const auto cell = (rw - 56.0f) / (n - 1.0f);
                return row (rx + 56.0f + (float)(slot - 1) * cell, ry, cell);
            }
            default:
                break;
        }
    }
    return row (rx + (float)slot * share, ry, share);
}

float socketCentreY (const Module& module, const Rect& cell)
{
    // The MIDI input's and the pads' sockets sit at the top of their cells, not above the panel's foot.
    if (module.kind == kinds::midiIn || isPadKind (module.kind))
        return cell.getY() + socketCentreInCell;
    const auto height =
        isInstanceSizedKind (module.kind) ? moduleBoxSize (module).height : panelHeight (module.kind, module.minimized);
    return height - socketCentreFromBottom;
}

juce::Point<float> hostSocketPosition (int port, bool output, const HostPanelFacts& host)
{
    const auto width = host.displaySize.width;
    // Sixteen spacings cover six audio inputs, eight control inputs and two outputs. The default
    // width of 832 gives the full 48; a width of 704 gives 40.
    const auto spacing = std::min ((width - 64.0f) / 16.0f, 48.0f);
    float x = 0.0f;
    if (output)
        x = width - 16.0f - 2.0f * spacing + (float)port * spacing;
    else if (port >= 6 && port <= 13)
    {
        // The eight control inputs sit centred between the audio inputs and the outputs.
        const auto mainInputs = host.hasSidechain ? 6.0f : 4.0f;
        // This is the midpoint between the last audio input and the first output, less half of the
        // eight control sockets. At width 832 without a sidechain port 6 starts at (832 - 288) / 2
        // = 272, and with one at 320.
        x = (width + (mainInputs - 10.0f) * spacing) / 2.0f + (float)(port - 6) * spacing;
    }
    else
        x = 16.0f + (float)port * spacing;
    return {x + spacing / 2.0f, host.displaySize.height - socketCentreFromBottom};
}

juce::Point<float> externalSocketPosition (const Module& module, int port, bool output)
{
    const auto box = moduleBoxSize (module);
    const auto outputCount = (float)definitionOf (module).outputs.size();
    // Outputs are packed against the right margin and inputs against the left. moduleBoxSize
    // allows 48 units per socket plus 64, which leaves at least 32 between the groups.
    const auto start = output ? box.width - 16.0f - 48.0f * outputCount : 16.0f;
    return {start + 48.0f * (float)port + 24.0f, box.height - socketCentreFromBottom};
}

juce::Point<float> snapshotSwitchSocketPosition (const Module& module, int port)
{
    const auto used = juce::jlimit (0, 64, (int)module.snapshotSlotCount);
    // Must follow the height in moduleBoxSize: the area above the trigger rows is 34 per used
    // slot, at least 127, and both formulas leave 22 units below the last row.
    const auto top = module.minimized ? 48.0f : std::max (34.0f * (float)std::max (used, 1), 127.0f) + 67.0f;
    if (port == 4)
        return {385.0f, top + socketCentreInCell}; // SELECT

    // Trigger inputs follow the used slots only, so a new snapshot shifts the later ones along.
    const auto slot = port < 4 ? port : port - 1;
    const auto mask = module.snapshotSlotMask;
    // A trigger's cell is the number of used slots below its own. With slots 0, 2 and 5 used, slot
    // 5 arrives as port 6 and has two used slots below it, so it takes cell 2. Slot 64 and above
    // needs its own branch, because shifting a 64-bit value by 64 is undefined.
    const auto cell = slot <= 0 ? 0 : slot >= 64 ? std::popcount (mask) : std::popcount (mask & ((1ull << slot) - 1));
    const auto column = (float)(cell % 6);
    return {16.0f + column * 166.0f / 3.0f + 83.0f / 3.0f, top + 52.0f * (float)(cell / 6) + socketCentreInCell};
}
} // namespace

bool isPadKind (Kind kind) noexcept
{
    return kindTraits (kind).pads;
}

bool isTestEquipmentKind (Kind kind) noexcept
{
    return faceTraits (kind).style == FaceStyle::instrument;
}

const FaceTraits& faceTraits (Kind kind) noexcept
{
    static constexpr FaceTraits ordinaryFace;
    // By kind number, gathered from the records on the first ask: the hover and paint paths ask for
    // every module and socket they pass, and one load beats the record lookup.
    static const auto byKind = []
    {
        // The table keeps pointers, so the records must stay where they are for the life of the
        // program. A number without a record points to the ordinary face, which leaves no null
        // entry to check for on lookup.
        std::array<const FaceTraits*, (size_t)kinds::count> traits{};
        for (size_t slot = 0; slot < traits.size(); ++slot)
        {
            const auto* record = findKindRecord ((Kind)slot);
            traits[slot] = record != nullptr ? &record->face : &ordinaryFace;
        }
        return traits;
    }();
    // Negative kinds and kinds past the table get the ordinary face, so callers may pass a kind
    // that has not been checked.
    return kind >= 0 && (size_t)kind < byKind.size() ? *byKind[(size_t)kind] : ordinaryFace;
}

float faceScale (Kind kind) noexcept
{
    return faceTraits (kind).scale;
}

int minimizedHeight (int kind) noexcept
{
    if (isPadKind (kind))
        return 254;
    // The Host, Text Note and MIDI In keep taller or shorter minimized panels than the rest.
    switch (kind)
    {
        case kinds::host:
            return 150;
        case kinds::text:
            return 31;
        case kinds::midiIn:
            return 194;
        default:
            return 122;
    }
}

int moduleInputCount (const Module& module) noexcept
{
    // Bounded first so that a count read from an unchecked file cannot overflow the sums below.
    const auto extra = juce::jlimit (-1000, 1000, (int)module.extraInputs);
    return extra + (module.kind == kinds::sequentialSwitch ? 4 : 2);
}

BoxSize moduleBoxSize (const Module& module)
{
    const auto kind = module.kind;
    if (kind == kinds::snapshotSwitch)
    {
        const auto used = juce::jlimit (0, 64, (int)module.snapshotSlotCount);
        // Six triggers fit in a row, rounded up, and an empty switch still has one row. Seven used
        // slots make two rows, and the open panel is then 89 + 238 + 104 = 431 high.
        const auto rows = (float)std::max ((used + 5) / 6, 1);
        if (module.minimized)
            return {432.0f, 70.0f + 52.0f * rows};
        return {432.0f, 89.0f + std::max (127.0f, 34.0f * (float)std::max (used, 1)) + 52.0f * rows};
    }

    BoxSize box;
    // Tested before the kinds, so a module that carries an external description is sized by its
    // socket count whatever its kind number. Up to four sockets give the least width, 272, and
    // five give 304.
    if (module.externalState != nullptr)
    {
        const auto& definition = module.externalState->definition;
        const auto sockets = (float)(definition.inputs.size() + definition.outputs.size());
        box = {64.0f + std::max (208.0f, 48.0f * sockets), 192.0f};
    }
    else if (kind == kinds::host)
        box = {module.hostWidth, module.hostHeight};
    else if (kind == kinds::text)
        box = {module.textWidth, module.textHeight};
    else if (kind == kinds::cvShaper)
        box = {module.shaperWidth, module.shaperHeight};
    else
    {
        // The catalogue size is the starting point for the kinds that vary in one dimension. On
        // the channel mixers 156 is what socketRowAreas uses besides the channels: margins of 16 +
        // 16, a gap of 28 and outputs of 96.
        box = {catalogueWidth (kind), catalogueHeight (kind)};
        if (kind == kinds::visualizer && module.visualizerGraphOnly)
            box.height = 480.0f;
        else if (isChannelMixerKind (kind))
            box.width = 156.0f + mixerChannelWidth (kind) * (float)moduleInputCount (module);
        else if (kind == kinds::sequentialSwitch)
            box.width = 512.0f + 48.0f * (float)juce::jlimit (0, 12, (int)module.extraInputs);
        else if (kind == kinds::gateButtons)
            box.width = gateButtonStripWidth (module.buttons) + 32.0f;
        else if (kind == kinds::passiveMixer)
            box.width = 272.0f + 48.0f * (float)juce::jlimit (0, 14, (int)module.extraInputs);
        else if (kind == kinds::bouncePad)
        {
            box.width += module.padSize - 244.0f;
            box.height += module.padSize - 244.0f;
        }
    }

    // Applied last so that it replaces the height chosen above, whatever the kind. The width
    // stays, which keeps sockets in the same columns when a panel is minimized. The Snapshot
    // Switch has returned its own minimized height already.
    if (module.minimized)
        box.height = (float)minimizedHeight (kind);
    return box;
}

juce::Rectangle<float> moduleBox (const Module& module)
{
    const auto size = moduleBoxSize (module);
    // Only the size is scaled. The position is already in patch coordinates, while socket
    // positions are unscaled, so a caller that combines them has to apply faceScale itself.
    const auto scale = faceScale (module.kind);
    return {module.x, module.y, size.width * scale, size.height * scale};
}

SocketRows socketRowAreas (int kind, bool minimized, int inputCount, bool submixes, int buttons, BoxSize box)
{
    if (isChannelMixerKind (kind))
    {
        const auto channels = (float)std::max (inputCount, 2);
        const auto y = (minimized ? 122.0f : catalogueHeight (kind)) - rowOffsetFromBottom;
        // Submixes move 96 units from the input strip to the output strip, as in cvMixerCell, so
        // the sum of both stays the same.
        const auto inputWidth = mixerChannelWidth (kind) * channels - (submixes ? 96.0f : 0.0f);
        return {row (16.0f, y, inputWidth), row (16.0f + inputWidth + 28.0f, y, submixes ? 192.0f : 96.0f)};
    }
    if (isPadKind (kind))
    {
        const auto y = minimized ? 40.0f : catalogueHeight (kind) - 214.0f;
        return {{}, row (16.0f, y, catalogueWidth (kind) - 32.0f, 196.0f)};
    }
    // The Gate Buttons, Passive Mixer and MIDI In place their socket rows by their own faces.
    switch (kind)
    {
        case kinds::gateButtons:
            return {{}, row (16.0f, minimized ? 48.0f : 216.0f, gateButtonStripWidth (buttons))};
        case kinds::passiveMixer:
        {
            const auto y = minimized ? 48.0f : 112.0f;
            return {row (16.0f, y, 48.0f * (float)inputCount),
                    row (48.0f * (float)juce::jlimit (2, 16, inputCount) + 80.0f, y, 80.0f)};
        }
        case kinds::midiIn:
            return {{}, row (16.0f, minimized ? 48.0f : 312.0f, 240.0f, 128.0f)};
        default:
            break;
    }

    // A zero box means the kind has no size of its own and falls back to the catalogue. The
    // Sequential Switch's width is worked out from its inputs and has to match moduleBoxSize: four
    // inputs give 320 + 192 = 512 in both.
    const auto width = box.width > 0.0f                  ? box.width
                       : kind == kinds::sequentialSwitch ? 320.0f + 48.0f * (float)juce::jlimit (4, 16, inputCount)
                                                         : catalogueWidth (kind);
    const auto height = box.height > 0.0f ? box.height : panelHeight (kind, minimized);
    const auto y = height - rowOffsetFromBottom;

    if (kind == kinds::bouncePad)
    {
        // Two strips of 96 and a gap of 8 make 200, so the margin gives way before the strips can
        // touch. At width 210 it is 5 and the strips cover 5 to 101 and 109 to 205.
        const auto margin = std::min ((width - 200.0f) / 2.0f, 16.0f);
        return {row (margin, y, 96.0f), row (width - margin - 96.0f, y, 96.0f)};
    }

    const auto& definition = definitionForKind (kind, inputCount, submixes, buttons);
    const auto inputs = (int)definition.inputs.size();
    const auto outputs = (int)definition.outputs.size();
    const auto margin = isTestEquipmentKind (kind) ? 32.0f : 16.0f;
    // These widths and the socket counts below belong to the wide cells in stripCell. Changing a
    // wide cell there without its figure here would make the cells overrun or underfill the strip.
    const auto reserved = kind == kinds::euclideanSequencer ? 102.0f
                          : kind == kinds::pattern          ? 54.0f
                          : kind == kinds::dropsVcf         ? 48.0f
                                                            : 0.0f;
    // Sockets that keep a place of their own beside the reserved width rather than sharing the spacing.
    const auto fixedSockets = (kind == kinds::pattern || kind == kinds::dropsVcf) ? 1
                              : kind == kinds::euclideanSequencer                 ? 2
                                                                                  : 0;
    const auto outputReserve = kind == kinds::complexOscillator ? 56.0f : 0.0f;
    const auto outputAdjust = kind == kinds::complexOscillator ? -1 : 0;
    const auto singleRows = (float)((inputs == 1 ? 1 : 0) + (outputs == 1 ? 1 : 0));
    const auto gap = (inputs > 0 && outputs > 0) ? 28.0f : 0.0f;
    // Counts the sockets that share the spacing. A row with a single socket is left out because it
    // gets a fixed 80 units.
    const auto shared = outputAdjust - fixedSockets + (inputs >= 2 ? inputs : 0) + (outputs >= 2 ? outputs : 0);
    // With width 300, four inputs and one output, 300 - 32 - 28 - 80 = 160 is shared by four, so
    // the spacing is 40. The inputs then end at 176 and the output starts at 204, exactly the gap
    // of 28. The divisor is held at one for panels where no row has two sockets.
    const auto spacing =
        std::min (48.0f, (width - 2.0f * margin - gap - 80.0f * singleRows - reserved - outputReserve) /
                             (float)std::max (shared, 1));

    // The output strip is measured first because the input widths of some kinds depend on what it
    // leaves free.
    SocketRows rows;
    auto outputWidth = 0.0f;
    if (outputs > 0)
    {
        outputWidth = kind == kinds::mpeControls
                          ? width - 2.0f * margin
                          : std::max (80.0f, (float)(outputs + outputAdjust) * spacing + outputReserve);
        rows.outputs = row (width - margin - outputWidth, y, outputWidth);
    }
    if (inputs > 0)
    {
        auto inputWidth = kind == kinds::stepSequencer
                              ? 54.0f * (float)inputs
                              : std::max (80.0f, (float)(inputs - fixedSockets) * spacing + reserved);
        if (kind == kinds::fourBandParametricEq)
        {
            // The equaliser's input strip grows by up to 96 units, as far as the gap before the
            // outputs allows, and stripCell turns that into space between the bands. Without
            // outputs the edge is negative and nothing is added.
            const auto freeEdge = outputs > 0 ? width - margin - outputWidth - 28.0f : -28.0f;
            inputWidth += std::min (96.0f, std::max (0.0f, freeEdge - (margin + inputWidth)));
        }
        else if (kind == kinds::pitchShifter)
            inputWidth = std::min (width - 2.0f * margin - outputWidth - 28.0f, 70.0f * (float)inputs);
        rows.inputs = row (margin, y, inputWidth);
    }
    return rows;
}

PanelShape panelShapeOf (const Module& module, BoxSize box) noexcept
{
    return {.minimized = module.minimized,
            .inputCount = moduleInputCount (module),
            .submixes = module.submixes,
            .box = box,
            .buttons = module.buttons};
}

juce::Rectangle<float> socketPositionForKind (int kind, int port, bool output, const PanelShape& shape)
{
    // The names bind by position, so they must follow the order of the members in PanelShape.
    // Swapping the two integers there would still compile and would mix up inputs and buttons.
    const auto [minimized, inputCount, submixes, box, buttons] = shape;
    if (port < 0)
        return {};
    if (kind == kinds::cvMixer)
        return cvMixerCell (port, output, minimized, inputCount, submixes);
    if (isChannelMixerKind (kind))
        return mixerCell (kind, port, output, minimized, inputCount, buttons);

    // The mixers have returned above because their cells come from the channel count, with port
    // checks of their own. From here on the definition decides which ports exist, and the count is
    // at least one, so stripCell can divide by it.
    const auto& definition = definitionForKind (kind, inputCount, submixes, buttons);
    const auto& sockets = output ? definition.outputs : definition.inputs;
    const auto count = (int)sockets.size();
    if (port >= count)
        return {};

    if (kind == kinds::passiveMixer)
    {
        const auto y = minimized ? 48.0f : 112.0f;
        if (output)
            return row (48.0f * (float)juce::jlimit (2, 16, inputCount) + 80.0f, y, 80.0f);
        return row (16.0f + 48.0f * (float)port, y, 48.0f);
    }
    if (kind == kinds::gateButtons && output)
    {
        const auto product = 100.0f * (float)buttons;
        // Centres the buttons in the strip, whose left edge is at 16. One button in the 144-wide
        // strip starts at (144 - 100 + 32) / 2 = 38; from two buttons on, the strip fits exactly
        // and the first starts at 16.
        const auto x = (gateButtonStripWidth (buttons) - product + 32.0f) / 2.0f + 100.0f * (float)port;
        return row (x, minimized ? 48.0f : 216.0f, 100.0f);
    }
    if (kind == kinds::midiIn && output)
        return midiInCell (port, minimized);
    if (isPadKind (kind) && output)
        return padCell (kind, port, minimized, box);

    const auto rows = socketRowAreas (kind, minimized, inputCount, submixes, buttons, box);
    const auto& strip = output ? rows.outputs : rows.inputs;
    if (strip.isEmpty())
        return {};
    const auto slot = output ? outputSlot (kind, port, sockets) : inputSlot (kind, port, count);
    return stripCell (kind, port, output, strip, count, slot);
}

juce::Point<float> socketPosition (const Module& module, int port, bool output)
{
    // Without facts about the hosted plug-in, a Host is laid out at its own box size and as if it
    // had no sidechain.
    return socketPosition (module, port, output, HostPanelFacts{moduleBoxSize (module), false});
}

juce::Point<float> socketPosition (const Module& module, int port, bool output, const HostPanelFacts& host)
{
    const auto& definition = definitionOf (module);
    const auto count = (int)(output ? definition.outputs.size() : definition.inputs.size());
    // The formulas for the Host, external modules and the Snapshot Switch would give a point for
    // nearly any number, so the port is checked first. An unknown port goes on to
    // socketPositionForKind.
    const auto known = port >= 0 && port < count;

    if (known && module.kind == kinds::host)
        return hostSocketPosition (port, output, host);
    if (known && module.kind == kinds::external)
        return externalSocketPosition (module, port, output);
    if (known && module.kind == kinds::snapshotSwitch && !output)
        return snapshotSwitchSocketPosition (module, port);

    // Kinds without a size per instance pass an empty box, which makes socketRowAreas use the
    // catalogue size.
    const auto box = isInstanceSizedKind (module.kind) ? moduleBoxSize (module) : BoxSize{};
    const auto cell = socketPositionForKind (module.kind, port, output, panelShapeOf (module, box));
    return {cell.getCentreX(), socketCentreY (module, cell)};
}

BoxSize fitHostDisplaySize (const Module& module, int editorWidth, int editorHeight)
{
    const auto box = moduleBoxSize (module);
    // Only a host module shows a plug-in's editor, which it is sized to fit.
    if (module.kind != kinds::host || editorWidth <= 0 || editorHeight <= 0)
        return box;

    // The panel needs 32 units beside the editor and 197 above and below it. In the default 832 x
    // 680 box an editor of 1600 x 900 scales by min (0.5, 0.537) = 0.5, which gives a panel of 832
    // x 647.
    const auto scale =
        std::min ((module.hostWidth - 32.0f) / (float)editorWidth, (module.hostHeight - 197.0f) / (float)editorHeight);
    const auto fittedWidth = scale * (float)editorWidth + 32.0f;
    const auto fittedHeight = scale * (float)editorHeight + 197.0f;
    BoxSize fitted;
    // The least sizes of 704 and 250 win over the fitted ones, so a small or narrow editor gets
    // empty space around it. A minimized Host keeps its box height, since no editor height
    // applies.
    fitted.width = fittedWidth < 704.0f ? 704.0f : std::min (box.width, fittedWidth);
    fitted.height = module.minimized        ? box.height
                    : fittedHeight < 250.0f ? 250.0f
                                            : std::min (box.height, fittedHeight);
    return fitted;
}

float mixerChannelWidth (Kind kind) noexcept
{
    // The Mixer's channel strip is narrow and the Stereo Advanced Mixer's wide; the other mixers share one width.
    switch (kind)
    {
        // Each width is 44 units per socket in mixerSocketsPerChannel plus 8. A kind changed in
        // one function must change in the other, or sockets drift away from their channel strips.
        case kinds::mixer:
            return 96.0f;
        case kinds::stereoAdvancedMixer:
            return 184.0f;
        default:
            return 140.0f;
    }
}
} // namespace tessivane
