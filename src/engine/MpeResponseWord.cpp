/*
 * Converts the MPE response between its struct, the shared 64-bit word and the stored settings.
 * Packing and unpacking both pass through the same controller filter, and the other functions
 * build on that pair. Reading settings only returns a word; storeMpeResponse is what replaces the
 * shared one.
 */
#include "engine/MpeResponseWord.h"

#include "base/LeadingInteger.h"
#include "engine/MidiControllerRules.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
namespace
{
int assignableOrNone (int controller) noexcept
{
    return isAssignableMidiCC (controller) ? controller : -1;
}

// Filtering on unpacking too means that a word from elsewhere cannot bring in an unassignable
// controller.
MpeSensitivities withAssignableControllers (MpeSensitivities response) noexcept
{
    response.strikeController = assignableOrNone (response.strikeController);
    response.liftController = assignableOrNone (response.liftController);
    return response;
}

// The order must match the percents arrays in readMpeResponse and writeMpeResponse, which pair
// with these keys by index.
const char* const sensitivityKeys[] = {"MpeSensitivity0", "MpeSensitivity1", "MpeSensitivity2", "MpeSensitivity3",
                                       "MpeSensitivity4"};
} // namespace

std::uint64_t packMpeResponse (const MpeSensitivities& response) noexcept
{
    return packMpeSensitivities (withAssignableControllers (response));
}

MpeSensitivities unpackMpeResponse (std::uint64_t word) noexcept
{
    return withAssignableControllers (unpackMpeSensitivities (word));
}

// The word is unpacked and packed again, so a controller field that is not assignable comes back
// as none.
std::uint64_t withDefaultSensitivities (std::uint64_t word) noexcept
{
    auto response = unpackMpeResponse (word);
    const MpeSensitivities defaults;
    response.strike = defaults.strike;
    response.glide = defaults.glide;
    response.slide = defaults.slide;
    response.press = defaults.press;
    response.lift = defaults.lift;
    return packMpeResponse (response);
}

void storeMpeResponse (const MpeSensitivities& response) noexcept
{
    mpeResponseWord.exchange (packMpeResponse (response));
}

std::uint64_t readMpeResponse (const juce::PropertySet& settings)
{
    MpeSensitivities response;
    int* const percents[] = {&response.strike, &response.glide, &response.slide, &response.press, &response.lift};
    // Integers stop at the ends of the int range instead of wrapping round; packing clamps each to its range.
    const auto integer = [&settings] (const char* key, int whenAbsent)
    { return settings.containsKey (key) ? leadingInteger (settings.getValue (key)) : whenAbsent; };
    for (size_t k = 0; k < 5; ++k)
        *percents[k] = integer (sensitivityKeys[k], 100);
    response.strikeController = integer ("MpeStrikeCC", -1);
    response.liftController = integer ("MpeLiftCC", -1);
    // Out-of-range numbers are settled here: a stored sensitivity of 250 becomes 200, and -5
    // becomes 0.
    return packMpeResponse (response);
}

void writeMpeResponse (juce::PropertySet& settings, std::uint64_t word)
{
    // Settings are written from the unpacked word, so the capped and filtered values are what gets
    // saved.
    const auto response = unpackMpeResponse (word);
    const int percents[] = {response.strike, response.glide, response.slide, response.press, response.lift};
    for (size_t k = 0; k < 5; ++k)
        settings.setValue (sensitivityKeys[k], percents[k]);
    settings.setValue ("MpeStrikeCC", response.strikeController);
    settings.setValue ("MpeLiftCC", response.liftController);
}
} // namespace tessivane
