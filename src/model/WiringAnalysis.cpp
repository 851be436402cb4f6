/*
 * Proposes cables for modules that aren't connected yet, judging by their positions and their
 * sockets. It indexes the modules, records the existing cables, collects and sorts possible links,
 * and then takes them greedily in sorted order. Two shared records steer the choices, which inputs
 * are fed and which module can reach which, so an accepted cable at once narrows what may follow.
 * Missing stereo halves are completed before new links, and Visualizers are fed last from the
 * result. The patch itself isn't changed; the proposals are returned.
 */
#include "model/WiringAnalysis.h"

#include "catalogue/KindPositions.h"
#include "model/CableInsertion.h"
#include "model/KindRoles.h"
#include "model/ModulePlacement.h"
#include "model/PatchLimits.h"
#include "model/SocketLookup.h"
#include "model/SocketMatching.h"
#include "model/WiringLinks.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <limits>
#include <tuple>

namespace tessivane
{
namespace
{
using namespace wiring;

using ModuleSet = std::bitset<maxModulesPerPatch>;
using InputSet = std::bitset<trackedInputs>;

// Score terms of an audio-chain link; lower scores are used first.
constexpr float verticalWeight = 1.35f;
// A destination up to 24 units left of its source still counts as being in line; at 25 the penalty
// applies.
constexpr float leftwardsSlack = 24.0f;
constexpr float leftwardsPenalty = 120.0f;
// This and the next penalty make a route through a processor win over a direct one at similar
// distances. The smaller one applies when the source itself has a main input.
constexpr float chainEndPenalty = 100.0f;
constexpr float sourceToSinkPenalty = 200.0f;
// Below this horizontal distance two modules count as stacked, and their stages help to decide
// which comes first.
constexpr float backwardsStageDistance = 80.0f;
constexpr float backwardsStagePenalty = 160.0f;

struct MarkedSocket
{
    std::int16_t port = 0;
    std::uint8_t roles = 0;
};

// `module` points into the patch's own list, so the patch must stay unchanged while the analysis
// lives.
struct ModuleFacts
{
    const Module* module = nullptr;
    juce::Point<float> centre;
    KindFacts kind;
    int rank = 0;           // position among the patch's modules sorted by id
    bool takesPart = false; // neither external nor bypassed
    // The sockets with a role, as ranges of the marked-socket pool.
    std::uint16_t firstOutput = 0, outputCount = 0, firstInput = 0, inputCount = 0;
};

bool isMixerKind (Kind kind) noexcept
{
    // The mixers that may take a further source on a later free channel.
    return kind == kinds::mixer || kind == kinds::advancedMixer || kind == kinds::xyMixer || isStereoMixerKind (kind) ||
           kind == kinds::passiveMixer;
}

// Good for one run: the members are working state that the steps of run() build on, and the result
// is moved out at the end.
class Analysis
{
public:
    explicit Analysis (const Patch& patchToAnalyse)
        : patch (patchToAnalyse)
        , count ((int)patch.modules.size())
    {
    }

