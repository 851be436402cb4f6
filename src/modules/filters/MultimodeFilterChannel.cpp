#include "modules/filters/MultimodeFilterChannel.h"

#include "base/FiniteValues.h"
#include "dsp/FastMaths.h"
#include "engine/interface/RunLength.h"
#include "modules/filters/MultimodeRetunes.h"
#include "modules/filters/StageStretches.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace tessivane
{
namespace
{
constexpr float log2Of20kHz = 14.287712f;

bool isTwelve (int response) noexcept
{
    return response >= 0 && response <= 6 && response % 2 == 0;
}

bool isTwentyFour (int response) noexcept
{
    return response >= 1 && response <= 7 && response % 2 == 1;
}

// Bit-for-bit comparison that sees a NaN as unchanged from a NaN.
bool sameSetting (float a, float b) noexcept
{
    return a == b || (std::isnan (a) && std::isnan (b));
}

std::int32_t clampedResponse (std::int32_t response) noexcept
{
    return response >= 0 && response < multimodeResponses ? response : 0;
}

float clampedResonance (float resonance) noexcept
{
    return std::isfinite (resonance) && resonance > 0.0f ? std::min (resonance, 1.0f) : 0.0f;
}

float clampedFrequency (const MultimodeFilterChannel& channel, float frequency) noexcept
{
    return std::isfinite (frequency) ? std::clamp (frequency, channel.lower, channel.upper)
                                     : std::clamp (20000.0f, channel.lower, channel.upper);
}

float tangentOf (const MultimodeFilterChannel& channel, float frequency) noexcept
{
    return (float)fastTan (channel.radiansPerHz * (double)frequency);
}

// The resonance's emphasis 2^(2 r^2) and the formant stages' damping 1 / (2.5 x 2^(2.5 r)), worked out
// when the resonance moved.
void followEmphasis (MultimodeFilterChannel& channel, float r) noexcept
{
    if (channel.emphasisResonance == r)
        return;
    channel.emphasisResonance = r;
    channel.emphasis = std::exp2 (2.0f * r * r);
    channel.formantDamping = 1.0f / (2.5f * std::exp2 (2.5f * r));
}

bool weighted (const MultimodeFilterChannel& channel, int response) noexcept
{
    return channel.weights[(size_t)response].value() > 0.0f;
}

// The responses in use, a bit each: the current one and every one with weight.
unsigned responsesInUse (const MultimodeFilterChannel& channel) noexcept
{
    unsigned used = 1u << channel.response;
    for (int response = 0; response < multimodeResponses; ++response)
        if (weighted (channel, response))
            used |= 1u << response;
    return used;
}

constexpr unsigned twelveResponses = 0b1010101u, twentyFourResponses = 0b10101010u, formantResponses = 0b1100000000u;

void clearStates (MultimodeFilterChannel& channel) noexcept
{
    channel.singleState = {};
    channel.first24State = {};
    channel.second24States = {};
    channel.formantStates = {};
}

void designFormantSet (MultimodeFilterChannel& channel, int set, float cutoff, float resonance,
                       float oscillation) noexcept
{
    auto& designed = channel.formantDesigns[(size_t)set];
    std::array<float, 3> log2Formants{};
    for (size_t band = 0; band < 3; ++band)
        log2Formants[band] = channel.log2Formants[(size_t)set * 3 + band].value();
    if (designed.cutoff == cutoff && designed.resonance == resonance && designed.formants == log2Formants)
        return;
    designed = {cutoff, resonance, log2Formants};

    const float k = channel.formantDamping;
    for (size_t band = 0; band < 3; ++band)
    {
        const float frequency = clampedFrequency (channel, std::exp2 (log2Formants[band]) * cutoff / 20000.0f);
        channel.formantStages[(size_t)set][band].design (tangentOf (channel, frequency), k, (0.35f + k) * oscillation);
    }
}

void initialise (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings, float octaves,
                 float resonance) noexcept
{
    clearStates (channel);
    channel.log2Cutoff.jumpTo (octaves);
    channel.seenResonance = resonance;
    channel.resonance.jumpTo (clampedResonance (resonance));
    for (size_t i = 0; i < 6; ++i)
    {
        channel.seenFormants[i] = settings.formants[i];
        channel.log2Formants[i].jumpTo (std::log2 (clampedFrequency (channel, settings.formants[i])));
    }
    channel.wet.jumpTo (settings.active ? 1.0f : 0.0f);
    channel.response = clampedResponse (settings.response);
    for (int response = 0; response < multimodeResponses; ++response)
        channel.weights[(size_t)response].jumpTo (response == channel.response ? 1.0f : 0.0f);
    designMultimodeFilter (channel);
    channel.initialised = true;
}

void followResonance (MultimodeFilterChannel& channel, float resonance) noexcept
{
    if (!sameSetting (resonance, channel.seenResonance))
    {
        channel.seenResonance = resonance;
        channel.resonance.retarget (clampedResonance (resonance), channel.glideLength);
    }
}

void followFormants (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings) noexcept
{
    // The formants seldom change: one comparison of the whole set first (a NaN fails it and is then
    // compared value by value).
    if (settings.formants == channel.seenFormants)
        return;
    for (size_t i = 0; i < 6; ++i)
    {
        if (sameSetting (settings.formants[i], channel.seenFormants[i]))
            continue;
        channel.seenFormants[i] = settings.formants[i];
        auto& ramp = channel.log2Formants[i];
        ramp.retarget (std::log2 (clampedFrequency (channel, settings.formants[i])), channel.glideLength);
        channel.formantsGliding = channel.formantsGliding || ramp.steps > 0;
    }
}

// Starts the crossfade to `next`, clearing the states of a path that starts from nothing.
void changeResponse (MultimodeFilterChannel& channel, int next) noexcept
{
    if (isTwentyFour (next))
    {
        if (!(weighted (channel, 1) || weighted (channel, 3) || weighted (channel, 5) || weighted (channel, 7)))
            channel.first24State = {};
        if (!weighted (channel, next))
            channel.second24States[(size_t)(next / 2)] = {};
    }
    else if (isTwelve (next))
    {
        if (!(weighted (channel, 0) || weighted (channel, 2) || weighted (channel, 4) || weighted (channel, 6)))
            channel.singleState = {};
    }
    else if (!weighted (channel, next))
    {
        channel.formantStates[(size_t)(next - 8)] = {};
    }

    for (int response = 0; response < multimodeResponses; ++response)
        channel.weights[(size_t)response].retarget (response == next ? 1.0f : 0.0f, channel.weightLength);
    channel.response = next;
    channel.countdown = 0;
}

// The output of a 12 dB response (0, 2, 4 or 6) of the single stage's outputs.
float twelveOutput (const SvfOutputs& outputs, int response) noexcept
{
    return response == 0 ? outputs.low : response == 2 ? outputs.high : response == 4 ? outputs.band : outputs.notch;
}

// The outputs of the responses named in `wanted` (bit per response) for input x; shared stages run once.
std::array<float, multimodeResponses> renderResponses (MultimodeFilterChannel& channel, float x,
                                                       unsigned wanted) noexcept
{
    std::array<float, multimodeResponses> out{};
    if ((wanted & 0b1010101u) != 0)
    {
        const auto s = processStage (channel.single, channel.singleState, x);
        for (int response = 0; response <= 6; response += 2)
            out[(size_t)response] = twelveOutput (s, response);
    }
    if ((wanted & 0b10101010u) != 0)
    {
        const auto first = processStage (channel.first24, channel.first24State, x);
        const std::array<float, 4> firstOut{first.low, first.high, first.band, first.notch};
        for (int path = 0; path < 4; ++path)
        {
            const int response = 2 * path + 1;
            if ((wanted & (1u << response)) == 0)
                continue;
            const auto second =
                processStage (channel.second24, channel.second24States[(size_t)path], firstOut[(size_t)path]);
            const std::array<float, 4> secondOut{second.low, second.high, second.band, second.notch};
            out[(size_t)response] = secondOut[(size_t)path];
        }
    }
    for (int set = 0; set < 2; ++set)
    {
        if ((wanted & (1u << (8 + set))) == 0)
            continue;
        std::array<float, 3> bands{};
        for (size_t band = 0; band < 3; ++band)
            bands[band] =
                processStage (channel.formantStages[(size_t)set][band], channel.formantStates[(size_t)set][band], x)
                    .band;
        const float outer0 = set == 0 ? 1.0f : 0.52f;
        const float outer2 = set == 0 ? 0.52f : 1.0f;
        out[(size_t)(8 + set)] =
            (outer0 * bands[0] + 0.78f * bands[1] + outer2 * bands[2]) / (outer0 + 0.78f + outer2) * 3.9810717f;
    }
    return out;
}

// The cutoff's glide aims at `octaves` (a retarget within float precision of its target is ignored). The
// glide restarts at nearly every sample of a swept cutoff, so its step multiplies by the reciprocal length.
LinearRamp::ReciprocalStep cutoffGlideStep (const MultimodeFilterChannel& channel) noexcept
{
    return {channel.glideReciprocal};
}

void followCutoff (MultimodeFilterChannel& channel, float octaves) noexcept
{
    channel.log2Cutoff.retargetWith (octaves, channel.glideLength, cutoffGlideStep (channel));
}

// The cutoff, resonance and formant glides one sample on.
void advanceGlides (MultimodeFilterChannel& channel) noexcept
{
    channel.log2Cutoff.advance();
    channel.resonance.advance();
    if (channel.formantsGliding)
    {
        bool gliding = false;
        for (auto& ramp : channel.log2Formants)
        {
            ramp.advance();
            gliding = gliding || ramp.steps > 0;
        }
        channel.formantsGliding = gliding;
    }
}

// Designs the stages of the responses in `used` (a bit each) from the gliding cutoff (in Hz) and the
// gliding resonance `resonance`.
void designResponses (MultimodeFilterChannel& channel, unsigned used, float resonance) noexcept
{
    const float r = clampedResonance (resonance);
    const float oscillation = std::clamp ((r - 0.9f) * 10.0f, 0.0f, 1.0f);
    const float cutoff = clampedFrequency (channel, channel.cutoffHz);
    followEmphasis (channel, r);
    const float emphasis = channel.emphasis;

    // Whether a stage set needs designing, and whether only its cutoff moved since it was designed.
    enum class Due
    {
        no,
        cutoff,
        everything
    };
    const auto due = [&] (MultimodeFilterChannel::Designed& designed)
    {
        const bool sameResonance = designed.resonance == r;
        if (designed.cutoff == cutoff && sameResonance)
            return Due::no;
        designed.cutoff = cutoff;
        designed.resonance = r;
        return sameResonance ? Due::cutoff : Due::everything;
    };

    if ((used & twelveResponses) != 0)
    {
        if (const auto what = due (channel.singleDesign); what == Due::cutoff)
            channel.single.retune (tangentOf (channel, cutoff));
        else if (what == Due::everything)
        {
            const float k = 1.0f / std::min (0.70710677f * emphasis, 8.0f);
            channel.single.design (tangentOf (channel, cutoff), k, (0.35f + k) * oscillation);
        }
    }
    if ((used & twentyFourResponses) != 0)
    {
        // At resonance 0 the pair is a fourth-order Butterworth.
        if (const auto what = due (channel.doubleDesign); what == Due::cutoff)
        {
            const float tangent = tangentOf (channel, cutoff);
            channel.first24.retune (tangent);
            channel.second24.retune (tangent);
        }
        else if (what == Due::everything)
        {
            const float tangent = tangentOf (channel, cutoff);
            channel.first24.design (tangent, 1.0f / std::min (0.5411961f * emphasis, 8.0f), 0.0f);
            const float k2 = 1.0f / std::min (1.306563f * emphasis, 8.0f);
            channel.second24.design (tangent, k2, (k2 + 0.35f) * oscillation);
        }
    }
    if ((used & formantResponses) != 0)
        for (int set = 0; set < 2; ++set)
            if ((used & (1u << (8 + set))) != 0)
                designFormantSet (channel, set, cutoff, r, oscillation);
}

// designResponses where `used` is one 12 or 24 dB response whose stages were last designed at this
// resonance: only the cutoff can have moved, so the stages are retuned (or left) as designResponses would,
// without its look at every other set. False, with nothing done, for any other case.
bool retuneSingleResponse (MultimodeFilterChannel& channel, unsigned used, float resonance) noexcept
{
    const bool twelve = (used & twelveResponses) != 0;
    if ((used & (used - 1)) != 0 || !(twelve || (used & twentyFourResponses) != 0))
        return false;
    auto& designed = twelve ? channel.singleDesign : channel.doubleDesign;
    if (designed.resonance != clampedResonance (resonance))
        return false;
    const float cutoff = clampedFrequency (channel, channel.cutoffHz);
    if (designed.cutoff == cutoff)
        return true;
    designed.cutoff = cutoff;
    const float tangent = tangentOf (channel, cutoff);
    if (twelve)
        channel.single.retune (tangent);
    else
    {
        channel.first24.retune (tangent);
        channel.second24.retune (tangent);
    }
    return true;
}

// designResponses for the glides standing at `log2Cutoff` and `resonance`.
void designAt (MultimodeFilterChannel& channel, unsigned used, float log2Cutoff, float resonance) noexcept
{
    if (log2Cutoff != channel.cutoffLog2ForHz)
    {
        channel.cutoffLog2ForHz = log2Cutoff;
        channel.cutoffHz = fastExp2 (log2Cutoff);
    }
    if (!retuneSingleResponse (channel, used, resonance))
        designResponses (channel, used, resonance);
}

// Every eighth sample, the stages of the responses in `used` are designed for where the glides stand.
void redesignWhenDue (MultimodeFilterChannel& channel, unsigned used) noexcept
{
    if (channel.countdown >= 1)
    {
        --channel.countdown;
        return;
    }
    designAt (channel, used, channel.log2Cutoff.value(), channel.resonance.value());
    channel.countdown = 7;
}

// The dry/wet mix of input and filter output; a result that is not finite clears the stages.
float wetOutput (MultimodeFilterChannel& channel, float x, float result, float wet) noexcept
{
    const float y = x + (result - x) * wet;
    if (std::isfinite (y))
        return y;
    clearStates (channel);
    return 0.0f;
}

// The resonance setting of sample i.
float resonanceAt (const MultimodeFilterSettings& settings, const float* resonances, int i) noexcept
{
    return resonances != nullptr ? resonances[i] : settings.resonance;
}

// One sample, every step of it: follows the settings, glides, redesigns when due and renders the
// responses in use, crossfading while a response change runs.
float renderSample (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings, float octaves,
                    float resonance, float x) noexcept
{
    if (!channel.initialised)
        initialise (channel, settings, octaves, resonance);
    if (!std::isfinite (x))
    {
        clearStates (channel);
        return 0.0f;
    }

    const float wetTarget = settings.active ? 1.0f : 0.0f;
    channel.wet.retarget (wetTarget, channel.wetLength);
    if (wetTarget == 0.0f && channel.wet.steps == 0 && channel.wet.value() == 0.0f)
        return x;

    followCutoff (channel, octaves);
    followResonance (channel, resonance);
    followFormants (channel, settings);
    const int next = clampedResponse (settings.response);
    if (next != channel.response)
        changeResponse (channel, next);

    advanceGlides (channel);
    redesignWhenDue (channel, responsesInUse (channel));

    float result = 0.0f;
    auto& current = channel.weights[(size_t)channel.response];
    if (current.steps == 0)
        result = renderResponses (channel, x, 1u << channel.response)[(size_t)channel.response];
    else
    {
        unsigned wanted = 0;
        for (int response = 0; response < multimodeResponses; ++response)
            if (weighted (channel, response))
                wanted |= 1u << response;
        const auto outputs = renderResponses (channel, x, wanted);
        float sum = 0.0f, weights = 0.0f;
        for (int response = 0; response < multimodeResponses; ++response)
        {
            if ((wanted & (1u << response)) == 0)
                continue;
            const float weight = channel.weights[(size_t)response].value();
            sum += weight * outputs[(size_t)response];
            weights += weight;
        }
        result = weights > 0.0f ? sum / weights : sum;
    }
    // Every crossfade starts all its ramps together, the current response's last: once it has
    // arrived, no weight moves.
    if (current.steps > 0)
        for (auto& weight : channel.weights)
            weight.advance();

    return wetOutput (channel, x, result, channel.wet.advance());
}

// Whether the samples ahead only glide and render the current response: initialised, fully wet, on a
// settled response and formant set, with nothing of the settings (the cutoff and resonance aside) to
// follow. Gliding and rendering keep it so.
bool quiet (const MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings) noexcept
{
    return channel.initialised && settings.active && channel.wet.steps == 0 && channel.wet.target == 1.0f &&
           clampedResponse (settings.response) == channel.response &&
           channel.weights[(size_t)channel.response].steps == 0 && !channel.formantsGliding &&
           settings.formants == channel.seenFormants;
}

// Samples of a quiet channel with finite input, from one run.
struct QuietRun
{
    const MultimodeFilterSettings& settings;
    const float* octaves;
    const float* resonances; // null: settings.resonance throughout
    const float* in;
    float* out;
    int count;
    bool targetsMove; // every cutoff target differs from the one before it
};

// The resonance's glide over the run, as renderSample moves it: where it stands after each sample, into
// the array while it moves (null when it holds its value throughout).
const float* glideResonanceQuietly (MultimodeFilterChannel& channel, const QuietRun& run, float* resonances) noexcept
{
    auto& resonance = channel.resonance;
    if (run.resonances != nullptr)
        for (int i = 0; i < run.count; ++i)
        {
            followResonance (channel, run.resonances[i]);
            resonances[i] = resonance.advance();
        }
    else
    {
        followResonance (channel, run.settings.resonance);
        if (resonance.steps == 0)
            return nullptr;
        for (int i = 0; i < run.count; ++i)
            resonances[i] = resonance.advance();
    }
    return resonances;
}

// The glides over the run, as renderSample moves them (the formants rest): where the log2 cutoff and
// the resonance stand after each sample, into the arrays (the resonance's as glideResonanceQuietly
// leaves it).
const float* glideQuietly (MultimodeFilterChannel& channel, const QuietRun& run, float* cutoffs,
                           float* resonances) noexcept
{
    channel.log2Cutoff.followTargetsWith (run.octaves, cutoffs, run.count, channel.glideLength, run.targetsMove,
                                          cutoffGlideStep (channel));
    return glideResonanceQuietly (channel, run, resonances);
}

// The stretches of a run between the designs due every eighth sample: their lengths, each stretch but
// perhaps the first starting with a design (one due now comes first), and the countdown after the run.
struct StretchLayout
{
    static constexpr int most = maxRunLength / 8 + 1;
    int count = 0;
    bool firstDesigns = true;
    std::array<int, most> lengths{};
    std::int32_t countdown = 0;

    bool designs (int stretch) const noexcept { return stretch > 0 || firstDesigns; }
};

StretchLayout layOutStretches (std::int32_t countdown, int count) noexcept
{
    StretchLayout layout;
    layout.countdown = countdown;
    layout.firstDesigns = countdown < 1;
    int i = 0;
    if (countdown >= 1 && count > 0)
    {
        const int length = std::min (count, (int)countdown);
        layout.lengths[(size_t)layout.count++] = length;
        layout.countdown -= length;
        i = length;
    }
    for (; i < count; i += 8)
    {
        const int length = std::min (8, count - i);
        layout.lengths[(size_t)layout.count++] = length;
        layout.countdown = 8 - length;
    }
    return layout;
}

// The stretches in turn, each one's designs made for where the glides stand at its first sample
// (`cutoffs` and `resonances` as glideQuietly leaves them) before `stretch (index, from, length)`.
template <typename Stretch>
void forEachStretch (MultimodeFilterChannel& channel, const StretchLayout& layout, const float* cutoffs,
                     const float* resonances, Stretch&& stretch) noexcept
{
    const float resonance = channel.resonance.value();
    for (int s = 0, from = 0; s < layout.count; from += layout.lengths[(size_t)s++])
    {
        if (layout.designs (s))
            designAt (channel, 1u << channel.response, cutoffs[from],
                      resonances != nullptr ? resonances[from] : resonance);
        stretch (s, from, layout.lengths[(size_t)s]);
    }
    channel.countdown = layout.countdown;
}

// Whether every design of a quiet run (`resonances` as glideQuietly leaves them) only retunes the
// current 12 or 24 dB response, none of whose stages rings by itself: the resonance rests where they were
// designed (a retune leaves their damping as it is).
bool retunesPlainStages (const MultimodeFilterChannel& channel, const float* resonances) noexcept
{
    if (resonances != nullptr)
        return false;
    const float r = clampedResonance (channel.resonance.value());
    const auto plain = [] (const ResonantSvfStage& stage) { return !(stage.kRes > 0.0f); };
    if (isTwelve (channel.response))
        return channel.singleDesign.resonance == r && plain (channel.single);
    return isTwentyFour (channel.response) && channel.doubleDesign.resonance == r && plain (channel.first24) &&
           plain (channel.second24);
}

// Such a run's designs worked out together (retuneDesigns): each stretch's coefficients as designAt
// leaves the stages one design at a time, and the channel left as it leaves it. (A stage's g and h are
// always those of the cutoff it was last designed for, at its damping, so a design at the same cutoff
// gives the same values again and needs no test of its own.)
bool stagesRestAt (const MultimodeFilterChannel& channel, bool moved) noexcept
{
    const auto& designed = isTwelve (channel.response) ? channel.singleDesign : channel.doubleDesign;
    return !moved && designed.cutoff == clampedFrequency (channel, channel.cutoffHz);
}

void takeRetune (MultimodeFilterChannel& channel, const MultimodeRetune& last) noexcept
{
    const bool twelve = isTwelve (channel.response);
    auto& first = twelve ? channel.single : channel.first24;
    first.g = last.tangent;
    first.h = last.firstH;
    if (!twelve)
    {
        channel.second24.g = last.tangent;
        channel.second24.h = last.secondH;
    }
    (twelve ? channel.singleDesign : channel.doubleDesign).cutoff = last.cutoff;
    channel.cutoffLog2ForHz = last.log2Cutoff;
    channel.cutoffHz = last.hz;
}

void retuneStretches (MultimodeFilterChannel& channel, const StretchLayout& layout, const float* cutoffs,
                      StretchCoefficients& coefficients) noexcept
{
    const bool twelve = isTwelve (channel.response);
    auto& first = twelve ? channel.single : channel.first24;
    auto& second = channel.second24;
    // The designed stretches: all, or all but the first; they start eight samples apart.
    const int undesigned = layout.firstDesigns ? 0 : 1;
    const int designs = layout.count - undesigned;
    const int start = undesigned == 0 ? 0 : layout.lengths[0];
    Retunes retunes;
    bool moves = false;
    for (int d = 0; d < designs; ++d)
    {
        retunes.log2Cutoffs[d] = cutoffs[start + 8 * d];
        moves = moves || retunes.log2Cutoffs[d] != channel.cutoffLog2ForHz;
    }
    if (stagesRestAt (channel, moves))
    {
        // The cutoff rests where the stages were designed: every design leaves them as they are.
        std::fill_n (coefficients.g, layout.count, first.g);
        std::fill_n (coefficients.h, layout.count, first.h);
        std::fill_n (coefficients.k, layout.count, first.k);
        std::fill_n (coefficients.secondG, layout.count, second.g);
        std::fill_n (coefficients.secondH, layout.count, second.h);
        std::fill_n (coefficients.secondK, layout.count, second.k);
        channel.countdown = layout.countdown;
        return;
    }
    retuneDesigns (retunes, designs, channel.lower, channel.upper, channel.radiansPerHz, first.k, second.k);

    coefficients.g[0] = first.g;
    coefficients.h[0] = first.h;
    coefficients.secondG[0] = second.g;
    coefficients.secondH[0] = second.h;
    std::copy_n (retunes.tangents, designs, coefficients.g + undesigned);
    std::copy_n (retunes.firstH, designs, coefficients.h + undesigned);
    std::copy_n (retunes.tangents, designs, coefficients.secondG + undesigned);
    std::copy_n (retunes.secondH, designs, coefficients.secondH + undesigned);
    std::fill_n (coefficients.k, layout.count, first.k);
    std::fill_n (coefficients.secondK, layout.count, second.k);
    if (designs > 0)
    {
        const int last = designs - 1;
        takeRetune (channel, {retunes.log2Cutoffs[last], retunes.hz[last], retunes.cutoffs[last],
                              retunes.tangents[last], retunes.firstH[last], retunes.secondH[last]});
    }
    channel.countdown = layout.countdown;
}

// One step of a stage: a plain stage's (its damping fixed) inline.
SvfOutputs stepThrough (const ResonantSvfStage& stage, SvfState& state, float x) noexcept
{
    return stage.kRes > 0 ? processStage (stage, state, x) : stepStage (stage, state, x, stage.k, stage.h);
}

// Samples i .. i + count - 1 of the run fully wet: a result that is not finite clears every stage and
// gives 0, as wetOutput does. `step (x)` renders one sample through the stage states it holds; `clear ()`
// clears them.
template <typename Step, typename Clear>
void renderWet (MultimodeFilterChannel& channel, const QuietRun& run, int from, int count, Step&& step,
                Clear&& clear) noexcept
{
    const float* const in = run.in;
    float* const out = run.out;
    const int end = from + count;
    for (int i = from; i < end; ++i)
    {
        // The states stay in registers through the loop, which leaves it for a result that is not finite.
        for (; i < end; ++i)
        {
            const float x = in[i];
            const float y = x + (step (x) - x);
            if (!std::isfinite (y))
                break;
            out[i] = y;
        }
        if (i < end)
        {
            clearStates (channel);
            clear();
            out[i] = 0.0f;
        }
    }
}

// A stretch of a 12 dB response, the stage's state in a local (which no output store can alias) and
// `output` (0..3: low, high, band, notch) choosing the response.
template <int output>
void renderTwelveStretch (MultimodeFilterChannel& channel, const QuietRun& run, int from, int count) noexcept
{
    const auto stage = channel.single;
    auto state = channel.singleState;
    renderWet (
        channel, run, from, count, [&] (float x) { return svfOutput<output> (stepThrough (stage, state, x)); },
        [&state] { state = {}; });
    channel.singleState = state;
}

// A stretch of a 24 dB response: `output` of the first stage through the second (of the path's own
// state), `output` of that.
template <int output>
void renderTwentyFourStretch (MultimodeFilterChannel& channel, const QuietRun& run, int from, int count) noexcept
{
    const auto path = (size_t)(channel.response / 2);
    const auto first = channel.first24, second = channel.second24;
    auto firstState = channel.first24State;
    auto secondState = channel.second24States[path];
    renderWet (
        channel, run, from, count,
        [&] (float x)
        {
            const float once = svfOutput<output> (stepThrough (first, firstState, x));
            return svfOutput<output> (stepThrough (second, secondState, once));
        },
        [&] { firstState = secondState = {}; });
    channel.first24State = firstState;
    channel.second24States[path] = secondState;
}

// A stretch of the current response through the stages it was last designed for.
void renderStretch (MultimodeFilterChannel& channel, const QuietRun& run, int from, int count) noexcept
{
    switch (channel.response)
    {
        case 0:
            return renderTwelveStretch<0> (channel, run, from, count);
        case 2:
            return renderTwelveStretch<1> (channel, run, from, count);
        case 4:
            return renderTwelveStretch<2> (channel, run, from, count);
        case 6:
            return renderTwelveStretch<3> (channel, run, from, count);
        case 1:
            return renderTwentyFourStretch<0> (channel, run, from, count);
        case 3:
            return renderTwentyFourStretch<1> (channel, run, from, count);
        case 5:
            return renderTwentyFourStretch<2> (channel, run, from, count);
        case 7:
            return renderTwentyFourStretch<3> (channel, run, from, count);
        default:
        {
            const unsigned wanted = 1u << channel.response;
            renderWet (
                channel, run, from, count,
                [&] (float x) { return renderResponses (channel, x, wanted)[(size_t)channel.response]; }, [] {});
        }
    }
}

// A quiet run: where its designs only retune plain stages, all its stretches in one loop
// (StageStretches); otherwise, and for a run of one stretch (the set-up would cost more than it saves),
// each stretch once its designs are made.
void renderQuietly (MultimodeFilterChannel& channel, const QuietRun& run) noexcept
{
    float cutoffs[maxRunLength], resonanceValues[maxRunLength];
    const float* resonances = glideQuietly (channel, run, cutoffs, resonanceValues);
    const auto layout = layOutStretches (channel.countdown, run.count);
    if (layout.count < 2 || !retunesPlainStages (channel, resonances))
        return forEachStretch (channel, layout, cutoffs, resonances,
                               [&] (int, int from, int count) { renderStretch (channel, run, from, count); });

    StretchCoefficients coefficients;
    retuneStretches (channel, layout, cutoffs, coefficients);
    const bool twoStages = isTwentyFour (channel.response);
    const auto path = (size_t)(channel.response / 2);
    auto& firstState = twoStages ? channel.first24State : channel.singleState;
    StageStretches stretches{
        run.in, run.out, layout.count, layout.lengths.data(), &coefficients, firstState, channel.second24States[path]};
    if (renderStageStretches (stretches, channel.response / 2, twoStages))
        clearStates (channel);
    firstState = stretches.firstState;
    if (twoStages)
        channel.second24States[path] = stretches.secondState;
}
} // namespace

std::int32_t multimodeResponseOfMode (float mode) noexcept
{
    static constexpr std::array<std::int32_t, multimodeResponses> responses{0, 4, 2, 1, 3, 5, 6, 7, 8, 9};
    const float choice = std::isfinite (mode) ? std::nearbyint (mode) : 0.0f;
    return responses[(size_t)std::clamp (choice, 0.0f, (float)(multimodeResponses - 1))];
}

float multimodeCutoffLimit (double sampleRate) noexcept
{
    if (!std::isfinite (sampleRate) || sampleRate <= 0.0)
        return 19845.0f;
    return std::max (1.0f, (float)std::min (0.45 * sampleRate, 20000.0));
}

MultimodeFilterChannel::MultimodeFilterChannel (double rate) noexcept
    : sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
{
    radiansPerHz = std::numbers::pi / sampleRate;
    upper = multimodeCutoffLimit (sampleRate);
    lower = std::min (upper, 20.0f);
    glideLength = (std::int32_t)std::floor (0.015 * sampleRate);
    glideReciprocal = glideLength > 0 ? 1.0f / (float)glideLength : 0.0f;
    wetLength = (std::int32_t)std::floor (0.008 * sampleRate);
    weightLength = (std::int32_t)std::floor (0.012 * sampleRate);
    log2Cutoff.jumpTo (log2Of20kHz);
    weights[0].jumpTo (1.0f);
}

void designMultimodeFilter (MultimodeFilterChannel& channel) noexcept
{
    designResponses (channel, responsesInUse (channel), channel.resonance.value());
}

void clearMultimodeFilterStates (MultimodeFilterChannel& channel) noexcept
{
    clearStates (channel);
}

bool multimodeRunHasPlainStages (const MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                                 const float* resonances, int count) noexcept
{
    if (!quiet (channel, settings) || !(isTwelve (channel.response) || isTwentyFour (channel.response)))
        return false;
    const auto plain = [] (const ResonantSvfStage& stage) { return !(stage.kRes > 0.0f); };
    if (isTwelve (channel.response) ? !plain (channel.single) : !(plain (channel.first24) && plain (channel.second24)))
        return false;
    // A stage rings by itself above resonance 0.9; the resonance glides between where it stands and the
    // targets it is given, so a margin below that covers the glide's rounding.
    float highest = std::max (channel.resonance.value(), channel.resonance.target);
    if (resonances == nullptr)
        highest = std::max (highest, clampedResonance (settings.resonance));
    else
        for (int i = 0; i < count; ++i)
            highest = std::max (highest, clampedResonance (resonances[i]));
    return highest < 0.89f;
}

bool designMultimodeFilterStretchesButRetunes (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                                               const float* cutoffs, int stride, const float* resonances, int count,
                                               StageStretchCourse& course) noexcept
{
    const bool twentyFour = isTwentyFour (channel.response);
    const QuietRun run{settings, nullptr, resonances, nullptr, nullptr, count, false};
    float resonanceValues[maxRunLength];
    const float* glidingResonances = glideResonanceQuietly (channel, run, resonanceValues);
    const auto layout = layOutStretches (channel.countdown, count);
    course.stretches = layout.count;
    std::copy_n (layout.lengths.begin(), layout.count, course.lengths.begin());
    course.firstDesigns = layout.firstDesigns;
    course.countdown = layout.countdown;
    if (layout.count >= 2 && retunesPlainStages (channel, glidingResonances))
        return true;
    // The designs read the glide where each stretch starts, and only there.
    float glided[maxRunLength];
    for (int s = 0, from = 0; s < layout.count; from += layout.lengths[(size_t)s++])
        glided[from] = cutoffs[(std::ptrdiff_t)from * stride];
    auto& coefficients = course.coefficients;
    forEachStretch (channel, layout, glided, glidingResonances,
                    [&] (int s, int, int)
                    {
                        const auto& first = twentyFour ? channel.first24 : channel.single;
                        coefficients.g[s] = first.g;
                        coefficients.h[s] = first.h;
                        coefficients.k[s] = first.k;
                        const auto& second = channel.second24;
                        coefficients.secondG[s] = second.g;
                        coefficients.secondH[s] = second.h;
                        coefficients.secondK[s] = second.k;
                    });
    return false;
}

void retuneMultimodeFilterStretches (MultimodeFilterChannel& channel, const float* cutoffs, int stride,
                                     StageStretchCourse& course) noexcept
{
    StretchLayout layout;
    layout.count = course.stretches;
    layout.firstDesigns = course.firstDesigns;
    std::copy_n (course.lengths.begin(), course.stretches, layout.lengths.begin());
    layout.countdown = course.countdown;
    float glided[maxRunLength];
    for (int s = 0, from = 0; s < layout.count; from += layout.lengths[(size_t)s++])
        glided[from] = cutoffs[(std::ptrdiff_t)from * stride];
    retuneStretches (channel, layout, glided, course.coefficients);
}

void designMultimodeFilterStretches (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                                     const float* cutoffs, int stride, const float* resonances, int count,
                                     StageStretchCourse& course) noexcept
{
    if (designMultimodeFilterStretchesButRetunes (channel, settings, cutoffs, stride, resonances, count, course))
        retuneMultimodeFilterStretches (channel, cutoffs, stride, course);
}

bool multimodeStagesRestAt (const MultimodeFilterChannel& channel, bool moved) noexcept
{
    return stagesRestAt (channel, moved);
}

void takeMultimodeFilterRetune (MultimodeFilterChannel& channel, const MultimodeRetune& last,
                                std::int32_t countdown) noexcept
{
    takeRetune (channel, last);
    channel.countdown = countdown;
}

float multimodeCutoffOctaves (const MultimodeFilterChannel& channel, float cutoff) noexcept
{
    return fastLog2 (clampedFrequency (channel, cutoff));
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void processMultimodeFilterOctaves (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                                    const float* octaves, const float* resonances, const float* in, float* out,
                                    int count) noexcept
{
    for (int start = 0; start < count; start += maxRunLength)
    {
        const int length = std::min (maxRunLength, count - start);
        const bool finite = allFinite (in + start, length);
        for (int i = start; i < start + length; ++i)
        {
            if (finite && quiet (channel, settings))
            {
                const int rest = start + length - i;
                renderQuietly (channel, {settings, octaves + i, resonances != nullptr ? resonances + i : nullptr,
                                         in + i, out + i, rest, rampTargetsMove (octaves + i, rest)});
                break;
            }
            out[i] = renderSample (channel, settings, octaves[i], resonanceAt (settings, resonances, i), in[i]);
        }
    }
}

float processMultimodeFilter (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                              float x) noexcept
{
    const float octaves = multimodeCutoffOctaves (channel, settings.cutoff);
    float out = 0.0f;
    processMultimodeFilterOctaves (channel, settings, &octaves, nullptr, &x, &out, 1);
    return out;
}

void processMultimodeFilterRun (MultimodeFilterChannel& channel, MultimodeFilterSettings settings, const float* cutoffs,
                                const float* in, float* out, int count) noexcept
{
    float octaves[maxRunLength];
    for (int start = 0; start < count; start += maxRunLength)
    {
        const int length = std::min (maxRunLength, count - start);
        for (int i = 0; i < length; ++i)
            octaves[i] = multimodeCutoffOctaves (channel, cutoffs[start + i]);
        processMultimodeFilterOctaves (channel, settings, octaves, nullptr, in + start, out + start, length);
    }
}
} // namespace tessivane
