// Multimode Filter channels rendered side by side in lanes against each channel rendering its own run.

#include "modules/filters/MultimodeFilterLanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace tessivane::multimode_filter_lanes_test
{
namespace
{
constexpr double rate = 48000.0;

bool sameBits (const float* a, const float* b, int count)
{
    return std::memcmp (a, b, (size_t)count * sizeof (float)) == 0;
}

bool sameStage (const ResonantSvfStage& a, const ResonantSvfStage& b)
{
    return sameBits (&a.g, &b.g, 1) && sameBits (&a.h, &b.h, 1) && sameBits (&a.k, &b.k, 1);
}

bool sameState (const MultimodeFilterChannel& a, const MultimodeFilterChannel& b)
{
    const auto& x = a.log2Cutoff;
    const auto& y = b.log2Cutoff;
    return sameBits (&x.current, &y.current, 1) && sameBits (&x.target, &y.target, 1) &&
           sameBits (&x.step, &y.step, 1) && x.steps == y.steps && a.countdown == b.countdown &&
           sameBits (&a.cutoffHz, &b.cutoffHz, 1) && sameBits (&a.singleState.s1, &b.singleState.s1, 2) &&
           sameBits (&a.first24State.s1, &b.first24State.s1, 2) &&
           sameBits (&a.second24States[0].s1, &b.second24States[0].s1, 8) &&
           sameBits (&a.cutoffLog2ForHz, &b.cutoffLog2ForHz, 1) && sameStage (a.single, b.single) &&
           sameStage (a.first24, b.first24) && sameStage (a.second24, b.second24);
}

// Channels whose design countdowns part ways (each played a different number of samples first) or agree
// (so each design is one row of lanes, some lanes retuning while others rest), swept, held and jumping
// cutoffs, one cutoff for all or one each, a full set of lanes or a few, whole runs and shorter ones:
// every channel in a lane gives, to the bit, what it gives rendering its run alone, and is left as that
// leaves it.
TEST (MultimodeFilterLanes, EachLaneRendersWhatItsChannelRendersAlone)
{
    enum class Cutoff
    {
        swept,  // every target moves
        held,   // the targets rest for stretches, so the glides arrive and stop
        jumping // a new target every 16 samples
    };
    struct Case
    {
        const char* name;
        int response;
        float resonance;
        Cutoff cutoff;
        bool shared;
        int channels;
        int firstSamples = 0; // what every channel plays first (0: 1 + 3 x its lane)
        int length = maxRunLength;
    };
    const Case cases[] = {
        {"low pass 12, swept, shared", 0, 0.28f, Cutoff::swept, true, 8},
        {"band pass 24, swept, one each", 5, 0.6f, Cutoff::swept, false, 8},
        {"high pass 24, held, shared", 3, 0.1f, Cutoff::held, true, 5},
        {"notch 12, jumping, one each", 6, 0.5f, Cutoff::jumping, false, 3},
        {"low pass 24, held, one each", 1, 0.0f, Cutoff::held, false, 8},
        {"low pass 12, swept, shared, designs agree", 0, 0.28f, Cutoff::swept, true, 8, 5},
        {"band pass 24, held, one each, designs agree", 5, 0.6f, Cutoff::held, false, 8, 8},
        {"high pass 12, jumping, one each, designs agree", 2, 0.3f, Cutoff::jumping, false, 6, 3},
        {"notch 24, held, shared, designs agree, short runs", 7, 0.2f, Cutoff::held, true, 7, 5, 29},
    };
    constexpr int runs = 40, count = maxRunLength;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MultimodeFilterSettings settings;
        settings.response = c.response;
        settings.resonance = c.resonance;
        std::vector<MultimodeFilterChannel> alone ((size_t)c.channels, MultimodeFilterChannel{rate});
        for (int v = 0; v < c.channels; ++v)
        {
            float octaves[count], in[count], out[count];
            const int first = c.firstSamples > 0 ? c.firstSamples : 1 + 3 * v;
            for (int i = 0; i < first; ++i)
            {
                octaves[i] = multimodeCutoffOctaves (alone[(size_t)v], 1000.0f);
                in[i] = 0.1f;
            }
            processMultimodeFilterOctaves (alone[(size_t)v], settings, octaves, nullptr, in, out, first);
        }
        auto together = alone;
        int rendered = 0;
        for (int run = 0; run < runs; ++run)
        {
            std::array<std::array<float, count>, multimodeFilterLanes> octaves{}, in{}, expected{}, out{};
            std::array<MultimodeLaneRun, multimodeFilterLanes> lanes;
            bool fit = true;
            for (int v = 0; v < c.channels; ++v)
            {
                const int own = c.shared ? 0 : v;
                for (int i = 0; i < c.length; ++i)
                {
                    const int n = run * c.length + i;
                    const float wave = c.cutoff == Cutoff::swept  ? std::sin ((float)n * 0.001f + (float)own)
                                       : c.cutoff == Cutoff::held ? (float)((n / 200 + own) % 3)
                                                                  : (float)((n / 16 + own) % 5) * 0.5f;
                    octaves[(size_t)v][(size_t)i] =
                        multimodeCutoffOctaves (alone[(size_t)v], 600.0f * std::exp2 (2.0f * wave));
                    in[(size_t)v][(size_t)i] = std::sin (0.05f * (float)n * (float)(v + 1));
                }
                processMultimodeFilterOctaves (alone[(size_t)v], settings, octaves[(size_t)v].data(), nullptr,
                                               in[(size_t)v].data(), expected[(size_t)v].data(), c.length);
                lanes[(size_t)v] = {&together[(size_t)v],      &settings,
                                    octaves[(size_t)v].data(), nullptr,
                                    in[(size_t)v].data(),      out[(size_t)v].data()};
                fit = fit && multimodeRunFitsLane (lanes[(size_t)v], c.length);
            }
            if (fit)
            {
                processMultimodeFilterLanes (lanes.data(), c.channels, c.length, c.shared);
                ++rendered;
            }
            else
                for (int v = 0; v < c.channels; ++v)
                    processMultimodeFilterOctaves (together[(size_t)v], settings, octaves[(size_t)v].data(), nullptr,
                                                   in[(size_t)v].data(), out[(size_t)v].data(), c.length);
            for (int v = 0; v < c.channels; ++v)
            {
                ASSERT_TRUE (sameBits (out[(size_t)v].data(), expected[(size_t)v].data(), c.length))
                    << "run " << run << ", channel " << v;
                ASSERT_TRUE (sameState (together[(size_t)v], alone[(size_t)v])) << "run " << run << ", channel " << v;
            }
        }
        // The runs after the first, whose glide and crossfade have settled, take the lanes.
        EXPECT_GE (rendered, runs - 2);
    }
}
} // namespace
} // namespace tessivane::multimode_filter_lanes_test
