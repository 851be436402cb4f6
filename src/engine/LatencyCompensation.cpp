#include "engine/LatencyCompensation.h"

#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "engine/BuildContext.h"
#include "model/HostedPluginHandle.h"
#include "model/KindRoles.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>

namespace tessivane
{
namespace
{
using ModuleSet = std::bitset<maxModulesPerPatch>;

constexpr std::int32_t maxAccumulatedLatency = 65536;
constexpr std::int64_t maxDelayMemory = 8388608; // samples

// The CV slots of a Host module that drive some plug-in parameter.
std::uint8_t assignedCvSlots (const Module& module) noexcept
{
    std::uint8_t slots = 0;
    for (const auto& [parameterId, assignment] : module.hostCvAssignments)
        if (assignment.input >= 0 && assignment.input < positions::host::cvInputs)
            slots |= (std::uint8_t) (1u << assignment.input);
    return slots;
}

bool multiOutPairEnabled (int port, std::int32_t busMask) noexcept
{
    const int pair = port / 2;
    return port >= 0 && pair <= 8 && ((busMask >> pair) & 1) != 0;
}

struct CountedCable
{
    int cable;
    int source;
    int target;
    int sourcePort;
};
} // namespace

std::int32_t moduleLatency (const Module& module, double sampleRate, const ProcessorTable& processors) noexcept
{
    const auto latency = processors[module.kind].latency;
    return module.bypassed || latency == nullptr ? 0 : latency (module, sampleRate);
}

namespace
{
// Works out a latency plan in named steps: which cables count and which modules are sinks, what
// reaches what, the loops, the components, when each component starts and the delay of every cable.
class LatencyPlanner
{
public:
    LatencyPlanner (const Patch& patchToPlan, const std::array<int, maxModulesPerPatch>& voiceCounts, double rate,
                    std::int32_t busMask, const ProcessorTable& table)
        : patch (patchToPlan)
        , modules (patchToPlan.modules)
        , voices (voiceCounts)
        , sampleRate (rate)
        , outputBusMask (busMask)
        , processors (table)
        , count (std::min ((int)patchToPlan.modules.size(), maxModulesPerPatch))
    {
    }

    LatencyPlan run (const CableSet& feedbackCables)
    {
        plan.cableDelay.assign (patch.cables.size(), 0);
        plan.requiredOutputDelay.assign ((size_t)count, {});
        const bool anyLatency = takeModuleLatencies();
        analyse (anyLatency);
        if (plan.report.status != LatencyReport::compensated && plan.report.status != LatencyReport::memoryLimit)
        {
            // Stopped part-way: only the feedback samples below remain.
            clearDelays();
            plan.report.latency = 0;
        }
        addFeedbackSamples (feedbackCables);
        return std::move (plan);
    }

private:
    const Patch& patch;
    const std::vector<Module>& modules;
    const std::array<int, maxModulesPerPatch>& voices;
    const double sampleRate;
    const std::int32_t outputBusMask;
    const ProcessorTable& processors;
    const int count;

    LatencyPlan plan;
    std::vector<CountedCable> counted;
    ModuleSet sinks;
    ModuleSet live;
    std::array<ModuleSet, maxModulesPerPatch> reaches{};
    std::array<int, maxModulesPerPatch> representative{};
    std::array<std::int32_t, maxModulesPerPatch> start{};
    std::array<std::int32_t, maxModulesPerPatch> arrival{};

    int positionOf (std::int32_t id) const noexcept
    {
        for (int m = 0; m < count; ++m)
            if (modules[(size_t)m].id == id)
                return m;
        return -1;
    }

    int rep (int m) const noexcept { return representative[(size_t)m]; }

    // Every module's latency; whether any module has one.
    bool takeModuleLatencies()
    {
        bool anyLatency = false;
        for (int m = 0; m < count; ++m)
        {
            plan.moduleLatency[(size_t)m] = moduleLatency (modules[(size_t)m], sampleRate, processors);
            // A Host module's latency is watched: the plug-in may change it while it plays.
            if (modules[(size_t)m].kind == kinds::host && modules[(size_t)m].hostedPlugin != nullptr)
                plan.hostedLatency[(size_t)m] = plan.moduleLatency[(size_t)m];
            anyLatency = anyLatency || plan.moduleLatency[(size_t)m] != 0;
        }
        return anyLatency;
    }

