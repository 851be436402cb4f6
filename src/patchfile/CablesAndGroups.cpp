/*
 * Writes a patch's groups and cables as XML children and reads them back. The readers only append
 * what the elements hold; finishCablesAndGroups then converts the whole patch to its in-memory
 * form, which needs the modules in place because input numbers depend on the destination's kind.
 * An empty string means success, and any other is the message that stops the read.
 */
#include "patchfile/CablesAndGroups.h"

#include "catalogue/Kinds.h"
#include "model/ModuleLookup.h"
#include "patchfile/FileKinds.h"
#include "patchfile/GroupFitting.h"
#include "patchfile/PortNumbering.h"
#include "patchfile/XmlValues.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace tessivane
{
namespace
{
using namespace filekinds;

// A cable whose destination module is not in the patch keeps its port number unchanged, since
// there is no kind to map it by.
int storedInputIndex (const Patch& patch, const Cable& cable)
{
    const auto* destination = findModule (patch, cable.to.module);
    return destination != nullptr ? fileInputIndex (destination->kind, cable.to.port) : cable.to.port;
}

bool isSubmixOutput (int port) noexcept
{
    return port == 2 || port == 3;
}

// Older Wake Filters had two inputs (0 and 1, and again 6 and 7) where there is one now: a source wired
// into both of a pair becomes one cable.
void mergeWakeFilterInputs (Patch& patch)
{
    std::set<int> wakeFilters;
    for (const auto& module : patch.modules)
        if (module.kind == kinds::dropsVcf)
            wakeFilters.insert (module.id);
    if (wakeFilters.empty())
        return;

    const auto intoWakeFilter = [&wakeFilters] (const Cable& cable)
    { return wakeFilters.count (cable.to.module) != 0; };
    using Key = std::tuple<int, int, int, int>;
    // The port is passed separately so that a cable into input 1 can be looked up as if it went
    // into input 0.
    const auto keyOf = [] (const Cable& cable, int port) {
        return Key{cable.from.module, cable.from.port, cable.to.module, port};
    };

    // Collected in full before anything is erased, so the order of a pair's cables does not
    // matter. With output 0 of module 5 wired into inputs 0 and 1 of filter 9, the key {5, 0, 9,
    // 0} is kept here and the cable into input 1 goes. A source wired into input 1 alone has no
    // such key and stays.
    std::set<Key> kept;
    for (const auto& cable : patch.cables)
        if (intoWakeFilter (cable) && (cable.to.port == 0 || cable.to.port == 6))
            kept.insert (keyOf (cable, cable.to.port));

    std::erase_if (patch.cables,
                   [&] (const Cable& cable)
                   {
                       if (!intoWakeFilter (cable))
                           return false;
                       return (cable.to.port == 1 && kept.count (keyOf (cable, 0)) != 0) ||
                              (cable.to.port == 7 && kept.count (keyOf (cable, 6)) != 0);
                   });

    // Must follow the erasing, which compares the stored numbers 0, 1, 6 and 7 that this step
    // replaces.
    for (auto& cable : patch.cables)
        if (intoWakeFilter (cable))
            cable.to.port = wakeFilterMemoryInput (cable.to.port);
}

// Stops at the first input it cannot place, with the cables before it already renumbered, so a
// patch that brought back a message is only partly converted.
juce::String renumberInputs (Patch& patch, const LegacyMarks& marks)
{
    for (auto& cable : patch.cables)
    {
        if (const auto* destination = findModule (patch, cable.to.module))
            cable.to.port = memoryInputIndex (destination->kind, cable.to.port);

        // An older Audio Multi Out had one input pair and a destination; its pair is now chosen by port.
        const auto multiOut = marks.audioMultiOutDestinations.find (cable.to.module);
        if (multiOut == marks.audioMultiOutDestinations.end())
            continue;
        // With destination 3, inputs 0 and 1 become 6 and 7. Inputs 2 and 3 become 18 and 19
        // whatever the destination, and 4 or above is refused.
        if (cable.to.port < 2)
            cable.to.port += 2 * multiOut->second;
        else if (cable.to.port <= 3)
            cable.to.port += 16;
        else
            return "Invalid legacy Audio Multi Out input.";
    }
    return {};
}

// Only ever switches submixes on. The port test alone is not enough, as other kinds can have
// outputs 2 and 3 too, so enable also checks that the source exists and is a CV Mixer.
void enableUsedSubmixes (Patch& patch)
{
    const auto enable = [&patch] (int moduleId)
    {
        if (auto* module = findModule (patch, moduleId); module != nullptr && module->kind == kinds::cvMixer)
            module->submixes = true;
    };

    for (const auto& cable : patch.cables)
        if (isSubmixOutput (cable.from.port))
            enable (cable.from.module);

    // A performance element can use a submix without a cable, through either side of its
    // connection.
    for (const auto& element : patch.performanceElements)
        if (isSubmixOutput (element.connection.sourcePort) || isSubmixOutput (element.connection.sourceRightPort))
            enable (element.connection.sourceModule);
}

// Older Pads had a fourth output that is gone; cables from it would point at nothing.
void dropCablesFromOlderPads (Patch& patch, const LegacyMarks& marks)
{
    if (marks.olderPads.empty())
        return;
    // Port 3 is the fourth output, counted from 0; the marks limit this to the pads noted as
    // older, so other modules keep their cables from that port.
    std::erase_if (patch.cables, [&marks] (const Cable& cable)
                   { return cable.from.port == 3 && marks.olderPads.count (cable.from.module) != 0; });
}
} // namespace

void writeGroupElements (juce::XmlElement& graph, const Patch& patch)
{
    for (const auto& group : patch.groups)
    {
        auto* element = graph.createNewChildElement ("GROUP");
        element->setAttribute ("id", group.id);
        writeFloat (*element, "x", group.x);
        writeFloat (*element, "y", group.y);
        writeFloat (*element, "width", group.width);
        writeFloat (*element, "height", group.height);
        element->setAttribute ("title", group.title);
        element->setAttribute ("colour", group.colour);
        for (const auto member : group.members)
            element->createNewChildElement ("MEMBER")->setAttribute ("module", member);
    }
}

void writeCableElements (juce::XmlElement& graph, const Patch& patch)
{
    for (const auto& cable : patch.cables)
    {
        auto* element = graph.createNewChildElement ("CABLE");
        element->setAttribute ("from", cable.from.module);
        element->setAttribute ("out", cable.from.port);
        element->setAttribute ("to", cable.to.module);
        // The only number translated on the way out; the output port is written as it is held in
        // memory.
        element->setAttribute ("in", storedInputIndex (patch, cable));
        // Left out when false, which matches the default that readCableElement falls back on.
        if (cable.feedback)
            element->setAttribute ("feedback", "1");
    }
}

// Missing numbers read as 0 and children with other tags are skipped. Too many members returns
// before the group is appended, while one group too many is already in the patch when its message
// is returned.
juce::String readGroupElement (const juce::XmlElement& element, Patch& patch)
{
    ModuleGroup group;
    group.id = readInteger (element, "id", 0);
    group.x = readFloat (element, "x", 0.0f);
    group.y = readFloat (element, "y", 0.0f);
    group.width = readFloat (element, "width", 0.0f);
    group.height = readFloat (element, "height", 0.0f);
    group.title = element.getStringAttribute ("title");
    group.colour = readInteger (element, "colour", 0);

    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (!hasTag (*child, "MEMBER"))
            continue;
        group.members.push_back (readInteger (*child, "module", 0));
        if ((int)group.members.size() > maximumGroupMembersInFile)
            return "Too many group members.";
    }

    patch.groups.push_back (std::move (group));
    if ((int)patch.groups.size() > maximumGroupsInFile)
        return "Too many module groups.";
    return {};
}

