#pragma once

#include "catalogue/ModuleDefinition.h"
#include "model/PatchLimits.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

// The vocabulary of the wiring analysis: what it reads of a kind and of a socket, which socket pairs
// make a link, and the packed sort keys of its candidate links.
namespace tessivane::wiring
{
// Inputs 0..64 are tracked; a cable into a later input leaves the patch unanalysed.
inline constexpr int trackedInputs = 65;

enum class LinkKind : std::uint8_t
{
    audioChain = 0,
    note = 1,
    controlOrEvent = 2
};

// What the analysis needs of a kind, read from its default-size definition.
struct KindFacts
{
    int mainInput = -1;
    int mainOutput = -1;
    int stage = 1; // filters 0, effects 2, everything else 1: an effect before a filter is penalised
};

// Looked up once per process for the catalogue's kinds.
KindFacts kindFacts (Kind kind);

// Socket roles of the note, envelope, clock and gate links, by signal type and name.
enum SocketRole : std::uint8_t
{
    notePitch = 1, // control "NOTE" or "PITCH"
    envelope = 2,  // control output "ENV"
    clock = 4,     // event "CLOCK" or "CLK"
    eventOut = 8,  // event output "OUT" (the Clock Utility's main clock)
    gateTrig = 16, // event "GATE" or "TRIG"
    amountCv = 32, // control input "CV"
};

std::uint8_t outputRoles (const SocketDefinition& socket);
std::uint8_t inputRoles (const SocketDefinition& socket);

// The link a socket pair makes, when it is a note, envelope, clock or gate link.
[[nodiscard]] std::optional<LinkKind> socketLink (std::uint8_t outputRoles, std::uint8_t inputRoles, Kind sourceKind,
                                                  Kind destinationKind);

// One possible link, by module indices.
struct Candidate
{
    LinkKind kind;
    int source, destination;
    int output, input;
};

// Candidates are used in the order of kind, score, source id, destination id, output and input.
// That order is packed into one 64-bit key so sorting compares plain integers. Ids enter as the
// module's rank among the patch's ids (7 bits), which orders them the same way.
using CandidateKey = std::uint64_t;

inline constexpr int rankBits = 7;
inline constexpr int outputBits = 9;
inline constexpr int inputBits = 7;
inline constexpr int largestKeyedOutput = (1 << outputBits) - 1;
static_assert ((1 << rankBits) >= maxModulesPerPatch && (1 << inputBits) >= trackedInputs);

// Scores are never negative (nor NaN), so their bit patterns sort like the numbers.
inline CandidateKey packCandidate (LinkKind kind, float score, int sourceRank, int destinationRank, int output,
                                   int input) noexcept
{
    const auto scoreBits = std::bit_cast<std::uint32_t> (score);
    return (CandidateKey)kind << 62 | (CandidateKey)scoreBits << 30 | (CandidateKey)sourceRank << 23 |
           (CandidateKey)destinationRank << 16 | (CandidateKey)output << inputBits | (CandidateKey)input;
}

inline LinkKind keyLinkKind (CandidateKey key) noexcept
{
    return (LinkKind)(key >> 62);
}
inline int keySourceRank (CandidateKey key) noexcept
{
    return (int)((key >> 23) & ((1u << rankBits) - 1));
}
inline int keyDestinationRank (CandidateKey key) noexcept
{
    return (int)((key >> 16) & ((1u << rankBits) - 1));
}
inline int keyOutput (CandidateKey key) noexcept
{
    return (int)((key >> inputBits) & ((1u << outputBits) - 1));
}
inline int keyInput (CandidateKey key) noexcept
{
    return (int)(key & ((1u << inputBits) - 1));
}

// Sorts the keys ascending; `scratch` is working space.
void sortCandidateKeys (std::vector<CandidateKey>& keys, std::vector<CandidateKey>& scratch);
} // namespace tessivane::wiring