    std::vector<Cable> run()
    {
        // More modules than the limit would overrun the fixed arrays and bit sets. A patch already
        // full of cables leaves room for no proposal.
        if (count < 2 || count > maxModulesPerPatch || (int)patch.cables.size() >= maxCablesPerPatch)
            return {};

        indexModules();
        // One unreadable cable ends the analysis, since fed inputs and loops could no longer be
        // judged.
        if (!readExistingCables())
            return {};

        // The whole room left under the cable limit: the proposals never outgrow one allocation.
        proposals.reserve ((size_t)(maxCablesPerPatch - (int)patch.cables.size()));
        collectCandidates();
        sortCandidateKeys (candidateKeys, sortScratch);

        // This order matters. Stereo halves claim their inputs and their share of the cable limit
        // first, and the Visualizers look at the outputs' feeds only after the other proposals
        // exist.
        completeStereoPairs();
        useCandidates();
        feedVisualizers();
        return std::move (proposals);
    }

private:
    //==============================================================================
    void indexModules()
    {
        marked.reserve ((size_t)count * 4);
        for (int index = 0; index < count; ++index)
        {
            const auto& module = patch.modules[(size_t)index];
            auto& facts = modules[(size_t)index];
            facts.module = &module;
            facts.centre = moduleFootprint (module).getCentre();
            facts.kind = kindFacts (module.kind);
            facts.takesPart = module.kind != kinds::external && !module.bypassed;
            // Entered for bypassed and external modules too, because existing cables may lead to
            // them.
            idToIndex[(size_t)index] = {module.id, index};

            if (!facts.takesPart)
                continue;

            const auto& definition = definitionOf (module);
            facts.firstOutput = (std::uint16_t)marked.size();
            for (size_t port = 0; port < definition.outputs.size() && port <= (size_t)largestKeyedOutput; ++port)
                if (const auto roles = outputRoles (definition.outputs[port]); roles != 0)
                    marked.push_back ({(std::int16_t)port, roles});
            facts.outputCount = (std::uint16_t) (marked.size() - facts.firstOutput);

            facts.firstInput = (std::uint16_t)marked.size();
            // Ports from trackedInputs on have no bit in the set of fed inputs, so they take no
            // part.
            for (size_t port = 0; port < definition.inputs.size() && port < (size_t)trackedInputs; ++port)
                if (const auto roles = inputRoles (definition.inputs[port]); roles != 0)
                    marked.push_back ({(std::int16_t)port, roles});
            facts.inputCount = (std::uint16_t) (marked.size() - facts.firstInput);
        }
        // Sorted by id, then index, so a lookup finds the first module with an id.
        std::sort (idToIndex.begin(), idToIndex.begin() + count);
        // Turns the sorted list around. Ids 7, 3, 5 at indexes 0, 1, 2 sort to 3, 5, 7, so index 0
        // gets rank 2. Candidate keys carry ranks, and unpack() goes back through the same list.
        for (int rank = 0; rank < count; ++rank)
            modules[(size_t)idToIndex[(size_t)rank].second].rank = rank;
    }

    Candidate unpack (CandidateKey key) const noexcept
    {
        return {keyLinkKind (key), idToIndex[(size_t)keySourceRank (key)].second,
                idToIndex[(size_t)keyDestinationRank (key)].second, keyOutput (key), keyInput (key)};
    }

    int indexOf (std::int32_t id) const noexcept
    {
        const auto end = idToIndex.begin() + count;
        // Index 0 is the lowest possible, so the pair {id, 0} sorts at or before each entry with
        // this id and the search lands on the first.
        const auto found = std::lower_bound (idToIndex.begin(), end, std::pair<std::int32_t, int>{id, 0});
        return found != end && found->first == id ? found->second : -1;
    }

    const Module& moduleAt (int index) const noexcept { return *modules[(size_t)index].module; }

    // Module `from` now feeds module `to`: everything upstream of `from` reaches `to` and beyond.
    void addReach (int from, int to) noexcept
    {
        // A copy, since the loop rewrites reach sets and may rewrite that of `to` as well when the
        // wiring has a loop. With cables 1 to 2 and 3 to 4 present, adding 2 to 3 gives both 1 and
        // 2 the modules 3 and 4.
        auto downstream = reach[(size_t)to];
        downstream.set ((size_t)to);
        for (int m = 0; m < count; ++m)
            if (m == from || reach[(size_t)m].test ((size_t)from))
                reach[(size_t)m] |= downstream;
    }

    bool reaches (int from, int to) const noexcept { return reach[(size_t)from].test ((size_t)to); }

    bool inputTaken (int module, int port) const noexcept
    {
        return port >= 0 && port < trackedInputs && connectedInputs[(size_t)module].test ((size_t)port);
    }

    int cablesSoFar() const noexcept { return (int)(patch.cables.size() + proposals.size()); }

    //==============================================================================
    bool readExistingCables()
    {
        for (const auto& cable : patch.cables)
        {
            const auto from = indexOf (cable.from.module);
            const auto to = indexOf (cable.to.module);
            if (from < 0 || to < 0 || cable.to.port < 0 || cable.to.port >= trackedInputs)
                return false;

            connectedInputs[(size_t)to].set ((size_t)cable.to.port);
            // Loops in the existing wiring are recorded and not refused; their modules then reach
            // themselves.
            addReach (from, to);
            // Set here alone: later proposals leave it untouched, so which pairs may be linked
            // depends on the cables the patch came with.
            wired.set ((size_t)from);
            wired.set ((size_t)to);
        }
        return true;
    }

