#include "model/WiringLinks.h"

#include "catalogue/DefinitionLookup.h"
#include "model/KindRoles.h"
#include "model/SocketMatching.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tessivane::wiring
{
namespace
{
KindFacts factsOfKind (Kind kind)
{
    KindFacts facts;
    facts.mainInput = mainInputIndex (kind);
    facts.mainOutput = mainOutputIndex (kind);
    // The filters take the first stage of a suggested signal chain; the rest go by catalogue category.
    facts.stage = isFilterKind (kind) ? 0 : findModuleDefinition (kind, 0, false).category == "Effects" ? 2 : 1;
    return facts;
}

} // namespace

// The analysis runs on every refresh of the canvas overlays, so the string work behind the facts of
// a kind is done once per process.
KindFacts kindFacts (Kind kind)
{
    static const auto table = []
    {
        std::array<KindFacts, kinds::count> facts{};
        for (Kind k = 0; k < kinds::count; ++k)
            facts[(size_t)k] = factsOfKind (k);
        return facts;
    }();
    return kind >= 0 && kind < kinds::count ? table[(size_t)kind] : factsOfKind (kind);
}

std::uint8_t outputRoles (const SocketDefinition& socket)
{
    if (socket.type == SignalType::control)
        return nameIsOneOf (socket.name, {"NOTE", "PITCH"}) ? notePitch : socket.name == "ENV" ? envelope : 0;
    if (socket.type == SignalType::event)
        return nameIsOneOf (socket.name, {"CLOCK", "CLK"})   ? clock
               : socket.name == "OUT"                        ? eventOut
               : nameIsOneOf (socket.name, {"GATE", "TRIG"}) ? gateTrig
                                                             : 0;
    return 0;
}

std::uint8_t inputRoles (const SocketDefinition& socket)
{
    if (socket.type == SignalType::control)
        return nameIsOneOf (socket.name, {"NOTE", "PITCH"}) ? notePitch : socket.name == "CV" ? amountCv : 0;
    if (socket.type == SignalType::event)
        return nameIsOneOf (socket.name, {"CLOCK", "CLK"})   ? clock
               : nameIsOneOf (socket.name, {"GATE", "TRIG"}) ? gateTrig
                                                             : 0;
    return 0;
}

// The link kind of a socket pair, when the pair is a note, envelope, clock or gate link.
std::optional<LinkKind> socketLink (std::uint8_t output, std::uint8_t input, Kind sourceKind, Kind destinationKind)
{
    if ((output & notePitch) != 0 && (input & notePitch) != 0)
        return LinkKind::note;
    if ((output & envelope) != 0 && (input & amountCv) != 0 && destinationKind == kinds::vca)
        return LinkKind::controlOrEvent;
    if ((input & clock) != 0 &&
        ((output & clock) != 0 || (sourceKind == kinds::clockUtilities && (output & eventOut) != 0)))
        return LinkKind::controlOrEvent;
    if ((output & gateTrig) != 0 && (input & gateTrig) != 0)
        return LinkKind::controlOrEvent;
    return std::nullopt;
}

// Sorts the keys ascending: a byte-wise radix sort, since a large rack has some twenty thousand
// candidates and the analysis runs on every overlay refresh. One pass counts every byte position;
// positions where all keys share their byte are skipped.
void sortCandidateKeys (std::vector<CandidateKey>& keys, std::vector<CandidateKey>& scratch)
{
    constexpr int digits = 8;
    std::array<std::array<std::uint32_t, 256>, digits> counts{};
    for (const auto key : keys)
        for (int digit = 0; digit < digits; ++digit)
            ++counts[(size_t)digit][(key >> (8 * digit)) & 0xff];

    scratch.resize (keys.size());
    for (int digit = 0; digit < digits; ++digit)
    {
        auto& count = counts[(size_t)digit];
        if (std::any_of (count.begin(), count.end(), [&keys] (std::uint32_t n) { return n == keys.size(); }))
            continue;

        std::uint32_t offset = 0;
        for (auto& bucket : count)
            offset += std::exchange (bucket, offset);
        for (const auto key : keys)
            scratch[count[(key >> (8 * digit)) & 0xff]++] = key;
        keys.swap (scratch);
    }
}
} // namespace tessivane::wiring