    void analyse (bool anyLatency)
    {
        if (!patch.hostLatencyCompensation)
        {
            plan.report.status = LatencyReport::off;
            return;
        }
        if (!anyLatency)
            return;
        collectCountedCables();
        closeReach();
        if (reportLoopedLatency())
            return;
        findComponents();
        if (!scheduleComponents())
            return;
        const auto total = assignCableDelays();
        if (!delayMemoryFits (total))
            return;
        plan.report.latency = total;
    }

    // Which cables carry a signal that reaches an output, and which modules are sinks.
    void collectCountedCables()
    {
        counted.reserve (patch.cables.size());
        for (int m = 0; m < count; ++m)
        {
            const auto& module = modules[(size_t)m];
            // The MIDI Out and the main Audio Output are where signals leave the patch.
            if ((module.kind == kinds::midiOut && !module.bypassed) ||
                (module.kind == kinds::audioOutput && (outputBusMask & 1) != 0))
                sinks.set ((size_t)m);
        }
        for (int c = 0; c < (int)patch.cables.size(); ++c)
        {
            const auto& cable = patch.cables[(size_t)c];
            const int source = positionOf (cable.from.module);
            const int target = positionOf (cable.to.module);
            if (source < 0 || target < 0)
                continue;
            const auto& module = modules[(size_t)target];
            const int port = cable.to.port;
            if (module.kind == kinds::external) // an External module renders nothing
                continue;
            if (!cableCounts (module, target, port))
                continue;
            counted.push_back ({c, source, target, cable.from.port});
            // An enabled pair of the Audio Multi Out is an output of the patch.
            if (module.kind == kinds::audioMultiOut && multiOutPairEnabled (port, outputBusMask))
                sinks.set ((size_t)target);
        }
    }

    // Whether a cable into `port` of the module at `target` carries a delayed signal on.
    bool cableCounts (const Module& module, int target, int port) const
    {
        if (module.bypassed)
        {
            const auto passes = processors[module.kind].bypassPasses;
            return passes != nullptr && passes (module, port);
        }
        if (module.kind == kinds::host)
        {
            // The Host module: its MIDI and unassigned CV inputs carry no delayed signal.
            using namespace positions::host;
            if (port >= input::pitch && plan.moduleLatency[(size_t)target] == 0)
                return false;
            const int slot = port - firstCvInput;
            return !(slot >= 0 && slot < cvInputs && ((assignedCvSlots (module) >> slot) & 1u) == 0);
        }
        if (module.kind == kinds::audioMultiOut) // only its enabled bus pairs
            return multiOutPairEnabled (port, outputBusMask);
        return true;
    }

    // What reaches what through counted cables, and the modules whose signal reaches a sink.
    void closeReach()
    {
        for (const auto& edge : counted)
            reaches[(size_t)edge.source].set ((size_t)edge.target);
        for (int k = 0; k < count; ++k)
            for (int row = 0; row < count; ++row)
                if (reaches[(size_t)row][(size_t)k])
                    reaches[(size_t)row] |= reaches[(size_t)k];

        live = sinks;
        for (int m = 0; m < count; ++m)
            if ((reaches[(size_t)m] & sinks).any())
                live.set ((size_t)m);
    }

    // A delay inside a loop would have to be made up inside the same loop: impossible.
    bool reportLoopedLatency()
    {
        int looped = 0;
        for (int m = 0; m < count; ++m)
            if (live[(size_t)m] && plan.moduleLatency[(size_t)m] >= 1 && reaches[(size_t)m][(size_t)m])
                plan.report.moduleIds[(size_t)looped++] = modules[(size_t)m].id;
        if (looped > 0)
            plan.report.status = LatencyReport::feedback;
        return looped > 0;
    }

    // Modules that reach each other form one component, named by its lowest position.
    void findComponents()
    {
        for (int m = 0; m < count; ++m)
        {
            representative[(size_t)m] = m;
            for (int j = 0; j < count; ++j)
                if (reaches[(size_t)j][(size_t)m] && reaches[(size_t)m][(size_t)j])
                {
                    representative[(size_t)m] = j;
                    break;
                }
        }
    }