    // An Audio Input may still be offered to an output whose main pair nothing feeds, even when both
    // already have cables.
    bool pairMayBeLinked (int source, int destination) const noexcept
    {
        // A link normally needs at least one module without cables; two modules already in use are
        // left as they are.
        if (!wired.test ((size_t)source) || !wired.test ((size_t)destination))
            return true;

        const auto destinationKind = moduleAt (destination).kind;
        return moduleAt (source).kind == kinds::audioInput && isAudioOutputKind (destinationKind) &&
               !inputTaken (destination, 0) && !inputTaken (destination, 1);
    }

    void collectCandidates()
    {
        candidateKeys.reserve ((size_t)(count * (count - 1)));
        for (int i = 0; i < count; ++i)
        {
            const auto& source = modules[(size_t)i];
            if (!source.takesPart)
                continue;

            for (int j = 0; j < count; ++j)
            {
                const auto& destination = modules[(size_t)j];
                // A link that would close a loop now always would: reach only grows.
                if (i == j || !destination.takesPart || !pairMayBeLinked (i, j) || reaches (j, i))
                    continue;

                const auto dx = destination.centre.x - source.centre.x;
                const auto dy = destination.centre.y - source.centre.y;
                // Height counts more than width: 100 across and 100 down gives about 168, as much
                // as 168 straight to the right.
                auto base = std::hypot (dx, verticalWeight * dy);
                if (dx < -leftwardsSlack)
                    base += leftwardsPenalty;
                // NaN coordinates lead here. NaN has no place in an ordering by score, while
                // infinity is simply the worst one.
                if (std::isnan (base))
                    base = std::numeric_limits<float>::infinity(); // keeps the order strict

                addAudioChainCandidate (i, j, dx, base);
                addSocketCandidates (i, j, base);
            }
        }
    }

    void addAudioChainCandidate (int i, int j, float dx, float base)
    {
        const auto& source = modules[(size_t)i];
        const auto& destination = modules[(size_t)j];
        // The Sidechain Input never heads an audio chain.
        if (source.kind.mainOutput < 0 || source.module->kind == kinds::sidechainInput ||
            destination.kind.mainInput < 0)
            return;
        // An input fed already stays fed, so such a candidate could never be used. (A mixer may still
        // take the source on a later channel.)
        if (!isMixerKind (destination.module->kind) && inputTaken (j, destination.kind.mainInput))
            return;

        auto score = base;
        // A destination without a main output ends the chain. At 300 straight to the right, a pure
        // source into it scores 500, a processor 400.
        if (destination.kind.mainOutput < 0)
            score += source.kind.mainInput < 0 ? sourceToSinkPenalty : chainEndPenalty;
        // Distance alone says little about order when modules are stacked. Between two processors,
        // stage 5 feeding stage 3 at 50 to the right scores 50 + 160 = 210, while the opposite
        // direction scores 50 + 120 = 170 and is the better one.
        if (std::abs (dx) < backwardsStageDistance && source.kind.mainInput >= 0 && destination.kind.mainOutput >= 0 &&
            source.kind.stage > destination.kind.stage)
            score += backwardsStagePenalty;

        // For a mixer the stored input is only where the later search for a free channel begins.
        candidateKeys.push_back (packCandidate (LinkKind::audioChain, score, source.rank, destination.rank,
                                                source.kind.mainOutput, destination.kind.mainInput));
    }

    void addSocketCandidates (int i, int j, float base)
    {
        const auto& source = modules[(size_t)i];
        const auto& destination = modules[(size_t)j];
        for (int o = 0; o < source.outputCount; ++o)
        {
            const auto output = marked[(size_t)(source.firstOutput + o)];
            for (int p = 0; p < destination.inputCount; ++p)
            {
                const auto input = marked[(size_t)(destination.firstInput + p)];
                if (inputTaken (j, input.port))
                    continue;
                // The link kind follows from both roles and both module kinds, and an empty result
                // means no link. The links found here for one pair share the plain distance score,
                // without the chain penalties.
                if (const auto link =
                        socketLink (output.roles, input.roles, source.module->kind, destination.module->kind))
                    candidateKeys.push_back (
                        packCandidate (*link, base, source.rank, destination.rank, output.port, input.port));
            }
        }
    }

