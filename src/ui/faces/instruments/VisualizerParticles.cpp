/*
 * Computes and paints a cloud of moving dots for one input at a time. buildParticles fills that
 * input's slots in the shared display state (count, dot records, three trail paths), and
 * drawParticles reads them back, so the build must come first for the same input. Positions depend
 * only on the hash seeds, the clock and the current levels; nothing is integrated from frame to
 * frame. The glow image is the one thing drawParticles itself keeps in the state between calls.
 */
#include "ui/faces/instruments/VisualizerDisplay.h"

#include <algorithm>
#include <cmath>

// The Particles mode: every patched input is a cloud circling the plot centre in three curved arms,
// placed by a fixed hash of (input, particle) and moved by the animation clock.
namespace tessivane::visualizer
{
namespace
{
using Point = juce::Point<float>;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

struct Seeds
{
    double u1, u2, u3;
};

// Multiplying by large odd constants in wrapping unsigned arithmetic spreads neighbouring indices
// apart, and three different offsets give three separate values per particle. The same pair gives
// the same seeds on each frame, which keeps a dot on its own orbit.
Seeds seedsOf (int input, int particle) noexcept
{
    const auto a = (std::uint32_t)input * 0x85ebca6bu;
    const auto j = (std::uint32_t)particle * 0x9e3779b9u;
    return {particleHash (a + 0x9e3779b9u + j), particleHash (a + 0x06f39ba4u + j), particleHash (a + 0xa11d384cu + j)};
}

juce::Colour faded (juce::Colour c, double opacity)
{
    return c.withAlpha ((float)opacity);
}
} // namespace

int particleCount (float detail, bool reducedDetail) noexcept
{
    // Detail 3 asks for 30 + 32 = 62 particles, cut to 56 in reduced detail. The maxParticles cap
    // bounds the index into the record array.
    return std::min (reducedDetail ? 56 : maxParticles, (int)std::nearbyint (10.0f * detail) + 32);
}

float particleHash (std::uint32_t x) noexcept
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    // The two 16-bit halves are folded together, so the result runs from 0 to 1 with both ends
    // possible.
    return (float)((x & 0xffffu) ^ (x >> 16)) / 65535.0f;
}

void buildParticles (VisualizerDisplayState& state, const ParticleInput& in)
{
    const auto i = in.input;
    auto& trails = state.trails[(size_t)i];
    // Clearing comes before the reducedDetail test, so a reduced frame doesn't keep segments of an
    // earlier full one.
    for (auto& trail : trails)
        trail.clear();
    const auto n = particleCount (in.detail, in.reducedDetail);
    state.particleCounts[(size_t)i] = n;

    const auto rs = 0.88 + 0.1 * in.level + 0.08 * in.lowLevel;
    const auto wa = 0.045 + 0.035 * in.highLevel;
    const auto ss = 1.9 + 1.1 * in.level;
    const auto cx = (double)in.plot.getCentreX(), cy = (double)in.plot.getCentreY();
    const auto w = (double)in.plot.getWidth(), h = (double)in.plot.getHeight();
    auto& records = state.particles[(size_t)i];
    for (int j = 0; j < n; ++j)
    {
        const auto seeds = seedsOf (i, j);
        const auto u1 = seeds.u1, u2 = seeds.u2, u3 = seeds.u3;
        // The square root evens out the density over the disc, since an outer ring has more area
        // than an inner one. The radius runs from 0.12 to 0.98; u1 = 0.25 gives 0.55.
        const auto rad = 0.12 + 0.86 * std::sqrt (u1);
        const auto speed = 0.28 + 0.24 * (1.0 - rad);
        // The remainder picks one of three arms a third of a turn apart, the radius term bends the
        // arm into a spiral, u2 scatters the dot by up to 0.45 radians either way, and each input
        // is turned a little further.
        const auto a0 = (double)(j % 3) * twoPi / 3.0 + 5.8 * rad + 0.9 * (u2 - 0.5) + 0.16 * (double)i;
        // The steps 11 and 17 spread the particles over the sample values, and the remainder keeps
        // the index below points. tanh holds the push within -1 to 1 however high the gain.
        const auto drive = std::tanh ((double)in.gain * (double)in.values[(size_t)((11 * i + 17 * j) % points)]);
        // Position is a pure function of the clock, so a trail comes from asking for earlier times
        // instead of storing past positions. Level and drive are those of the current frame for
        // every time asked.
        const auto at = [&] (double clock)
        {
            const auto theta = clock * speed + a0;
            const auto wob = wa * std::sin (2.0 * theta + 0.11 * clock + 3.0 * u2);
            return Point (
                (float)(cx + 0.48 * w * (rad * rs * std::cos (theta) + 0.035 * std::sin (3.0 * theta + 6.0 * u3))),
                (float)(cy + 0.48 * h * (rad * rs * (0.82 + 0.18 * u3) * std::sin (theta) + wob + 0.035 * drive)));
        };
        const auto now = at (in.time);
        auto& record = records[(size_t)j];
        record.x = now.x;
        record.y = now.y;
        record.depth = (float)u3;
        // Cubing u3 keeps most dots small and lets few grow large; every 23rd particle gets a
        // fixed extra on top.
        record.size = (float)(ss * u3 * u3 * u3 + 0.45 + (j % 23 == 0 ? 0.65 : 0.0));
        record.alpha = (float)(0.18 + 0.48 * u3 + 0.2 * in.level + 0.12 * in.highLevel * u3 * u3 * u3);
        if (!in.reducedDetail)
        {
            // Deeper values of u3 and more glow give longer trails. With a lag of 0.3 the three
            // segments cover 0.3 to 0.2, 0.2 to 0.1 and 0.1 to 0 before now, one in each path, so
            // each age can have its own stroke.
            const auto lag = (u3 + 0.5) * (0.04 + 0.22 * (double)in.glow);
            for (int segment = 0; segment < 3; ++segment)
            {
                trails[(size_t)segment].startNewSubPath (at (in.time - lag * (double)(3 - segment) / 3.0));
                trails[(size_t)segment].lineTo (at (in.time - lag * (double)(2 - segment) / 3.0));
            }
        }
    }
    // Ascending depth lets drawParticles paint the highest depth last, on top. Only the first n
    // records are sorted, and afterwards a record's index no longer tells its particle number.
    std::stable_sort (records.begin(), records.begin() + n,
                      [] (const VisualizerParticle& a, const VisualizerParticle& b) { return a.depth < b.depth; });
}

