/*
 * Lists the built-in wavetables and builds each one when it is first requested. A lookup clamps
 * the index, finds the slot and runs the builder under the slot's once flag, then returns a
 * reference to the pointer stored there. The builder renders the frames one after another, scales
 * them together and wraps them as a table. Slots and definitions share one index, which is also
 * the enum value.
 */
#include "wavetables/FactoryWavetables.h"

#include "wavetables/FrameConversion.h"

#include <mutex>

namespace tessivane
{
namespace
{
// The id comes from the enum value, so a row states its bank once and the two cannot disagree.
constexpr FactoryWavetableDefinition row (WavetableBank type, const char* displayName, int category, int frames)
{
    return {type, wavetableBankIds[(size_t)type], displayName, category, frames};
}

// A once flag can be neither copied nor moved, so slots live in a fixed array.
struct FactoryWavetableSlot
{
    std::once_flag generated;
    WavetablePtr table;
};

std::array<FactoryWavetableSlot, wavetableBankCount>& factoryWavetableSlots()
{
    // A local static is constructed on first call, even when several threads arrive together.
    static std::array<FactoryWavetableSlot, wavetableBankCount> slots;
    return slots;
}

int clampedIndex (int index) noexcept
{
    return juce::jlimit (0, wavetableBankCount - 1, index);
}

void buildFactoryWavetable (int index, FactoryWavetableSlot& slot)
{
    const auto& definition = factoryWavetableDefinitions[(size_t)index];
    // Frames lie back to back: frame 2 starts at sample 2 * frameLength.
    std::vector<float> samples ((size_t)definition.frames * Wavetable::frameLength, 0.0f);
    for (int frame = 0; frame < definition.frames; ++frame)
        renderFactoryWavetableFrame ((int)definition.type, definition.frames, frame,
                                     samples.data() + (size_t)frame * Wavetable::frameLength, Wavetable::frameLength);

    // One factor for the whole table keeps the frames' loudness relations intact; a non-finite
    // value leaves the table unscaled rather than dividing by a meaningless peak.
    normaliseWavetableSamples (samples.data(), samples.data() + samples.size());
    // Stored as the last step. If anything before it throws, the once flag stays unset and the
    // next request builds again.
    slot.table = makeWavetable (juce::String (definition.displayName), std::move (samples));
}
} // namespace

// Rows must follow the enum order, because lookups use the enum value as index. Basic Shapes has
// one frame for each of its four shapes.
const std::array<FactoryWavetableDefinition, wavetableBankCount> factoryWavetableDefinitions{
    row (WavetableBank::basic, "Basic Shapes", 0, 4),
    row (WavetableBank::pulse, "Pulse Width", 0, 17),
    row (WavetableBank::harmonics, "Harmonic Series", 2, 16),
    row (WavetableBank::formants, "Vowel Formants", 1, 17),
    row (WavetableBank::folded, "Folded Sine", 2, 17),
    row (WavetableBank::phase, "Phase Bends", 2, 17),
    row (WavetableBank::talkbox, "Talkbox Sweep", 1, 25),
    row (WavetableBank::choir, "Vowel Choir", 1, 25),
    row (WavetableBank::glassVowels, "Glass Vowels", 1, 25),
    row (WavetableBank::throat, "Throat Drone", 1, 25),
    row (WavetableBank::nasal, "Nasal Circuit", 1, 25),
    row (WavetableBank::vowelOrbit, "Vowel Orbit", 1, 25),
    row (WavetableBank::organ, "Organ Drawbars", 0, 17),
    row (WavetableBank::reed, "Soft Reed", 0, 17),
    row (WavetableBank::bentSaw, "Bent Saw", 0, 17),
    row (WavetableBank::sync, "Sync Sweep", 2, 17),
    row (WavetableBank::alloy, "FM Alloy", 2, 17),
    row (WavetableBank::bitSteps, "Bit Steps", 2, 17),
};

const FactoryWavetableDefinition& factoryWavetableDefinition (int index) noexcept
{
    return factoryWavetableDefinitions[(size_t)clampedIndex (index)];
}

const WavetablePtr& factoryWavetable (int index)
{
    // Clamped before the slot is chosen, so slot and definition agree: -1 uses row 0.
    index = clampedIndex (index);
    auto& slot = factoryWavetableSlots()[(size_t)index];
    // Threads asking for the same table wait until it is built; other tables have their own flags.
    std::call_once (slot.generated, [&] { buildFactoryWavetable (index, slot); });
    return slot.table;
}

const WavetablePtr& factoryWavetable (WavetableBank bank)
{
    return factoryWavetable ((int)bank);
}
} // namespace tessivane