    //==============================================================================
    // An existing cable into one side of a stereo input asks for the other side from the same
    // sources, when every one of them has the matching output.
    void completeStereoPairs()
    {
        struct HalfPatched
        {
            int destination;
            int partner;
            int order;
            Endpoint source;

            bool operator<(const HalfPatched& other) const noexcept
            {
                // Sorting by destination and partner brings the cables of one input together;
                // `order` keeps them in the patch's sequence within the group.
                return std::tie (destination, partner, order) <
                       std::tie (other.destination, other.partner, other.order);
            }
        };

        // Large enough, as run() has refused patches with maxCablesPerPatch cables or more.
        std::array<HalfPatched, maxCablesPerPatch> halves;
        int halfCount = 0;
        for (int order = 0; order < (int)patch.cables.size(); ++order)
        {
            const auto& cable = patch.cables[(size_t)order];
            const auto j = indexOf (cable.to.module);
            const auto& destination = moduleAt (j);
            if (!modules[(size_t)j].takesPart)
                continue;

            const auto* socket = socketDefinition (destination, cable.to);
            if (socket == nullptr || socket->type != SignalType::audio ||
                !(isMainInput (destination.kind, *socket) || isStereoMixerKind (destination.kind)))
                continue;

            const auto partner = stereoPartnerSocket (definitionOf (destination).inputs, cable.to.port);
            if (partner < 0 || partner >= trackedInputs || inputTaken (j, partner))
                continue;

            halves[(size_t)halfCount++] = {j, partner, order, cable.from};
        }
        std::sort (halves.begin(), halves.begin() + halfCount);

        for (int first = 0; first < halfCount;)
        {
            auto last = first + 1;
            while (last < halfCount && halves[(size_t)last].destination == halves[(size_t)first].destination &&
                   halves[(size_t)last].partner == halves[(size_t)first].partner)
                ++last;

            const auto j = halves[(size_t)first].destination;
            const auto partner = halves[(size_t)first].partner;
            const auto sources = last - first;
            // The group goes in whole or not at all, so the room for all its cables is checked
            // beforehand.
            if (cablesSoFar() + sources <= maxCablesPerPatch)
            {
                // Remembered for the way back. If three sources feed the left input and the second
                // has no right output, the proposal made for the first is withdrawn and the right
                // input stays free.
                const auto firstNew = proposals.size();
                bool allPaired = true;
                for (int h = first; h < last && allPaired; ++h)
                {
                    const auto partnerOutput = pairedOutput (halves[(size_t)h].source, j);
                    allPaired = partnerOutput >= 0;
                    if (allPaired)
                        proposals.push_back ({{halves[(size_t)h].source.module, partnerOutput, true},
                                              {moduleAt (j).id, partner, false},
                                              false});
                }

                // Marked only after the group, as several sources may share the input and
                // propose() would refuse the second of them. The reach sets need no update because
                // the same modules are already connected.
                if (allPaired)
                    connectedInputs[(size_t)j].set ((size_t)partner);
                else
                    proposals.resize (firstNew);
            }
            first = last;
        }
    }

    // The other channel of a source feeding module `j`, or -1 when the source cannot supply one.
    int pairedOutput (const Endpoint& source, int j) const
    {
        const auto index = indexOf (source.module);
        if (index < 0 || !source.output)
            return -1;

        const auto& module = moduleAt (index);
        const auto* socket = socketDefinition (module, source);
        // The last test skips a cable that is part of a loop, where a second channel would add to
        // the feedback.
        if (socket == nullptr || socket->type != SignalType::audio || !modules[(size_t)index].takesPart ||
            module.kind == kinds::sidechainInput || reaches (j, index))
            return -1;
        return stereoPartnerSocket (definitionOf (module).outputs, source.port);
    }

    //==============================================================================
    void useCandidates()
    {
        // Checks made while collecting are repeated in this loop, because each accepted cable may
        // have fed an input or opened a path that now rules out later candidates.
        for (const auto key : candidateKeys)
        {
            const auto candidate = unpack (key);
            const int i = candidate.source;
            const int j = candidate.destination;
            // No link is ever proposed into the Visualizer.
            if (reaches (j, i) || moduleAt (j).kind == kinds::visualizer)
                continue;

            if (candidate.kind == LinkKind::audioChain)
            {
                useAudioChain (candidate);
                continue;
            }

            if (inputTaken (j, candidate.input))
                continue;

            propose (i, j, {{moduleAt (i).id, candidate.output, true}, {moduleAt (j).id, candidate.input, false}});
            // Done right after the note cable so that the companions claim their inputs before
            // later candidates do.
            if (candidate.kind == LinkKind::note)
                proposeNoteCompanions (i, j);
        }
    }

