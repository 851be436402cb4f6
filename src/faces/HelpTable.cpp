// The help of every family, gathered once; the table names no kind itself.

#include "faces/HelpSuggestions.h"

#include <array>

namespace tessivane
{
namespace
{
std::array<FamilyHelp, 15> gatherFamilyHelp() noexcept
{
    return {drumHelp(),    effectHelp(),     envelopeHelp(),   filterHelp(),      instrumentHelp(),
            midiHelp(),    modulationHelp(), oscillatorHelp(), performanceHelp(), reverbHelp(),
            routingHelp(), sampleHelp(),     sequencingHelp(), toneHelp(),        utilityHelp()};
}
} // namespace

std::span<const FamilyHelp> familyHelp() noexcept
{
    static const auto families = gatherFamilyHelp();
    return families;
}
} // namespace tessivane
