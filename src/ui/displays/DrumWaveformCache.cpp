/*
 * Renders a drum voice offline into bins of minima and maxima, then turns those bins into a closed
 * path. The level travels apart from the sound, as a gain applied only when the path is built, so
 * turning it reuses the stored bins. Calls enter through updateDrumWaveform, which fills the
 * voice's values and hands them to update.
 */
#include "ui/displays/DrumWaveformCache.h"
#include "ui/displays/DrumOutlineSound.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{

bool DrumWaveformCache::update (Kind drumKind, const DrumVoice::Parameters& newValues, float newGain)
{
    const bool twoOutlines = DrumVoice::hasOpenHit (drumKind);
    if (valid && drumKind == kind && newValues == values && newGain == gain)
        return twoOutlines;

    // The bins hold the sound before gain, so they can be kept only if they were rendered for this
    // same kind and these same values.
    const bool gainOnly = valid && rendered && drumKind == kind && newValues == values;
    values = newValues;
    kind = drumKind;
    gain = newGain;
    valid = true;

    const int outlineCount = twoOutlines ? 2 : 1;
    for (int outline = 0; outline < outlineCount; ++outline)
    {
        // With two outlines the length comes from values[0] for the first and values[1] for the
        // open hit; a single outline takes it from values[1].
        if (!gainOnly)
            render (outline, twoOutlines ? values[(size_t)outline] : values[1]);
        rebuildPath (outline);
    }
    if (!twoOutlines)
        outlines[1].clear();
    rendered = true;
    return twoOutlines;
}

float drumOutlineSeconds (float seconds) noexcept
{
    // Infinity gives 0, not the limit: 12 becomes 10, while infinite, NaN and negative lengths
    // become 0.
    return std::isfinite (seconds) && seconds > 0.0f ? std::min (seconds, longestDrumOutline) : 0.0f;
}

bool updateDrumWaveform (DrumWaveformCache& cache, const Module& drum)
{
    // The outline shows the sound at full level; the level only scales it.
    constexpr size_t levelParameter = positions::drum::level;
    DrumVoice::Parameters sound{};
    for (size_t i = 0; i < levelParameter; ++i)
        sound[i] = drum.parameters[i];
    sound[levelParameter] = 1.0f;
    return cache.update (drum.kind, sound, drum.parameters[levelParameter]);
}

int DrumWaveformCache::renderLength (float seconds) noexcept
{
    // At most ten seconds of a sound are rendered, whatever its decay says.
    const auto wanted = std::ceil ((double)drumOutlineSeconds (seconds) * renderRate);
    // A length of 0 still renders 256 samples, so no bin is left without one; 0.5 seconds renders
    // 24000.
    return (int)std::max (wanted, (double)bins);
}

void DrumWaveformCache::render (int outline, float seconds)
{
    auto& low = minima[(size_t)outline];
    auto& high = maxima[(size_t)outline];
    // Starting from zero keeps every low at or below 0 and every high at or above it, which
    // rebuildPath relies on when it drops the sign.
    low.fill (0.0f);
    high.fill (0.0f);

    DrumVoice voice;
    voice.prepare (kind, renderRate, 0, 0);
    const auto length = renderLength (seconds);
    const bool openHit = outline == 1;
    for (int k = 0; k < length; ++k)
    {
        const bool first = k == 0;
        // The hit is triggered on the first sample only; later samples let it ring on.
        const auto sample =
            voice.process (first && !openHit, first && openHit, false, values, DrumVoice::noTap, 1.0f).sample;
        // Since k stays below length, the bin stays below 256: of 24000 samples, number 12000
        // falls in bin 128 and number 23999 in bin 255.
        const auto bin = (size_t)(((std::int64_t)bins * k) / length);
        low[bin] = std::min (low[bin], sample);
        high[bin] = std::max (high[bin], sample);
    }
    ++renders;
}

void DrumWaveformCache::rebuildPath (int outline)
{
    auto& path = outlines[(size_t)outline];
    const auto& low = minima[(size_t)outline];
    const auto& high = maxima[(size_t)outline];
    // A scaled peak of 0.25 is drawn at height 0.5, and anything above 1 is held at 1.
    const auto height = [this] (float value) { return std::sqrt (std::min (1.0f, std::abs (value * gain))); };

    path.clear();
    path.startNewSubPath (0.0f, 0.0f);
    for (int i = 0; i < bins; ++i)
        path.lineTo ((float)i / (float)(bins - 1), -height (high[(size_t)i]));
    // Walking back from right to left along the minima makes one closed shape; negative y is the
    // upper half.
    for (int i = bins; --i >= 0;)
        path.lineTo ((float)i / (float)(bins - 1), height (low[(size_t)i]));
    path.closeSubPath();
}
} // namespace tessivane