    void useAudioChain (const Candidate& candidate)
    {
        const int i = candidate.source;
        const int j = candidate.destination;
        // One chain link per source, so a signal isn't sent to several places in parallel.
        if (audioSourceUsed.test ((size_t)i))
            return;

        const auto& destination = moduleAt (j);
        // Resolved only now, since earlier proposals may have filled channels.
        const auto input = isMixerKind (destination.kind) ? freeMixerInput (j, candidate.input) : candidate.input;
        if (input < 0 || inputTaken (j, input))
            return;

        // Set after the input test, so a source turned away by a full input may still use a later
        // candidate.
        audioSourceUsed.set ((size_t)i);
        // The plan can hold more than one cable, and it is made from the patch without the
        // proposals, hence propose() checks each cable again.
        for (const auto& entry : planDirectConnection (patch, moduleAt (i), destination, input))
            propose (i, j, entry.cable);
    }

    // A mixer takes each new source on its next free channel.
    int freeMixerInput (int j, int from) const
    {
        const auto& inputs = definitionOf (moduleAt (j)).inputs;
        // With left and right inputs alternating at 0 to 3 and only input 1 fed, 0 is passed over
        // because its partner is taken, 1 as a right side, and 2 is returned.
        for (int port = std::max (0, from); port < (int)inputs.size() && port < trackedInputs; ++port)
        {
            const auto& socket = inputs[(size_t)port];
            if (socket.type != SignalType::audio || stereoSideOfSocket (socket.name) == StereoSide::right ||
                inputTaken (j, port))
                continue;

            if (const auto partner = stereoPartnerSocket (inputs, port); partner < 0 || !inputTaken (j, partner))
                return port;
        }
        return -1;
    }

    // A note link brings the gate and velocity between the same two modules along.
    void proposeNoteCompanions (int i, int j)
    {
        const auto& source = moduleAt (i);
        const auto& destination = moduleAt (j);
        const auto& outputs = definitionOf (source).outputs;
        const auto& inputs = definitionOf (destination).inputs;
        for (size_t o = 0; o < outputs.size(); ++o)
            for (size_t p = 0; p < inputs.size(); ++p)
            {
                // One gate output may go to a GATE and a TRIG input alike, as each is a different
                // socket. Where two outputs fit one input, the first takes it.
                const auto& output = outputs[o];
                const auto& input = inputs[p];
                if (output.type == input.type &&
                    ((output.name == "GATE" && nameIsOneOf (input.name, {"GATE", "TRIG"})) ||
                     (output.name == "VEL" && input.name == "VEL")))
                    propose (i, j, {{source.id, (int)o, true}, {destination.id, (int)p, false}});
            }
    }

    // The way by which links from the sorted candidates become proposals. It refuses silently, so
    // a caller may offer a cable that doesn't fit, and it records the input and the reach at once
    // so that the next call sees them.
    void propose (int i, int j, const Cable& cable)
    {
        if (cablesSoFar() >= maxCablesPerPatch || cable.to.port < 0 || cable.to.port >= trackedInputs ||
            inputTaken (j, cable.to.port) || reaches (j, i))
            return;

        connectedInputs[(size_t)j].set ((size_t)cable.to.port);
        addReach (i, j);
        proposals.push_back (cable);
    }

    //==============================================================================
    // An unpatched Visualizer shows what the nearest output receives.
    void feedVisualizers()
    {
        const auto unpatched = [this] (int index)
        {
            const auto& module = moduleAt (index);
            return module.kind == kinds::visualizer && !module.bypassed && !wired.test ((size_t)index);
        };

        bool any = false;
        for (int index = 0; index < count && !any; ++index)
            any = unpatched (index);
        if (!any)
            return;

        const auto feeds = outputPairFeeds();
        for (int v = 0; v < count; ++v)
        {
            if (!unpatched (v))
                continue;

            std::vector<Endpoint> left, right;
            if (const auto nearest = nearestFedOutput (feeds, v); nearest >= 0)
            {
                left = feeds[(size_t)nearest].left;
                right = feeds[(size_t)nearest].right;
                // A Multi Out pair with nothing on its right shows the left on both sides; for the
                // Audio Output the Visualizer's right input stays empty.
                if (right.empty() && moduleAt (nearest).kind != kinds::audioOutput)
                    right = left;
            }
            else if (!firstChainInto (v, left, right))
            {
                continue;
            }

            if (cablesSoFar() + (int)(left.size() + right.size()) > maxCablesPerPatch)
                continue;

            // propose() isn't used, because it allows one cable per input and here all sources of
            // a side are to be added together.
            for (const auto& [sources, input] : {std::pair{&left, 0}, std::pair{&right, 1}})
                for (const auto& source : *sources)
                {
                    connectedInputs[(size_t)v].set ((size_t)input);
                    if (const auto from = indexOf (source.module); from >= 0)
                        addReach (from, v);
                    proposals.push_back ({source, {moduleAt (v).id, input, false}, false});
                }
        }
    }

