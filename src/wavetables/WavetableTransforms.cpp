/*
 * Creates FFT objects lazily, one per order.
 */
#include "wavetables/WavetableTransforms.h"

namespace tessivane
{
bool WavetableTransforms::isSupportedSize (int size) noexcept
{
    return size >= 2 && size <= (1 << maxOrder) && juce::isPowerOfTwo (size);
}

juce::dsp::FFT& WavetableTransforms::forSize (int size)
{
    jassert (isSupportedSize (size));
    // Size 2048 gives order 11; the clamp keeps the index inside the array even where jassert is
    // compiled out.
    const auto order = juce::jlimit (1, maxOrder, juce::findHighestSetBit ((juce::uint32)size));
    auto& transform = transforms[(size_t)order];
    if (transform == nullptr)
        transform = std::make_unique<juce::dsp::FFT> (order);
    return *transform;
}
} // namespace tessivane
