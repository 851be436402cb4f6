/*
 * Decides whether a patch's performance view is acceptable: where its parts lie, how they look,
 * and which module outputs its meters read. An element passes two tests, first its own shape and
 * then its connection against the modules of the patch. The view check goes through placements,
 * macro appearances and elements in that order and returns the text of the first rule that fails,
 * or an empty string when none does. The functions only read their arguments and keep no state
 * between calls.
 */
#include "model/ValidationSteps.h"

#include "model/KindRoles.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr float layoutLimit = 20000.0f;
constexpr float elementSizeLimit = 2048.0f;
constexpr int elementTextLimit = 256;
constexpr int lastSourcePort = 34; // the sixteen-pad kind has the most outputs: 35

// One row of the table below. Rows are looked up by element kind number, so a new kind needs its
// row at the same position; a row left out at the end would be filled with zeros and lift that
// minimum.
struct ElementSize
{
    float width;
    float height;
};

// The smallest size each element kind accepts, by kind number.
constexpr std::array<ElementSize, performanceElementKindCount> smallestElementSizes{{
    {64, 64},   {128, 80}, {16, 64},   {48, 16},   {64, 64},   {64, 64},  {64, 64},  {64, 64},  {16, 64},
    {16, 64},   {16, 64},  {16, 64},   {16, 64},   {16, 64},   {16, 64},  {128, 80}, {128, 80}, {128, 80},
    {128, 80},  {128, 80}, {96, 144},  {128, 144}, {48, 16},   {16, 48},  {16, 48},  {64, 64},  {64, 64},
    {64, 64},   {64, 64},  {24, 24},   {32, 16},   {48, 16},   {32, 32},  {128, 80}, {128, 80}, {128, 128},
    {256, 128}, {192, 80}, {192, 112}, {192, 80},  {192, 112}, {128, 80}, {128, 80}, {240, 80}, {240, 128},
}};

// Meters, lamps and LEDs: the kinds that show a module output.
bool isMeteringKind (int kind)
{
    using Element = PerformanceElementKind;
    // Both ends count as inside, and the enumerators are compared as numbers, so reordering the
    // enum changes which kinds fall between them.
    const auto within = [kind] (Element first, Element last) { return kind >= (int)first && kind <= (int)last; };
    return within (Element::vuMeter, Element::vuMeter) || within (Element::monoVuMeter, Element::stereoBarMeter) ||
           within (Element::roundLed, Element::stereoBenchDigitalMeter);
}

// The per-pad note outputs that follow the three shared outputs of the pad kinds.
bool isPadNoteOutput (Kind kind, int outputIndex)
{
    // The pad kinds' per-pad note outputs, each over its own pad count.
    switch (kind)
    {
        case kinds::pads:
            return outputIndex >= 3 && outputIndex <= 18;
        case kinds::pads4:
            return outputIndex >= 3 && outputIndex <= 6;
        case kinds::pads8:
            return outputIndex >= 3 && outputIndex <= 10;
        default:
            return false;
    }
}

bool isValidSourcePort (int port)
{
    // -1 stands for no single port. This is a range test only; whether the module really has the
    // port is settled later by canMeterOutput.
    return port >= -1 && port <= lastSourcePort;
}
} // namespace

bool canMeterOutput (const Module& module, int outputIndex)
{
    const auto& outputs = definitionOf (module).outputs;
    if (outputIndex < 0 || (size_t)outputIndex >= outputs.size())
        return false;

    const auto& name = outputs[(size_t)outputIndex].name;
    return name != "NOTE" && name != "PITCH" && !isPadNoteOutput (module.kind, outputIndex);
}

bool isValidPerformanceAppearance (const PerformanceAppearance& appearance)
{
    // The end is exclusive: knobStyle with end 5 accepts 0 to 4.
    const auto below = [] (int style, int end) { return style >= 0 && style < end; };
    return below (appearance.knobStyle, 5) && below (appearance.faderStyle, 2) && below (appearance.controlLayout, 3) &&
           below (appearance.controlSize, 3) && below (appearance.buttonStyle, 4) && below (appearance.boxStyle, 4);
}