void drawParticles (juce::Graphics& g, VisualizerDisplayState& state, const ParticleInput& in, juce::Colour colour)
{
    const auto i = (size_t)in.input;
    const auto n = state.particleCounts[i];
    const auto& records = state.particles[i];
    const auto glow = (double)in.glow;
    const auto w = in.plot.getWidth(), h = in.plot.getHeight();
    if (!in.reducedDetail)
    {
        auto& sprite = state.sprites[i];
        // One soft 48 by 48 blob serves all halos of this input. It is rendered again only when
        // missing or when the colour changes.
        if (!sprite.isValid() || state.spriteColours[i] != colour.getARGB())
        {
            sprite = juce::Image (juce::Image::ARGB, 48, 48, true);
            juce::Graphics sg (sprite);
            juce::ColourGradient gradient (colour.withAlpha ((juce::uint8)0x59), 24.0f, 24.0f,
                                           colour.withAlpha ((juce::uint8)0), 48.0f, 24.0f, true);
            gradient.addColour (0.18, colour.withAlpha ((juce::uint8)0x36));
            gradient.addColour (0.45, colour.withAlpha ((juce::uint8)0x11));
            gradient.addColour (0.75, colour.withAlpha ((juce::uint8)0x02));
            sg.setGradientFill (gradient);
            sg.fillEllipse (0.0f, 0.0f, 48.0f, 48.0f);
            state.spriteColours[i] = colour.getARGB();
        }

        const auto phase = 0.12 * in.time + (double)in.input;
        const auto cx = in.plot.getCentreX() + (float)(0.13 * w * std::cos (phase));
        const auto cy = in.plot.getCentreY() + (float)(0.15 * h * std::sin (phase));
        // A faint haze drifts slowly round the centre, each input one radian ahead of the one
        // before. The second gradient point sets the radius, 0.38 of the plot's width.
        g.setGradientFill (juce::ColourGradient (faded (colour, (0.012 + 0.025 * in.level) * glow), cx, cy,
                                                 colour.withAlpha ((juce::uint8)0), cx + 0.38f * w, cy, true));
        g.fillRect (in.plot);

        const std::array<double, 3> widths{0.65, 0.85, 1.05}, weights{0.035, 0.08, 0.125};
        for (size_t k = 0; k < 3; ++k)
        {
            // Path 2 holds the newest segments and is the widest and strongest. At level 0.3 and
            // glow 0.7 its opacity is 0.6 * 0.125 * 1.0 = 0.075.
            g.setColour (faded (colour, ((double)in.level + 0.3) * weights[k] * (glow + 0.3)));
            g.strokePath (state.trails[i][k], juce::PathStrokeType ((float)widths[k], juce::PathStrokeType::curved,
                                                                    juce::PathStrokeType::rounded));
        }

        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        for (int j = 0; j < n; ++j)
        {
            const auto& r = records[(size_t)j];
            const auto s = r.size * (float)(5.0 + 5.0 * glow);
            g.setOpacity (juce::Colours::white.withAlpha ((float)(r.alpha * (0.2 + 0.8 * glow))).getFloatAlpha());
            // Scaling about the origin comes first, then the shift by half the scaled size centres
            // the halo on the dot.
            g.drawImageTransformed (
                sprite, juce::AffineTransform::scale (s / 48.0f).translated (r.x - s / 2.0f, r.y - s / 2.0f));
        }
        g.setOpacity (1.0f);
    }

    const auto sparkle = in.highLevel > 0.06f;
    // Moves a channel two sevenths of the way to white: 0 becomes 72, and 255 stays 255.
    const auto channel = [] (juce::uint8 c) { return (juce::uint8) (255.0f - (255.0f - (float)c) * 0.714285731f); };
    const juce::Colour sparkleColour (channel (colour.getRed()), channel (colour.getGreen()),
                                      channel (colour.getBlue()));
    for (int j = 0; j < n; ++j)
    {
        const auto& r = records[(size_t)j];
        g.setColour (colour.interpolatedWith (juce::Colours::white, 0.15f + 0.55f * r.depth).withAlpha (r.alpha));
        g.fillEllipse (juce::Rectangle<float> (1.4f * r.size, 1.4f * r.size).withCentre ({r.x, r.y}));
        // Only dots with a depth above 0.96 get a cross, and only with enough high level. Its arms
        // lengthen with that level: at 0.5 they reach 2.5 times the dot's size.
        if (sparkle && r.depth > 0.96f)
        {
            const auto a = r.size * (1.5f + 2.0f * in.highLevel);
            g.setColour (sparkleColour.withAlpha (0.35f * in.highLevel));
            g.drawLine (r.x - a, r.y, r.x + a, r.y, 0.6f);
            g.drawLine (r.x, r.y - a, r.x, r.y + a, 0.6f);
        }
    }
}
} // namespace tessivane::visualizer