    // When each live component starts and when its output arrives; false past the delay limit.
    bool scheduleComponents()
    {
        std::array<ModuleSet, maxModulesPerPatch> predecessors{};
        for (const auto& edge : counted)
            if (live[(size_t)edge.target] && rep (edge.source) != rep (edge.target))
                predecessors[(size_t)rep (edge.target)].set ((size_t)rep (edge.source));

        ModuleSet done;
        for (int pass = 0; pass < count; ++pass)
        {
            bool progress = false;
            for (int r = 0; r < count; ++r)
            {
                if (!live[(size_t)r] || rep (r) != r || done[(size_t)r])
                    continue;
                if ((predecessors[(size_t)r] & ~done).any())
                    continue;
                std::int32_t begin = 0;
                for (int p = 0; p < count; ++p)
                    if (predecessors[(size_t)r][(size_t)p])
                        begin = std::max (begin, arrival[(size_t)p]);
                const auto latency = plan.moduleLatency[(size_t)r];
                if (latency > maxAccumulatedLatency - begin)
                {
                    plan.report.status = LatencyReport::delayLimit;
                    return false;
                }
                start[(size_t)r] = begin;
                arrival[(size_t)r] = begin + latency;
                done.set ((size_t)r);
                progress = true;
            }
            if (!progress)
                break;
        }
        return true;
    }

    // The audio outputs align with each other.
    bool isOutputSink (int m) const noexcept { return sinks[(size_t)m] && isAudioOutputKind (modules[(size_t)m].kind); }

    // Each cable's delay and each output's longest; returns the patch's total latency.
    std::int32_t assignCableDelays()
    {
        std::int32_t total = 0;
        for (int m = 0; m < count; ++m)
            if (isOutputSink (m))
                total = std::max (total, arrival[(size_t)rep (m)]);

        for (const auto& edge : counted)
        {
            if (!live[(size_t)edge.target] || rep (edge.source) == rep (edge.target))
                continue;
            const auto due = isOutputSink (edge.target) ? total : start[(size_t)rep (edge.target)];
            const auto delay = std::max (due - arrival[(size_t)rep (edge.source)], 0);
            plan.cableDelay[(size_t)edge.cable] = delay;
            if (edge.sourcePort >= 0 && edge.sourcePort < maxNodeOutputs)
            {
                auto& required = plan.requiredOutputDelay[(size_t)edge.source][(size_t)edge.sourcePort];
                required = std::max (required, delay);
            }
        }
        return total;
    }

    // The delay lines' memory stays bounded; past it nothing is compensated.
    bool delayMemoryFits (std::int32_t total)
    {
        std::int64_t memory = 2 * (std::int64_t)total;
        for (int m = 0; m < count; ++m)
            for (const auto delay : plan.requiredOutputDelay[(size_t)m])
                memory += (std::int64_t)voices[(size_t)m] * delay;
        if (memory <= maxDelayMemory)
            return true;
        clearDelays();
        plan.report.status = LatencyReport::memoryLimit;
        return false;
    }

    void clearDelays()
    {
        std::fill (plan.cableDelay.begin(), plan.cableDelay.end(), 0);
        for (auto& ports : plan.requiredOutputDelay)
            ports.fill (0);
    }

    // A feedback cable arrives one sample late.
    void addFeedbackSamples (const CableSet& feedbackCables)
    {
        for (int c = 0; c < (int)patch.cables.size() && c < (int)feedbackCables.size(); ++c)
        {
            if (!feedbackCables[(size_t)c])
                continue;
            auto& delay = plan.cableDelay[(size_t)c];
            delay += 1;
            const int source = positionOf (patch.cables[(size_t)c].from.module);
            const int port = patch.cables[(size_t)c].from.port;
            if (source >= 0 && port >= 0 && port < maxNodeOutputs)
            {
                auto& required = plan.requiredOutputDelay[(size_t)source][(size_t)port];
                required = std::max (required, delay);
            }
        }
    }
};
} // namespace

LatencyPlan planLatency (const Patch& patch, const std::array<int, maxModulesPerPatch>& voices,
                         const CableSet& feedbackCables, double sampleRate, std::int32_t outputBusMask,
                         const ProcessorTable& processors)
{
    return LatencyPlanner (patch, voices, sampleRate, outputBusMask, processors).run (feedbackCables);
}
} // namespace tessivane