bool isValidPerformanceElement (const PerformanceElement& element)
{
    const auto kind = (int)element.kind;
    if (element.id < 1 || element.id > maxObjectId || kind < 0 || kind >= performanceElementKindCount)
        return false;

    using validation::isInRange;
    const auto smallest = smallestElementSizes[(size_t)kind];
    // Limits are inclusive and NaN fails them. Kind 1, with a smallest size of 128 by 80, accepts
    // widths 128 to 2048 and refuses 127.
    if (!isInRange (element.x, -layoutLimit, layoutLimit) || !isInRange (element.y, -layoutLimit, layoutLimit) ||
        !isInRange (element.width, smallest.width, elementSizeLimit) ||
        !isInRange (element.height, smallest.height, elementSizeLimit))
        return false;

    const auto& connection = element.connection;
    if (!isValidPerformanceAppearance (element.appearance) || element.text.length() > elementTextLimit ||
        connection.sourceModule < -1 || !isValidSourcePort (connection.sourcePort) ||
        !isValidSourcePort (connection.sourceRightPort))
        return false;

    // Panels, sides and labels show nothing.
    return isMeteringKind (kind) ||
           (connection.sourceModule == 0 && connection.sourcePort == -1 && connection.sourceRightPort == -1);
}

namespace validation
{
bool isValidPerformanceConnection (const ModuleIndex& index, const PerformanceConnection& connection)
{
    if (connection.sourceModule < -1)
        return false;
    // 0 and -1 name no module to look up, so a port beside them would have nothing to refer to.
    if (connection.sourceModule <= 0)
        return connection.sourcePort == -1 && connection.sourceRightPort == -1;

    const auto* module = index.find (connection.sourceModule);
    if (module == nullptr)
        return false;

    // Port -1 meters a whole output module.
    if (connection.sourcePort == -1)
        return isAudioOutputKind (module->kind) && connection.sourceRightPort == -1;

    // A right port of -1 means a meter on a single output; otherwise both outputs have to pass on
    // their own, and nothing here requires them to be a stereo pair.
    return canMeterOutput (*module, connection.sourcePort) &&
           (connection.sourceRightPort == -1 || canMeterOutput (*module, connection.sourceRightPort));
}

juce::String validatePerformanceView (const Patch& patch, const ModuleIndex& index)
{
    for (const auto& placement : patch.performancePlacement)
        if (placement.has_value() && !(isInRange (placement->x, -layoutLimit, layoutLimit) &&
                                       isInRange (placement->y, -layoutLimit, layoutLimit)))
            return "Invalid performance layout.";

    for (const auto& appearance : patch.macroAppearance)
        if (!isValidPerformanceAppearance (appearance))
            return "Invalid performance appearance.";

    const auto& elements = patch.performanceElements;
    // Tested before the loop because the search for repeated ids compares each element with the
    // earlier ones, so its cost grows with the square of the count.
    if (elements.size() > (size_t)maxPerformanceElements)
        return "Too many performance elements.";

    for (auto element = elements.begin(); element != elements.end(); ++element)
    {
        const bool repeatedId = std::any_of (
            elements.begin(), element, [&] (const PerformanceElement& earlier) { return earlier.id == element->id; });
        if (!isValidPerformanceElement (*element) || !isValidPerformanceConnection (index, element->connection) ||
            repeatedId)
            return "Invalid performance element.";
    }
    return {};
}
} // namespace validation

bool isValidPerformanceConnection (const std::vector<Module>& modules, const PerformanceConnection& connection)
{
    // The temporary index refers to `modules` and lasts until the end of this statement. It is
    // rebuilt at each call, so many checks against one list should share an index through the
    // overload above.
    return validation::isValidPerformanceConnection (validation::ModuleIndex (modules), connection);
}
} // namespace tessivane