// Neither end is checked against the patch's modules here. The last value of each end is true for
// the output side and false for the input side. The limit is tested after appending, so 256 cables
// pass and the 257th fails.
juce::String readCableElement (const juce::XmlElement& element, Patch& patch)
{
    Cable cable;
    cable.from = {readInteger (element, "from", 0), readInteger (element, "out", 0), true};
    cable.to = {readInteger (element, "to", 0), readInteger (element, "in", 0), false};
    cable.feedback = readBoolean (element, "feedback", false);

    patch.cables.push_back (cable);
    if ((int)patch.cables.size() > maximumCablesInFile)
        return "Too many cables.";
    return {};
}

// The order matters: merging looks for stored input numbers, so it has to come before renumbering.
// A message from renumbering returns at once, leaving groups unfitted, submixes untouched and the
// older pads' cables in place.
juce::String finishCablesAndGroups (Patch& patch, const GraphReadContext& context)
{
    mergeWakeFilterInputs (patch);
    if (auto message = renumberInputs (patch, context.marks); message.isNotEmpty())
        return message;
    for (auto& group : patch.groups)
        fitGroupToGrownMembers (group, patch, context.marks, context.edition);
    enableUsedSubmixes (patch);
    dropCablesFromOlderPads (patch, context.marks);
    return {};
}
} // namespace tessivane
