#pragma once

#include "canvasgeometry/CablePath.h"
#include "canvasgeometry/HostPanels.h"
#include "model/Patch.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The canvas's cable layer data, derived from its copy of the patch: one path per cable with its
// colour and voice count, the modules that hide parts of each cable, one record per connected socket,
// per-module socket links, a module-id index, per-module occluding rectangles and per-module masks of
// connected inputs. Painting, hit testing, hover, the cable picker and the visible-display pass read
// it; it is brought up to date lazily before every use, doing as little as the change requires.
namespace tessivane
{
// What a pass compares a module against: fields that change the cable structure (identity) and
// fields that only move things (geometry).
struct ModuleLayoutKey
{
    // Identity.
    std::int32_t moduleId = 0;
    std::uint64_t instanceToken = 0;
    Kind kind = 0;
    VoiceMode voiceMode = VoiceMode::automatic;
    bool arpeggiatorFlag = false; // an Arpeggiator whose mode parameter asks for its second layout

    // Geometry.
    bool minimised = false;
    juce::Point<float> position;
    BoxSize panelSize; // the display box, Host modules fitted to their plug-in's editor
    std::uint64_t snapshotSlotMask = 0;
    bool hostHasSidechain = false;

    static ModuleLayoutKey of (const Module& module, const HostPluginFacts* plugins);

    bool sameIdentity (const ModuleLayoutKey& other) const noexcept;
    bool sameGeometry (const ModuleLayoutKey& other) const noexcept; // floats compared exactly
};

// One cable's source as a connected socket sees it.
struct SocketSource
{
    size_t moduleIndex = 0;
    std::int32_t port = 0;       // the source output
    std::int32_t signalType = 0; // of that output
};

// One connected socket in its module's list, with the cables' sources: all of them for an input, the
// first for an output.
struct SocketLink
{
    std::int32_t moduleId = 0;
    std::int32_t port = 0;
    bool output = false;
    std::vector<SocketSource> sources;
    juce::Point<float> localPosition; // the socket centre in module coordinates, before the face scale
    std::int32_t activity = 0;        // the canvas timer's reading of the sources' live data
    bool lit = false;                 // on screen and shown: the engine is asked for its sources' activity
};

// One socket that has at least one cable.
struct ConnectedSocket
{
    std::int32_t moduleId = 0;
    std::int32_t port = 0;
    bool output = false;
    juce::Point<float> position; // socket centre in patch coordinates; the origin when the module is missing
    std::int32_t signalType = 0;
    std::optional<std::int32_t> sourceTypeMismatch; // the last source's type, when it differs from the socket's
    size_t moduleIndex = 0;
    size_t linkIndex = 0; // its entry in moduleSocketLinks[moduleIndex]
};

enum class CableLayoutPass
{
    none,       // nothing changed
    geometry,   // positions and paths only
    structural, // everything
};

// The cable colours by the source socket's signal type; 0 for an unknown type.
std::uint32_t cableColour (std::int32_t signalType) noexcept;

// A socket's centre on the canvas: module position + face scale x socket position; the origin when the
// patch has no module with the endpoint's id.
juce::Point<float> socketCanvasPosition (const Patch& patch, const Endpoint& socket, const HostPluginFacts* plugins);

class CableLayoutCache
{
public:
    // Which pass the patch needs. Costs one walk over the modules and cables; allocates nothing.
    CableLayoutPass choosePass (const Patch& patch, bool force, const HostPluginFacts* plugins) const noexcept;

    // Runs a pass chosen by choosePass on the same patch.
    void run (CableLayoutPass pass, const Patch& patch, const CablePathOptions& options);

    // Before a structural pass: whether the cables into `moduleId` (and the instance tokens of their
    // sources) differ between the last laid-out patch and `patch`.
    bool inputsChanged (std::int32_t moduleId, const Patch& patch) const;

    // The index of the first module with the id at the last pass.
    [[nodiscard]] std::optional<size_t> indexOf (std::int32_t moduleId) const noexcept;

    std::int32_t layoutVoiceCount = 0; // 0 before the first pass, so that pass is structural
    std::vector<Cable> laidOutCables;
    std::vector<ModuleLayoutKey> moduleLayoutKeys;
    std::map<std::int32_t, size_t> moduleIndexById;
    std::vector<std::vector<juce::Rectangle<float>>> moduleOccluders; // per module: opaque parts of panels above it
    std::vector<CableGeometry> cableGeometries;                       // one per cable, in cable order
    std::vector<ConnectedSocket> connectedSockets;
    std::vector<std::vector<SocketLink>> moduleSocketLinks;    // per module index
    std::map<std::int32_t, std::uint32_t> connectedInputMasks; // module id -> cabled inputs 0..31

    // Raised by every pass that ran, so per-view data kept elsewhere knows when to start again.
    std::uint64_t generation = 0;

private:
    // The modules whose geometry key differs from the last pass's, and the area each covered before or
    // covers now; none when every cable must be laid out again.
    bool findMovedModules (const CablePathOptions& options);
    bool cableNeedsNewPath (const Cable& cable, size_t index) const noexcept;

    std::vector<ModuleLayoutKey> previousKeys; // the keys of the pass before, kept for the next comparison
    std::vector<bool> movedModules;            // per module index
    std::vector<juce::Rectangle<float>> movedAreas;
    std::vector<std::pair<juce::Point<float>, juce::Point<float>>> cableEnds; // per cable: start and end
    CablePathOptions laidOutOptions;

    void rebuildKeys (const Patch& patch, const HostPluginFacts* plugins);
    void rebuildOccluders (const Patch& patch);
    void structuralPass (const Patch& patch, const CablePathOptions& options);
    void geometryPass (const Patch& patch, const CablePathOptions& options);
    // Lays out cable `index` of the patch and notes where its ends are.
    CableGeometry cablePath (const Patch& patch, size_t index, const CablePathOptions& options);
};
} // namespace tessivane
