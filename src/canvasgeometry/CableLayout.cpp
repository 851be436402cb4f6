/*
 * Turns a patch into cable paths, colours, connected sockets and panel occluders, and keeps them
 * so an unchanged patch costs only a comparison. choosePass checks the patch against the stored
 * keys and cable list; run then moves the old keys aside, builds new keys and occluders, and hands
 * over to a structural or a geometry pass. The structural pass refills every list, while the
 * geometry pass keeps the entries and their order and replaces only positions and paths. Both lay
 * out cables through cablePath, which also notes each cable's ends so a later geometry pass can
 * tell which cables a moved panel touches.
 */
#include "canvasgeometry/CableLayout.h"
#include "canvasgeometry/RenderGeometry.h"
#include "faces/FaceControls.h"

#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "model/VoiceTable.h"

namespace tessivane
{

namespace
{
// Replaces the caller's margin in cablePath, so the margin in the options passed to run never
// reaches makeCablePath.
constexpr float cableMargin = 9.0f;
// One bit per input in a 32-bit mask. Shifting 1u by 32 or more is undefined, so structuralPass
// checks a port against this before it shifts.
constexpr std::uint32_t connectedInputPorts = 32;

// Order counts: the same cables in another order are a change, because cableGeometries and
// cableEnds are matched to the patch's cables by index.
bool sameCableLists (const std::vector<Cable>& a, const std::vector<Cable>& b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

// The signal type of output `port` of a module, or none when the port does not exist.
std::optional<std::int32_t> outputSignalType (const Module& module, std::int32_t port)
{
    const auto& outputs = definitionOf (module).outputs;
    if (port < 0 || (size_t)port >= outputs.size())
        return std::nullopt;
    return (std::int32_t)outputs[(size_t)port].type;
}

// An instance in its kind's second socket layout (the Arpeggiator in its "Chord" order).
bool isChordArpeggiator (const Module& module) noexcept
{
    // The function pointer is null for a kind with no second layout, which then reads as false.
    const auto second = controlFaceOf (module.kind).panel.secondLayout;
    return second != nullptr && second (module);
}
} // namespace

ModuleLayoutKey ModuleLayoutKey::of (const Module& module, const HostPluginFacts* plugins)
{
    ModuleLayoutKey key;
    key.moduleId = module.id;
    key.instanceToken = module.instanceToken;
    key.kind = module.kind;
    key.voiceMode = module.voiceMode;
    key.arpeggiatorFlag = isChordArpeggiator (module);
    key.minimised = module.minimized;
    key.position = {module.x, module.y};
    // Stored before the face scale. Code that needs the area on the canvas multiplies it by
    // faceScale of the key's kind, as rebuildOccluders and findMovedModules do.
    key.panelSize = moduleDisplaySize (module, plugins);
    key.snapshotSlotMask = module.snapshotSlotMask;
    key.hostHasSidechain = hostPanelFacts (module, plugins).hasSidechain;
    return key;
}

// choosePass spells out these same five comparisons against the module itself, so a field added
// here has to be added there as well, or a change to it will not bring on a structural pass.
bool ModuleLayoutKey::sameIdentity (const ModuleLayoutKey& other) const noexcept
{
    return moduleId == other.moduleId && instanceToken == other.instanceToken && kind == other.kind &&
           voiceMode == other.voiceMode && arpeggiatorFlag == other.arpeggiatorFlag;
}

// findMovedModules uses this to pick the modules to lay out again, and choosePass tests the same
// five fields to ask for the pass. Keep the two in step: a field known only to choosePass leaves
// no module marked as moved, and the pass then lays out everything.
bool ModuleLayoutKey::sameGeometry (const ModuleLayoutKey& other) const noexcept
{
    return minimised == other.minimised && position == other.position && panelSize == other.panelSize &&
           snapshotSlotMask == other.snapshotSlotMask && hostHasSidechain == other.hostHasSidechain;
}

// The colours are ARGB with full alpha, so the 0 for an unknown type, being fully transparent,
// cannot be mistaken for one of them.
std::uint32_t cableColour (std::int32_t signalType) noexcept
{
    switch (signalType)
    {
        case (std::int32_t)SignalType::audio:
            return 0xffefb082;
        case (std::int32_t)SignalType::control:
            return 0xffbca5eb;
        case (std::int32_t)SignalType::event:
            return 0xff8dd5bd;
        default:
            return 0;
    }
}

// Only the socket's offset is scaled, not the module's position: a module at (100, 50) with a face
// scale of 0.5 and a socket at (20, 10) gives (110, 55).
juce::Point<float> socketCanvasPosition (const Patch& patch, const Endpoint& socket, const HostPluginFacts* plugins)
{
    const auto* module = findModule (patch, socket.module);
    if (module == nullptr)
        return {};
    return juce::Point<float> (module->x, module->y) +
           displayedSocketPosition (*module, socket.port, socket.output, plugins) * faceScale (module->kind);
}

CableLayoutPass CableLayoutCache::choosePass (const Patch& patch, bool force,
                                              const HostPluginFacts* plugins) const noexcept
{
    // Equal module counts are needed before the walk below, which reads moduleLayoutKeys with the
    // patch's indices.
    if (patch.voices != layoutVoiceCount || patch.modules.size() != moduleLayoutKeys.size() ||
        !sameCableLists (patch.cables, laidOutCables))
        return CableLayoutPass::structural;

    // A forced call starts out as a geometry change but still walks the modules, because one with
    // a changed identity must raise the answer to structural.
    bool geometryChanged = force;
    for (size_t i = 0; i < patch.modules.size(); ++i)
    {
        const auto& module = patch.modules[i];
        const auto& key = moduleLayoutKeys[i];
        // The identity fields are read straight from the module, so the unchanged walk builds nothing.
        if (module.id != key.moduleId || module.instanceToken != key.instanceToken || module.kind != key.kind ||
            module.voiceMode != key.voiceMode || isChordArpeggiator (module) != key.arpeggiatorFlag)
            return CableLayoutPass::structural;
        // Once one geometry change is known the sizes no longer matter, but the identity test
        // above still runs for the remaining modules.
        if (!geometryChanged)
        {
            const bool moved = module.minimized != key.minimised || module.x != key.position.x ||
                               module.y != key.position.y || module.snapshotSlotMask != key.snapshotSlotMask;
            // The display size and the plug-in facts are looked up only when the plain fields all
            // match, since || stops at the first difference.
            geometryChanged = moved || !(moduleDisplaySize (module, plugins) == key.panelSize) ||
                              hostPanelFacts (module, plugins).hasSidechain != key.hostHasSidechain;
        }
    }
    return geometryChanged ? CableLayoutPass::geometry : CableLayoutPass::none;
}

void CableLayoutCache::run (CableLayoutPass pass, const Patch& patch, const CablePathOptions& options)
{
    if (pass == CableLayoutPass::none)
        return;

    // Swapping keeps the last pass's keys for findMovedModules and reuses both vectors' storage.
    // The stale keys this leaves in moduleLayoutKeys do no harm, because rebuildKeys overwrites
    // every entry.
    std::swap (previousKeys, moduleLayoutKeys);
    rebuildKeys (patch, options.plugins);
    if (pass == CableLayoutPass::structural)
    {
        // Copied only here: a geometry pass is chosen only when the voice count and the cables
        // already match, and when each module still has the id its index was stored under.
        layoutVoiceCount = patch.voices;
        laidOutCables = patch.cables;
        moduleIndexById.clear();
        for (size_t i = 0; i < patch.modules.size(); ++i)
            moduleIndexById.emplace (patch.modules[i].id, i); // the first module with an id wins
    }
    // Reads the new keys, so it must follow rebuildKeys. It is needed for a geometry pass too, as
    // moving a panel changes what it covers.
    rebuildOccluders (patch);

    if (pass == CableLayoutPass::structural)
        structuralPass (patch, options);
    else
        geometryPass (patch, options);
    ++generation;
}

// Works from laidOutCables and moduleLayoutKeys, which run overwrites. Asked after a structural
// pass on the same patch, it would compare that patch with itself.
bool CableLayoutCache::inputsChanged (std::int32_t moduleId, const Patch& patch) const
{
    // The old list: cables that ended at the module and whose source had a key, with that key's token.
    std::vector<std::pair<Cable, std::uint64_t>> before, after;
    for (const auto& cable : laidOutCables)
    {
        if (cable.to.module != moduleId)
            continue;
        for (const auto& key : moduleLayoutKeys)
            if (key.moduleId == cable.from.module)
            {
                before.emplace_back (cable, key.instanceToken);
                // Stops at the first key with the id, the same choice moduleIndexById makes, so a
                // duplicated id does not add the cable twice.
                break;
            }
    }
    // A cable whose source module is missing is left out here as it is above, so a dangling cable
    // that comes or goes is no change of inputs.
    for (const auto& cable : patch.cables)
        if (cable.to.module == moduleId)
            if (const auto* source = findModule (patch, cable.from.module))
                after.emplace_back (cable, source->instanceToken);
    // The pairs are compared in order, so two inputs' cables changing places counts as a change,
    // and so does a source with the same id but a new instance token.
    return before != after;
}

// The map is refilled only by structural passes. Its indices still hold after a geometry pass,
// which is chosen only while ids and module order are unchanged.
std::optional<size_t> CableLayoutCache::indexOf (std::int32_t moduleId) const noexcept
{
    const auto found = moduleIndexById.find (moduleId);
    if (found == moduleIndexById.end())
        return std::nullopt;
    return found->second;
}

void CableLayoutCache::rebuildKeys (const Patch& patch, const HostPluginFacts* plugins)
{
    moduleLayoutKeys.resize (patch.modules.size());
    for (size_t i = 0; i < patch.modules.size(); ++i)
        moduleLayoutKeys[i] = ModuleLayoutKey::of (patch.modules[i], plugins);
}

// Modules later in the patch lie above earlier ones, so each module is tested only against those
// after it: 4 modules make 6 pairs. The last module's list stays empty.
void CableLayoutCache::rebuildOccluders (const Patch& patch)
{
    const auto count = patch.modules.size();
    // Clearing the inner lists before the resize keeps their storage for the next fill, which
    // matters during a drag when this runs again and again.
    for (auto& list : moduleOccluders)
        list.clear();
    moduleOccluders.resize (count);

    for (size_t i = 0; i < count; ++i)
    {
        const auto& lower = moduleLayoutKeys[i];
        const auto lowerScale = faceScale (lower.kind);
        // A little below and right of the panel, where the socket rims and the shadow reach.
        const juce::Rectangle<float> area (lower.position.x, lower.position.y,
                                           lower.panelSize.width * lowerScale + 4.0f,
                                           lower.panelSize.height * lowerScale + 6.0f);
        // Written as a negated "greater than" so that a NaN size is skipped too; a plain "<= 0"
        // test would let it through.
        if (!(area.getWidth() > 0.0f && area.getHeight() > 0.0f))
            continue;
        for (size_t j = i + 1; j < count; ++j)
        {
            const auto& upper = moduleLayoutKeys[j];
            const auto scale = faceScale (upper.kind);
            const juce::Rectangle<float> panel (upper.position.x, upper.position.y, upper.panelSize.width * scale,
                                                upper.panelSize.height * scale);
            if (!(panel.getWidth() > 0.0f && panel.getHeight() > 0.0f))
                continue;
            // Edges that only touch do not overlap. With a lower panel from x = 0 to 100 the area
            // reaches 104, so a panel starting at 103 counts and one starting at 104 does not.
            if (!(panel.getX() < area.getRight() && panel.getY() < area.getBottom() && panel.getRight() > area.getX() &&
                  panel.getBottom() > area.getY()))
                continue;
            const auto covers = panelCovers (panel, scale);
            moduleOccluders[i].insert (moduleOccluders[i].end(), covers.begin(), covers.end());
        }
    }
}

CableGeometry CableLayoutCache::cablePath (const Patch& patch, size_t index, const CablePathOptions& options)
{
    const auto& cable = patch.cables[index];
    const auto start = socketCanvasPosition (patch, cable.from, options.plugins);
    const auto end = socketCanvasPosition (patch, cable.to, options.plugins);
    // Only ever grows, so laying out one cable in a geometry pass leaves the recorded ends of the
    // others in place.
    cableEnds.resize (std::max (cableEnds.size(), index + 1));
    cableEnds[index] = {start, end};

    // Works on a copy, so laidOutOptions is later compared with the caller's own values and not
    // with the ones set here.
    auto pathOptions = options;
    pathOptions.margin = cableMargin;
    pathOptions.extraSag = 0.0f;
    return makeCablePath (patch, cable.from.module, cable.to.module, start, end, pathOptions);
}

// A false result tells geometryPass to lay out everything; movedModules and movedAreas are only
// meaningful after true.
bool CableLayoutCache::findMovedModules (const CablePathOptions& options)
{
    const auto sameOptions = options.slack == laidOutOptions.slack && options.margin == laidOutOptions.margin &&
                             options.plugins == laidOutOptions.plugins;
    // Stored before the early return below, so that the next pass compares with the options this
    // one used even when everything is laid out.
    laidOutOptions = options;
    movedModules.assign (moduleLayoutKeys.size(), false);
    movedAreas.clear();
    if (!sameOptions || previousKeys.size() != moduleLayoutKeys.size())
        return false;

    const auto panelArea = [] (const ModuleLayoutKey& key)
    {
        const auto scale = faceScale (key.kind);
        return juce::Rectangle<float> (key.position.x, key.position.y, key.panelSize.width * scale,
                                       key.panelSize.height * scale);
    };
    for (size_t i = 0; i < moduleLayoutKeys.size(); ++i)
    {
        if (moduleLayoutKeys[i].sameGeometry (previousKeys[i]))
            continue;
        movedModules[i] = true;
        // Both areas are needed: a cable end the panel has just uncovered needs a new path as much
        // as one it now covers. A panel 100 wide dragged from x = 0 to x = 300 gives 0 to 100 and
        // 300 to 400, and an end at 200 is left alone.
        movedAreas.push_back (panelArea (previousKeys[i]));
        movedAreas.push_back (panelArea (moduleLayoutKeys[i]));
    }
    // A pass asked for with nothing moved (the view's options changed) lays out everything.
    return !movedAreas.empty();
}

// A cable's path depends on its two modules and on the modules that cover either end, so it keeps its
// path unless one of its modules moved or a moved panel covers, or covered, one of its ends.
bool CableLayoutCache::cableNeedsNewPath (const Cable& cable, size_t index) const noexcept
{
    for (const auto id : {cable.from.module, cable.to.module})
    {
        // An id with no module has no index and is passed over; socketCanvasPosition puts such an
        // end at the origin, where it stays.
        const auto module = indexOf (id);
        if (module.has_value() && movedModules[*module])
            return true;
    }
    if (index >= cableEnds.size())
        return true;
    // The ends are those of the cable's last layout. They are still right here, because a cable
    // with a moved module has already returned true.
    const auto [start, end] = cableEnds[index];
    // The extra unit takes in ends on the panel's rim, which contains() would miss on the right
    // and bottom edges: a panel ending at x = 200 also catches an end at 200.5.
    for (const auto& area : movedAreas)
        if (area.expanded (1.0f).contains (start) || area.expanded (1.0f).contains (end))
            return true;
    return false;
}

// Needs moduleIndexById and the keys to be up to date, which run sees to first. Cables are laid
// out in one loop, then each module's sockets are matched against the whole cable list in another.
void CableLayoutCache::structuralPass (const Patch& patch, const CablePathOptions& options)
{
    const auto voiceTable = computeVoiceTable (patch);

    cableGeometries.clear();
    cableEnds.clear();
    connectedSockets.clear();
    connectedInputMasks.clear();
    cableGeometries.reserve (patch.cables.size());
    cableEnds.reserve (patch.cables.size());
    laidOutOptions = options;

    for (size_t i = 0; i < patch.cables.size(); ++i)
    {
        const auto& cable = patch.cables[i];
        // Port 3 sets the bit with value 8; a negative port or one from 32 up leaves the mask
        // alone.
        if (cable.to.port >= 0 && (std::uint32_t)cable.to.port < connectedInputPorts)
            connectedInputMasks[cable.to.module] |= 1u << (std::uint32_t)cable.to.port;

        auto geometry = cablePath (patch, i, options);
        const auto sourceIndex = indexOf (cable.from.module);
        // A cable without a source module keeps the colour and voice count makeCablePath gave it.
        // It is still added below, so geometries and cables share their indices.
        if (sourceIndex.has_value())
        {
            const auto& source = patch.modules[*sourceIndex];
            const auto* socket = socketDefinition (source, cable.from);
            geometry.colour = socket != nullptr ? cableColour ((std::int32_t)socket->type) : 0;
            geometry.voices = *sourceIndex < voiceTable.size() ? voiceTable[*sourceIndex] : 1;
        }
        cableGeometries.push_back (std::move (geometry));
    }

    for (auto& links : moduleSocketLinks)
        links.clear();
    moduleSocketLinks.resize (patch.modules.size());

    std::vector<SocketSource> sources;
    for (size_t m = 0; m < patch.modules.size(); ++m)
    {
        const auto& module = patch.modules[m];
        const auto& definition = definitionOf (module);
        // Inputs go before outputs, so both connectedSockets and a module's links are ordered by
        // module, then side, then port.
        for (const auto output : {false, true})
        {
            const auto& sockets = output ? definition.outputs : definition.inputs;
            for (std::int32_t port = 0; port < (std::int32_t)sockets.size(); ++port)
            {
                sources.clear();
                const Endpoint socket{module.id, port, output};
                for (const auto& cable : patch.cables)
                {
                    if (!((output ? cable.from : cable.to) == socket))
                        continue;
                    // A cable from a missing module or a port that does not exist adds no source,
                    // so a socket with only such cables is not listed as connected.
                    const auto sourceIndex = indexOf (cable.from.module);
                    if (!sourceIndex.has_value())
                        continue;
                    const auto type = outputSignalType (patch.modules[*sourceIndex], cable.from.port);
                    if (!type.has_value())
                        continue;
                    sources.push_back ({*sourceIndex, cable.from.port, *type});
                    // Every cable leaving an output has that output as its source, so the first
                    // one says it all.
                    if (output)
                        break;
                }
                if (sources.empty())
                    continue;

                auto& links = moduleSocketLinks[m];
                ConnectedSocket connected;
                connected.moduleId = module.id;
                connected.port = port;
                connected.output = output;
                connected.position = socketCanvasPosition (patch, socket, options.plugins);
                connected.signalType = (std::int32_t)sockets[(size_t)port].type;
                // The last cable decides. A control input fed by audio and then control reports no
                // mismatch; fed by control and then audio, it reports audio.
                if (sources.back().signalType != connected.signalType)
                    connected.sourceTypeMismatch = sources.back().signalType;
                connected.moduleIndex = m;
                // Read before the link is pushed, so the count so far is the index the link is
                // about to get.
                connected.linkIndex = links.size();
                connectedSockets.push_back (connected);

                SocketLink link;
                link.moduleId = module.id;
                link.port = port;
                link.output = output;
                link.sources = sources;
                link.localPosition = displayedSocketPosition (module, port, output, options.plugins);
                links.push_back (std::move (link));
            }
        }
    }
}

// Relies on the cables and module identities being those of the last structural pass, since
// entries are updated in place by index and none are added or removed.
void CableLayoutCache::geometryPass (const Patch& patch, const CablePathOptions& options)
{
    // A drag moves one module in a patch of hundreds: only what it touches is laid out again.
    const bool onlyMoved = findMovedModules (options);
    const auto moved = [&] (size_t module)
    { return !onlyMoved || (module < movedModules.size() && movedModules[module]); };

    for (size_t i = 0; i < patch.cables.size() && i < cableGeometries.size(); ++i)
    {
        if (onlyMoved && !cableNeedsNewPath (patch.cables[i], i))
            continue;
        // cablePath does not work out the colour and voice count, so the fields are moved over one
        // by one; assigning the whole result would lose what the structural pass set.
        auto fresh = cablePath (patch, i, options);
        auto& geometry = cableGeometries[i];
        geometry.path = std::move (fresh.path);
        geometry.occluders = std::move (fresh.occluders);
        geometry.coveringModule = fresh.coveringModule;
        geometry.endUnderModule = fresh.endUnderModule;
        // Cleared together with the path, so no stored route outlives the path it was kept beside.
        geometry.route.reset();
    }

    for (auto& socket : connectedSockets)
        if (moved (socket.moduleIndex))
            socket.position =
                socketCanvasPosition (patch, {socket.moduleId, socket.port, socket.output}, options.plugins);

    // Links hold positions inside the module, so they are computed apart from the canvas positions
    // above, though the same moved modules need both.
    for (size_t m = 0; m < moduleSocketLinks.size() && m < patch.modules.size(); ++m)
        if (moved (m))
            for (auto& link : moduleSocketLinks[m])
                link.localPosition =
                    displayedSocketPosition (patch.modules[m], link.port, link.output, options.plugins);
}
} // namespace tessivane