    // For each Audio Output and Multi Out: its lowest fed stereo pair and the sources of each side.
    struct PairFeed
    {
        int pair = std::numeric_limits<int>::max();
        std::vector<Endpoint> left, right;
    };

    std::vector<PairFeed> outputPairFeeds() const
    {
        std::vector<PairFeed> feeds ((size_t)count);
        const auto collect = [this, &feeds] (const Cable& cable)
        {
            const auto j = indexOf (cable.to.module);
            if (j < 0 || cable.to.port < 0)
                return;

            const auto kind = moduleAt (j).kind;
            // The output modules' audio pairs are their inputs before the LEVEL socket.
            if (!((kind == kinds::audioOutput && cable.to.port < positions::audio_output::input::level) ||
                  (kind == kinds::audioMultiOut && cable.to.port < positions::audio_multi_out::input::level)))
                return;

            auto& feed = feeds[(size_t)j];
            // Even ports are left, odd ones right: port 5 belongs to pair 2, right side.
            const auto pair = cable.to.port / 2;
            // A lower pair discards what was gathered. Cables to ports 2, 3 and then 0 leave one
            // left source and no right one.
            if (pair < feed.pair)
            {
                feed.left.clear();
                feed.right.clear();
                feed.pair = pair;
            }
            if (pair == feed.pair)
                (cable.to.port % 2 == 0 ? feed.left : feed.right).push_back (cable.from);
        };

        for (const auto& cable : patch.cables)
            collect (cable);
        for (const auto& cable : proposals)
            collect (cable);
        return feeds;
    }

    int nearestFedOutput (const std::vector<PairFeed>& feeds, int v) const
    {
        int nearest = -1;
        float nearestDistance = 0.0f;
        for (int m = 0; m < count; ++m)
        {
            const auto& feed = feeds[(size_t)m];
            if (feed.left.empty() && feed.right.empty())
                continue;

            const auto distance = modules[(size_t)m].centre.getDistanceSquaredFrom (modules[(size_t)v].centre);
            if (nearest < 0 || distance < nearestDistance)
            {
                nearest = m;
                nearestDistance = distance;
            }
        }
        return nearest;
    }

    // Nothing reaches an output yet: the Visualizer watches the source the audio chain would pick.
    bool firstChainInto (int v, std::vector<Endpoint>& left, std::vector<Endpoint>& right) const
    {
        // The keys are still in sorted order and useCandidates() leaves them in place, so the
        // first match is the one it would have tried first.
        for (const auto key : candidateKeys)
        {
            const auto candidate = unpack (key);
            if (candidate.kind != LinkKind::audioChain || candidate.destination != v)
                continue;

            const auto& source = moduleAt (candidate.source);
            const auto partner = stereoPartnerSocket (definitionOf (source).outputs, candidate.output);
            left = {{source.id, candidate.output, true}};
            // A source without a partner output is shown on both sides.
            right = {{source.id, partner >= 0 ? partner : candidate.output, true}};
            return true;
        }
        return false;
    }

    //==============================================================================
    const Patch& patch;
    // Only the first `count` entries of the fixed arrays below are filled.
    const int count;

    std::array<ModuleFacts, maxModulesPerPatch> modules{};
    std::array<std::pair<std::int32_t, int>, maxModulesPerPatch> idToIndex{};
    std::vector<MarkedSocket> marked;
    std::array<ModuleSet, maxModulesPerPatch> reach{}; // reach[m]: the modules downstream of m
    // Covers inputs fed by proposals as well as by existing cables.
    std::array<InputSet, maxModulesPerPatch> connectedInputs{};
    ModuleSet wired;           // had a cable before the analysis
    ModuleSet audioSourceUsed; // already the source of an audio-chain proposal
    std::vector<CandidateKey> candidateKeys, sortScratch;
    std::vector<Cable> proposals;
};
} // namespace

std::vector<Cable> analyseWiring (const Patch& patch)
{
    return Analysis (patch).run();
}
} // namespace tessivane
