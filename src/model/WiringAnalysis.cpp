#include "model/WiringAnalysis.h"

#include "catalogue/DefinitionLookup.h"
#include "model/CableInsertion.h"
#include "model/ModulePlacement.h"
#include "model/PatchLimits.h"
#include "model/SocketLookup.h"
#include "model/SocketMatching.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace tessivane
{
namespace
{
constexpr Kind vcaKind = 3;
constexpr Kind audioOutputKind = 9;
constexpr Kind visualizerKind = 40;
constexpr Kind clockUtilityKind = 49;
constexpr Kind audioInputKind = 61;
constexpr Kind sidechainInputKind = 62;
constexpr Kind multiOutKind = 75;
constexpr Kind largestKind = 105;

// Inputs 0..64 are tracked; a cable into a later input leaves the patch unanalysed.
constexpr int trackedInputs = 65;

using ModuleSet = std::bitset<maxModulesPerPatch>;
using InputSet = std::bitset<trackedInputs>;

enum class LinkKind : std::uint8_t
{
    audioChain = 0,
    note = 1,
    controlOrEvent = 2
};

// Score terms of an audio-chain link; lower scores are used first.
constexpr float verticalWeight = 1.35f;
constexpr float leftwardsSlack = 24.0f;
constexpr float leftwardsPenalty = 120.0f;
constexpr float chainEndPenalty = 100.0f;
constexpr float sourceToSinkPenalty = 200.0f;
constexpr float backwardsStageDistance = 80.0f;
constexpr float backwardsStagePenalty = 160.0f;

// What the analysis needs of a kind, read once from its default-size definition.
struct KindFacts
{
    int mainInput = -1;
    int mainOutput = -1;
    int stage = 1; // filters 0, effects 2, everything else 1: an effect before a filter is penalised
};

KindFacts factsOfKind (Kind kind)
{
    KindFacts facts;
    facts.mainInput = mainInputIndex (kind);
    facts.mainOutput = mainOutputIndex (kind);
    switch (kind)
    {
        case 2:
        case 13:
        case 14:
        case 25:
        case 82:
        case 85:
        case 86:
            facts.stage = 0;
            break;
        default:
            facts.stage = findModuleDefinition (kind, 0, false).category == "Effects" ? 2 : 1;
            break;
    }
    return facts;
}

// The analysis runs on every refresh of the canvas overlays, so the string work behind the facts of
// a kind is done once per process.
KindFacts kindFacts (Kind kind)
{
    static const auto table = []
    {
        std::array<KindFacts, largestKind + 1> facts{};
        for (Kind k = 0; k <= largestKind; ++k)
            facts[(size_t)k] = factsOfKind (k);
        return facts;
    }();
    return kind >= 0 && kind <= largestKind ? table[(size_t)kind] : factsOfKind (kind);
}

// Socket roles of the note, envelope, clock and gate links, by signal type and name.
enum SocketRole : std::uint8_t
{
    notePitch = 1, // control "NOTE" or "PITCH"
    envelope = 2,  // control output "ENV"
    clock = 4,     // event "CLOCK" or "CLK"
    eventOut = 8,  // event output "OUT" (the Clock Utility's main clock)
    gateTrig = 16, // event "GATE" or "TRIG"
    amountCv = 32, // control input "CV"
};

std::uint8_t outputRoles (const SocketDefinition& socket)
{
    if (socket.type == SignalType::control)
        return nameIsOneOf (socket.name, {"NOTE", "PITCH"}) ? notePitch : socket.name == "ENV" ? envelope : 0;
    if (socket.type == SignalType::event)
        return nameIsOneOf (socket.name, {"CLOCK", "CLK"})   ? clock
               : socket.name == "OUT"                        ? eventOut
               : nameIsOneOf (socket.name, {"GATE", "TRIG"}) ? gateTrig
                                                             : 0;
    return 0;
}

std::uint8_t inputRoles (const SocketDefinition& socket)
{
    if (socket.type == SignalType::control)
        return nameIsOneOf (socket.name, {"NOTE", "PITCH"}) ? notePitch : socket.name == "CV" ? amountCv : 0;
    if (socket.type == SignalType::event)
        return nameIsOneOf (socket.name, {"CLOCK", "CLK"})   ? clock
               : nameIsOneOf (socket.name, {"GATE", "TRIG"}) ? gateTrig
                                                             : 0;
    return 0;
}

struct MarkedSocket
{
    std::int16_t port = 0;
    std::uint8_t roles = 0;
};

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

// One possible link. Candidates are used in the order of kind, score, source id, destination id,
// output and input; that order is packed into one 64-bit key so sorting compares plain integers. Ids
// enter as the module's rank among the patch's ids (7 bits), which orders them the same way.
struct Candidate
{
    LinkKind kind;
    int source, destination; // module indices
    int output, input;
};

using CandidateKey = std::uint64_t;

constexpr int rankBits = 7;
constexpr int outputBits = 9;
constexpr int inputBits = 7;
constexpr int largestKeyedOutput = (1 << outputBits) - 1;
static_assert ((1 << rankBits) >= maxModulesPerPatch && (1 << inputBits) >= trackedInputs);

// Scores are never negative, so their bit patterns sort like the numbers.
CandidateKey packCandidate (LinkKind kind, float score, int sourceRank, int destinationRank, int output, int input)
{
    const auto scoreBits = std::bit_cast<std::uint32_t> (score);
    return (CandidateKey)kind << 62 | (CandidateKey)scoreBits << 30 | (CandidateKey)sourceRank << 23 |
           (CandidateKey)destinationRank << 16 | (CandidateKey)output << inputBits | (CandidateKey)input;
}

// Sorts the keys ascending: a byte-wise radix sort, since a large rack has some twenty thousand
// candidates and the analysis runs on every overlay refresh. Bytes that all keys share are skipped.
void sortKeys (std::vector<CandidateKey>& keys, std::vector<CandidateKey>& scratch)
{
    scratch.resize (keys.size());
    for (int shift = 0; shift < 64; shift += 8)
    {
        std::array<std::size_t, 257> offsets{};
        for (const auto key : keys)
            ++offsets[((key >> shift) & 0xff) + 1];
        if (std::any_of (offsets.begin(), offsets.end(), [&keys] (std::size_t n) { return n == keys.size(); }))
            continue;

        for (size_t digit = 1; digit < offsets.size(); ++digit)
            offsets[digit] += offsets[digit - 1];
        for (const auto key : keys)
            scratch[offsets[(key >> shift) & 0xff]++] = key;
        keys.swap (scratch);
    }
}

// The link kind of a socket pair, when the pair is a note, envelope, clock or gate link.
std::optional<LinkKind> socketLink (std::uint8_t output, std::uint8_t input, Kind sourceKind, Kind destinationKind)
{
    if ((output & notePitch) != 0 && (input & notePitch) != 0)
        return LinkKind::note;
    if ((output & envelope) != 0 && (input & amountCv) != 0 && destinationKind == vcaKind)
        return LinkKind::controlOrEvent;
    if ((input & clock) != 0 && ((output & clock) != 0 || (sourceKind == clockUtilityKind && (output & eventOut) != 0)))
        return LinkKind::controlOrEvent;
    if ((output & gateTrig) != 0 && (input & gateTrig) != 0)
        return LinkKind::controlOrEvent;
    return std::nullopt;
}

bool isMixerKind (Kind kind) noexcept
{
    return kind == 7 || kind == 26 || kind == 28 || kind == 59 || kind == 60 || kind == 87;
}

bool isStereoMixerKind (Kind kind) noexcept
{
    return kind == 59 || kind == 60;
}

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
        if (count < 2 || count > maxModulesPerPatch || (int)patch.cables.size() >= maxCablesPerPatch)
            return {};

        indexModules();
        if (!readExistingCables())
            return {};

        collectCandidates();
        sortKeys (candidateKeys, sortScratch);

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
            facts.takesPart = module.kind != externalModuleKind && !module.bypassed;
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
            for (size_t port = 0; port < definition.inputs.size() && port < (size_t)trackedInputs; ++port)
                if (const auto roles = inputRoles (definition.inputs[port]); roles != 0)
                    marked.push_back ({(std::int16_t)port, roles});
            facts.inputCount = (std::uint16_t) (marked.size() - facts.firstInput);
        }
        // Sorted by id, then index, so a lookup finds the first module with an id.
        std::sort (idToIndex.begin(), idToIndex.begin() + count);
        for (int rank = 0; rank < count; ++rank)
            modules[(size_t)idToIndex[(size_t)rank].second].rank = rank;
    }

    Candidate unpack (CandidateKey key) const noexcept
    {
        const auto field = [key] (int shift, int bits) { return (int)((key >> shift) & ((1u << bits) - 1)); };
        return {(LinkKind)(key >> 62), idToIndex[(size_t)field (23, rankBits)].second,
                idToIndex[(size_t)field (16, rankBits)].second, field (inputBits, outputBits), field (0, inputBits)};
    }

    int indexOf (std::int32_t id) const noexcept
    {
        const auto end = idToIndex.begin() + count;
        const auto found = std::lower_bound (idToIndex.begin(), end, std::pair<std::int32_t, int>{id, 0});
        return found != end && found->first == id ? found->second : -1;
    }

    const Module& moduleAt (int index) const noexcept { return *modules[(size_t)index].module; }

    // Module `from` now feeds module `to`: everything upstream of `from` reaches `to` and beyond.
    void addReach (int from, int to) noexcept
    {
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
            addReach (from, to);
            wired.set ((size_t)from);
            wired.set ((size_t)to);
        }
        return true;
    }

    // An Audio Input may still be offered to an output whose main pair nothing feeds, even when both
    // already have cables.
    bool pairMayBeLinked (int source, int destination) const noexcept
    {
        if (!wired.test ((size_t)source) || !wired.test ((size_t)destination))
            return true;

        const auto destinationKind = moduleAt (destination).kind;
        return moduleAt (source).kind == audioInputKind &&
               (destinationKind == audioOutputKind || destinationKind == multiOutKind) &&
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
                if (i == j || !destination.takesPart || !pairMayBeLinked (i, j))
                    continue;

                const auto dx = destination.centre.x - source.centre.x;
                const auto dy = destination.centre.y - source.centre.y;
                auto base = std::hypot (dx, verticalWeight * dy);
                if (dx < -leftwardsSlack)
                    base += leftwardsPenalty;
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
        if (source.kind.mainOutput < 0 || source.module->kind == sidechainInputKind || destination.kind.mainInput < 0)
            return;

        auto score = base;
        if (destination.kind.mainOutput < 0)
            score += source.kind.mainInput < 0 ? sourceToSinkPenalty : chainEndPenalty;
        if (std::abs (dx) < backwardsStageDistance && source.kind.mainInput >= 0 && destination.kind.mainOutput >= 0 &&
            source.kind.stage > destination.kind.stage)
            score += backwardsStagePenalty;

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
                return std::tie (destination, partner, order) <
                       std::tie (other.destination, other.partner, other.order);
            }
        };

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
            if (cablesSoFar() + sources <= maxCablesPerPatch)
            {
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
        if (socket == nullptr || socket->type != SignalType::audio || !modules[(size_t)index].takesPart ||
            module.kind == sidechainInputKind || reaches (j, index))
            return -1;
        return stereoPartnerSocket (definitionOf (module).outputs, source.port);
    }

    //==============================================================================
    void useCandidates()
    {
        for (const auto key : candidateKeys)
        {
            const auto candidate = unpack (key);
            const int i = candidate.source;
            const int j = candidate.destination;
            if (reaches (j, i) || moduleAt (j).kind == visualizerKind)
                continue;

            if (candidate.kind == LinkKind::audioChain)
            {
                useAudioChain (candidate);
                continue;
            }

            if (inputTaken (j, candidate.input))
                continue;

            propose (i, j, {{moduleAt (i).id, candidate.output, true}, {moduleAt (j).id, candidate.input, false}});
            if (candidate.kind == LinkKind::note)
                proposeNoteCompanions (i, j);
        }
    }

    void useAudioChain (const Candidate& candidate)
    {
        const int i = candidate.source;
        const int j = candidate.destination;
        if (audioSourceUsed.test ((size_t)i))
            return;

        const auto& destination = moduleAt (j);
        const auto input = isMixerKind (destination.kind) ? freeMixerInput (j, candidate.input) : candidate.input;
        if (input < 0 || inputTaken (j, input))
            return;

        audioSourceUsed.set ((size_t)i);
        for (const auto& entry : planDirectConnection (patch, moduleAt (i), destination, input))
            propose (i, j, entry.cable);
    }

    // A mixer takes each new source on its next free channel.
    int freeMixerInput (int j, int from) const
    {
        const auto& inputs = definitionOf (moduleAt (j)).inputs;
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
                const auto& output = outputs[o];
                const auto& input = inputs[p];
                if (output.type == input.type &&
                    ((output.name == "GATE" && nameIsOneOf (input.name, {"GATE", "TRIG"})) ||
                     (output.name == "VEL" && input.name == "VEL")))
                    propose (i, j, {{source.id, (int)o, true}, {destination.id, (int)p, false}});
            }
    }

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
            return module.kind == visualizerKind && !module.bypassed && !wired.test ((size_t)index);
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
                if (right.empty() && moduleAt (nearest).kind != audioOutputKind)
                    right = left;
            }
            else if (!firstChainInto (v, left, right))
            {
                continue;
            }

            if (cablesSoFar() + (int)(left.size() + right.size()) > maxCablesPerPatch)
                continue;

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
            if (!((kind == audioOutputKind && cable.to.port < 2) || (kind == multiOutKind && cable.to.port < 18)))
                return;

            auto& feed = feeds[(size_t)j];
            const auto pair = cable.to.port / 2;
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
        for (const auto key : candidateKeys)
        {
            const auto candidate = unpack (key);
            if (candidate.kind != LinkKind::audioChain || candidate.destination != v)
                continue;

            const auto& source = moduleAt (candidate.source);
            const auto partner = stereoPartnerSocket (definitionOf (source).outputs, candidate.output);
            left = {{source.id, candidate.output, true}};
            right = {{source.id, partner >= 0 ? partner : candidate.output, true}};
            return true;
        }
        return false;
    }

    //==============================================================================
    const Patch& patch;
    const int count;

    std::array<ModuleFacts, maxModulesPerPatch> modules{};
    std::array<std::pair<std::int32_t, int>, maxModulesPerPatch> idToIndex{};
    std::vector<MarkedSocket> marked;
    std::array<ModuleSet, maxModulesPerPatch> reach{}; // reach[m]: the modules downstream of m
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
