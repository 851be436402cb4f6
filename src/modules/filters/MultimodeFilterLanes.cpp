/*
 * Renders one block for several filter channels at once, each channel in its own lane of
 * interleaved arrays where sample i of lane v sits at i * w + v. The cutoff glides move first,
 * because the designs read the glided values; then each channel's coefficients are worked out, the
 * inputs and stage states are loaded, the lanes are rendered, and states and outputs go back to
 * their channels. Coefficients come by one of two routes: all lanes retuned together when their
 * designs fall on the same samples, or channel by channel with the run cut wherever a lane's
 * coefficients change. Lanes without a channel carry neutral values.
 */
#include "modules/filters/MultimodeFilterLanes.h"

#include "base/FiniteValues.h"
#include "dsp/SideBySide.h"
#include "modules/filters/CutoffGlideLanes.h"
#include "modules/filters/MultimodeRetunes.h"
#include "modules/filters/StageLanes.h"

#include <algorithm>
#include <array>

namespace tessivane
{
namespace
{
constexpr int w = multimodeFilterLanes;
// The arrays of all these helpers are indexed with the one stride w, so a differing width would
// mix up lanes.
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
    // With shared octaves the targets are left unfilled and runs[0].octaves serves each lane; the
    // octaves pointers of the other runs are then not read.
    if (!octavesShared)
    {
        std::array<const float*, w> octaves{};
        for (int v = 0; v < size; ++v)
            octaves[(size_t)v] = runs[v].octaves;
        layEightSideBySide (glides.targets, octaves.data(), count);
    }
    glideCutoffLanes (glides, count, octavesShared ? runs[0].octaves : nullptr);
    // Only the ramp goes back here. The channel's cutoffLog2ForHz still names the last design's
    // cutoff, which the retunes compare with later.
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
    // For each lane, the index of the stretch it is in and the sample where that stretch ends. An
    // unused lane ends at count, so it never causes a cut.
    std::array<int, w> stretch{}, ends{};
    for (int v = 0; v < w; ++v)
        ends[(size_t)v] = v < size ? courses[(size_t)v].lengths[0] : count;
    int segment = 0;
    // Lanes with stretches of 3, 8, 5 and of 8, 8 over 16 samples give segments of 3, 5, 3, 5: the
    // cuts fall at 3, 8 and 11, and a lane whose stretch goes on repeats its coefficients in the
    // next segment.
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
            // For a 12 dB response the used lanes' second-stage coefficients stay unset, so the
            // renderer has to be told the same twoStages.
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
        // The test of from against count keeps a lane that has finished its last stretch from
        // reading a length beyond it. Lanes ending on the same sample all step on together, so no
        // segment of zero length arises.
        for (int v = 0; v < size && from < count; ++v)
            if (ends[(size_t)v] == end)
            {
                const int next = ++stretch[(size_t)v];
                ends[(size_t)v] += courses[(size_t)v].lengths[(size_t)next];
            }
    }
    lanes.segments = segment;
}

// Among the 12 and 24 dB responses the odd ones, 1, 3, 5 and 7, run through two stages and the
// even ones through one.
bool isTwentyFourResponse (int response) noexcept
{
    return response % 2 == 1;
}

// Whether the channels' runs, each of whose designs only retune, are laid out alike (their design
// countdowns agree) at one sample rate, so that each design is one row of the lanes.
bool retunesSideBySide (const MultimodeLaneRun* runs, const std::array<StageStretchCourse, w>& courses,
                        const std::array<bool, w>& retunes, int size) noexcept
{
    const auto& first = courses[0];
    for (int v = 0; v < size; ++v)
    {
        const auto& course = courses[(size_t)v];
        // Comparing the first length is enough: later designs come every eighth sample and the
        // lanes share one count, so 16 samples starting with a stretch of 3 go on with 8 and 5 in
        // each lane.
        if (!retunes[(size_t)v] || course.stretches != first.stretches || course.firstDesigns != first.firstDesigns ||
            course.lengths[0] != first.lengths[0] || runs[v].channel->radiansPerHz != runs[0].channel->radiansPerHz)
            return false;
    }
    return true;
}

