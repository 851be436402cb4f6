#include "modules/filters/MultimodeFilterLanes.h"

#include "base/FiniteValues.h"
#include "dsp/SideBySide.h"
#include "modules/filters/CutoffGlideLanes.h"
#include "modules/filters/StageLanes.h"

#include <algorithm>
#include <array>

namespace tessivane
{
namespace
{
constexpr int w = multimodeFilterLanes;
static_assert (StageLanes::width == w && CutoffGlideLanes::width == w && sideBySideWidth == w);

// Every lane's cutoff glide over the run; the channels' ramps move as their own would.
void glideCutoffs (CutoffGlideLanes& glides, const MultimodeLaneRun* runs, int size, int count,
                   bool octavesShared) noexcept
{
    for (int v = 0; v < w; ++v)
    {
        if (v >= size)
        {
            // An unused lane rests on a target of its own.
            glides.current[v] = glides.target[v] = glides.step[v] = glides.reciprocal[v] = 0.0f;
            glides.steps[v] = 0;
            glides.length[v] = 1;
            continue;
        }
        const auto& channel = *runs[v].channel;
        const auto& ramp = channel.log2Cutoff;
        glides.current[v] = ramp.current;
        glides.target[v] = ramp.target;
        glides.step[v] = ramp.step;
        glides.steps[v] = ramp.steps;
        glides.length[v] = channel.glideLength;
        glides.reciprocal[v] = channel.glideReciprocal;
    }
    if (!octavesShared)
    {
        std::array<const float*, w> octaves{};
        for (int v = 0; v < size; ++v)
            octaves[(size_t)v] = runs[v].octaves;
        layEightSideBySide (glides.targets, octaves.data(), count);
    }
    glideCutoffLanes (glides, count, octavesShared ? runs[0].octaves : nullptr);
    for (int v = 0; v < size; ++v)
    {
        auto& ramp = runs[v].channel->log2Cutoff;
        ramp.current = glides.current[v];
        ramp.target = glides.target[v];
        ramp.step = glides.step[v];
        ramp.steps = glides.steps[v];
    }
}

// The run cut where any lane's stretch ends, each segment's coefficients by lane (an unused lane's: a
// still stage).
void layOutSegments (StageLanes& lanes, const std::array<StageStretchCourse, w>& courses, int size, int count,
                     bool twoStages) noexcept
{
    std::array<int, w> stretch{}, ends{};
    for (int v = 0; v < w; ++v)
        ends[(size_t)v] = v < size ? courses[(size_t)v].lengths[0] : count;
    int segment = 0;
    for (int from = 0; from < count; ++segment)
    {
        const int at = segment * w;
        for (int v = 0; v < w; ++v)
        {
            if (v >= size)
            {
                lanes.g1[at + v] = lanes.g2[at + v] = 0.0f;
                lanes.h1[at + v] = lanes.h2[at + v] = lanes.k1[at + v] = lanes.k2[at + v] = 1.0f;
                continue;
            }
            const auto& c = courses[(size_t)v].coefficients;
            const int s = stretch[(size_t)v];
            lanes.g1[at + v] = c.g[s];
            lanes.h1[at + v] = c.h[s];
            lanes.k1[at + v] = c.k[s];
            if (twoStages)
            {
                lanes.g2[at + v] = c.secondG[s];
                lanes.h2[at + v] = c.secondH[s];
                lanes.k2[at + v] = c.secondK[s];
            }
        }
        const int end = std::min (count, *std::min_element (ends.begin(), ends.end()));
        lanes.lengths[segment] = end - from;
        from = end;
        for (int v = 0; v < size && from < count; ++v)
            if (ends[(size_t)v] == end)
            {
                const int next = ++stretch[(size_t)v];
                ends[(size_t)v] += courses[(size_t)v].lengths[(size_t)next];
            }
    }
    lanes.segments = segment;
}

bool isTwentyFourResponse (int response) noexcept
{
    return response % 2 == 1;
}
} // namespace

bool multimodeRunFitsLane (const MultimodeLaneRun& run, int count) noexcept
{
    return run.channel->glideLength >= 1 &&
           multimodeRunHasPlainStages (*run.channel, *run.settings, run.resonances, count) &&
           allFinite (run.in, count);
}

void processMultimodeFilterLanes (const MultimodeLaneRun* runs, int size, int count, bool octavesShared) noexcept
{
    size = std::clamp (size, 0, w);
    if (size == 0 || count <= 0)
        return;
    CutoffGlideLanes glides;
    glideCutoffs (glides, runs, size, count, octavesShared);

    std::array<StageStretchCourse, w> courses;
    for (int v = 0; v < size; ++v)
        designMultimodeFilterStretches (*runs[v].channel, *runs[v].settings, glides.values + v, w, runs[v].resonances,
                                        count, courses[(size_t)v]);

    const int response = runs[0].channel->response;
    const bool twoStages = isTwentyFourResponse (response);
    const auto path = (size_t)(response / 2);
    StageLanes lanes;
    layOutSegments (lanes, courses, size, count, twoStages);
    std::array<const float*, w> inputs{};
    std::array<float*, w> outputs{};
    for (int v = 0; v < size; ++v)
    {
        inputs[(size_t)v] = runs[v].in;
        outputs[(size_t)v] = runs[v].out;
    }
    layEightSideBySide (lanes.in, inputs.data(), count);
    for (int v = 0; v < w; ++v)
    {
        if (v >= size)
        {
            lanes.s1[v] = lanes.s2[v] = lanes.t1[v] = lanes.t2[v] = 0.0f;
            continue;
        }
        const auto& channel = *runs[v].channel;
        const auto& first = twoStages ? channel.first24State : channel.singleState;
        lanes.s1[v] = first.s1;
        lanes.s2[v] = first.s2;
        const auto& second = channel.second24States[path];
        lanes.t1[v] = second.s1;
        lanes.t2[v] = second.s2;
    }
    const auto cleared = renderStageLanes (lanes, count, (int)path, twoStages);
    for (int v = 0; v < size; ++v)
    {
        auto& channel = *runs[v].channel;
        if (((cleared >> v) & 1u) != 0)
            clearMultimodeFilterStates (channel);
        auto& first = twoStages ? channel.first24State : channel.singleState;
        first = {lanes.s1[v], lanes.s2[v]};
        if (twoStages)
            channel.second24States[path] = {lanes.t1[v], lanes.t2[v]};
    }
    takeEightApart (lanes.out, outputs.data(), count);
}
} // namespace tessivane