// Such runs' retunes worked out a row of lanes at a time into the segments of the stage lanes (each
// stretch one segment), and each channel left as retuneMultimodeFilterStretches leaves it.
void retuneSideBySide (StageLanes& lanes, const MultimodeLaneRun* runs, const StageStretchCourse& layout,
                       const CutoffGlideLanes& glides, int size, bool twoStages) noexcept
{
    RetuneRows rows;
    // A first stretch without a design plays on with the coefficients the channel already has, and
    // the rows begin at the stretch after it. For stretches 3, 8, 5 that makes two rows, read at
    // samples 3 and 11.
    rows.leading = layout.firstDesigns ? 0 : 1;
    const int start = rows.leading == 0 ? 0 : layout.lengths[0];
    rows.log2Cutoffs = glides.values + start * w; // each design 8 samples after the one before
    rows.rowStride = 8 * w;
    rows.rows = layout.stretches - rows.leading;
    rows.radiansPerHz = runs[0].channel->radiansPerHz;
    for (int v = 0; v < w; ++v)
    {
        // An unused lane borrows the last channel's limits, so its row is worked out with an
        // ordinary range.
        const auto& channel = *runs[std::min (v, size - 1)].channel;
        rows.lower[v] = channel.lower;
        rows.upper[v] = channel.upper;
        if (v >= size)
        {
            // An unused lane rests on a still stage (its glide stands at 0).
            rows.designedLog2[v] = 0.0f;
            rows.designedAtCutoff[v] = -1;
            rows.g1[v] = rows.g2[v] = 0.0f;
            rows.h1[v] = rows.h2[v] = rows.k1[v] = rows.k2[v] = 1.0f;
            continue;
        }
        rows.designedLog2[v] = channel.cutoffLog2ForHz;
        // -1 marks a lane whose stages already stand designed at designedLog2, 0 one whose stages
        // do not, even if its cutoff has not moved.
        rows.designedAtCutoff[v] = multimodeStagesRestAt (channel, false) ? -1 : 0;
        const auto& first = twoStages ? channel.first24 : channel.single;
        const auto& second = channel.second24;
        rows.g1[v] = first.g;
        rows.h1[v] = first.h;
        rows.k1[v] = first.k;
        rows.g2[v] = second.g;
        rows.h2[v] = second.h;
        rows.k2[v] = second.k;
    }
    // The rows write straight into the stage lanes' coefficients, so layOutSegments is not needed
    // on this route.
    rows.segmentG1 = lanes.g1;
    rows.segmentH1 = lanes.h1;
    rows.segmentK1 = lanes.k1;
    rows.segmentG2 = lanes.g2;
    rows.segmentH2 = lanes.h2;
    rows.segmentK2 = lanes.k2;
    retuneRows (rows);

    lanes.segments = layout.stretches;
    std::copy_n (layout.lengths.begin(), layout.stretches, lanes.lengths);
    const int last = (layout.stretches - 1) * w;
    // The log2 cutoffs of the last design. There is at least one row, since only runs of two
    // stretches or more are left to be retuned.
    const auto* lastLog2 = rows.log2Cutoffs + (std::ptrdiff_t) (rows.rows - 1) * rows.rowStride;
    for (int v = 0; v < size; ++v)
    {
        auto& channel = *runs[v].channel;
        // Bit v of retuned stands for lane v. A channel whose stages rested keeps its design and
        // only takes over the countdown, so its next design still falls due on the right sample.
        if (((rows.retuned >> v) & 1u) != 0)
            takeMultimodeFilterRetune (channel,
                                       {lastLog2[v], rows.lastHz[v], rows.lastCutoffs[v], lanes.g1[last + v],
                                        lanes.h1[last + v], lanes.h2[last + v]},
                                       layout.countdown);
        else
            channel.countdown = layout.countdown;
    }
}
} // namespace

bool multimodeRunFitsLane (const MultimodeLaneRun& run, int count) noexcept
{
    // The scan over the input comes last, so it is skipped when a cheaper test has already ruled
    // the run out.
    return run.channel->glideLength >= 1 &&
           multimodeRunHasPlainStages (*run.channel, *run.settings, run.resonances, count) && allFinite (run.in, count);
}

// Each run should have passed multimodeRunFitsLane for this count, and all must be on the same
// response, since the response of runs[0] decides the stages and states used for every lane. Runs
// beyond w are ignored, and an empty call leaves the channels untouched.
void processMultimodeFilterLanes (const MultimodeLaneRun* runs, int size, int count, bool octavesShared) noexcept
{
    size = std::clamp (size, 0, w);
    if (size == 0 || count <= 0)
        return;
    CutoffGlideLanes glides;
    glideCutoffs (glides, runs, size, count, octavesShared);

    // Each channel's designs; where they only retune, all lanes' together where the runs allow it.
    std::array<StageStretchCourse, w> courses;
    // True where a channel's designs still wait for their second step; where false, its course
    // already holds finished coefficients.
    std::array<bool, w> retunes{};
    for (int v = 0; v < size; ++v)
        retunes[(size_t)v] = designMultimodeFilterStretchesButRetunes (
            *runs[v].channel, *runs[v].settings, glides.values + v, w, runs[v].resonances, count, courses[(size_t)v]);

    const int response = runs[0].channel->response;
    const bool twoStages = isTwentyFourResponse (response);
    // Responses 0 and 1 share path 0, and 6 and 7 share path 3. The formant responses 8 and 9
    // would give 4, past the end of second24States, but multimodeRunHasPlainStages does not admit
    // them.
    const auto path = (size_t)(response / 2);
    StageLanes lanes;
    if (retunesSideBySide (runs, courses, retunes, size))
        retuneSideBySide (lanes, runs, courses[0], glides, size, twoStages);
    else
    {
        for (int v = 0; v < size; ++v)
            if (retunes[(size_t)v])
                retuneMultimodeFilterStretches (*runs[v].channel, glides.values + v, w, courses[(size_t)v]);
        layOutSegments (lanes, courses, size, count, twoStages);
    }
    std::array<const float*, w> inputs{};
    std::array<float*, w> outputs{};
    for (int v = 0; v < size; ++v)
    {
        inputs[(size_t)v] = runs[v].in;
        outputs[(size_t)v] = runs[v].out;
    }
    // All inputs are copied into the lanes before any output is written.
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
        // Loaded for a 12 dB response too, but written back only when there are two stages, so the
        // 24 dB states survive a 12 dB run.
        const auto& second = channel.second24States[path];
        lanes.t1[v] = second.s1;
        lanes.t2[v] = second.s2;
    }
    const auto cleared = renderStageLanes (lanes, count, (int)path, twoStages);
    for (int v = 0; v < size; ++v)
    {
        auto& channel = *runs[v].channel;
        // Clearing comes before the write-back because it wipes the states of every response; done
        // afterwards, it would also wipe the states the lanes ended with.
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
