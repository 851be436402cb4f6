/*
 * Finds the modules around an anchor that could form one playable voice, and lists the cables that
 * would join them. The roles are filled one after another, and earlier choices enter the tests of
 * later ones: note source and oscillator, then VCA, envelope and output. The roles share one
 * search, each with its own ranking, in which existing suitable wiring beats closeness. The patch
 * is only read; the plan carries the result, with 0 in a role for which nothing fitted.
 */
#include "model/VoicePlan.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "model/CableInsertion.h"
#include "model/KindRoles.h"
#include "model/ModuleLookup.h"
#include "model/ModulePlacement.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace tessivane
{
namespace
{
namespace vcaInput = positions::vca::input;

// Ranks: lower wins. Modules already wired the way the voice needs rank below free modules nearby.
using Rank = std::optional<int>;
// Wiring that already suits gives negative ranks down to -3, which beat this one.
constexpr int freeNearby = 0;

bool hasCable (const Patch& patch, std::int32_t fromModule, std::int32_t fromPort, std::int32_t toModule,
               std::int32_t toPort) noexcept
{
    const Cable wanted{{fromModule, fromPort, true}, {toModule, toPort, false}, false};
    return std::any_of (patch.cables.begin(), patch.cables.end(),
                        [&wanted] (const Cable& cable) { return hasSameEndpoints (cable, wanted); });
}

bool inputHasCable (const Patch& patch, std::int32_t module, std::int32_t port) noexcept
{
    return hasCableAt (patch, {module, port, false});
}

bool isNear (const Module& candidate, const Module& anchor)
{
    return moduleGapSquared (candidate, anchor) <= nearModuleGapSquared;
}

Rank rankIfNear (int rank, const Module& candidate, const Module& anchor)
{
    return isNear (candidate, anchor) ? Rank (rank) : std::nullopt;
}

// The first output of the kind's default-size definition with the name, or -1.
std::int32_t firstOutputNamed (Kind kind, const char* name)
{
    // Ports are found by name, since the note sources need not have them at the same number. The
    // position found is the port number used in cables.
    const auto& outputs = findModuleDefinition (kind, 0, false).outputs;
    const auto found = std::find_if (outputs.begin(), outputs.end(),
                                     [name] (const SocketDefinition& socket) { return socket.name == name; });
    return found != outputs.end() ? (std::int32_t) (found - outputs.begin()) : -1;
}

// The unbypassed module of a wanted kind with the lowest rank, then the smallest gap to the anchor,
// then the nearest centre, then the lowest id; 0 when `rankOf` accepts none.
template <typename KindTest, typename RankOf>
std::int32_t bestModule (const Patch& patch, const Module& anchor, KindTest isWantedKind, RankOf rankOf)
{
    const auto anchorCentre = moduleFootprint (anchor).getCentre();
    // Tuples compare from left to right, so a later term counts only when all earlier ones are
    // equal: rank -2 far away beats rank 0 next to the anchor, and the id settles a full tie.
    std::optional<std::tuple<int, float, float, std::int32_t>> best;

    for (const auto& candidate : patch.modules)
    {
        if (!isWantedKind (candidate.kind) || candidate.bypassed)
            continue;

        const Rank rank = rankOf (candidate);
        if (!rank.has_value())
            continue;

        const auto key =
            std::make_tuple (*rank, moduleGapSquared (candidate, anchor),
                             moduleFootprint (candidate).getCentre().getDistanceFrom (anchorCentre), candidate.id);
        if (!best.has_value() || key < *best)
            best = key;
    }
    return best.has_value() ? std::get<3> (*best) : 0;
}

auto ofKind (Kind kind)
{
    return [kind] (Kind candidate) { return candidate == kind; };
}

// What the voice wants of a VCA: its left input free or fed by the oscillator, its right input free
// or fed by a stereo oscillator's right channel, and its CV input free or fed by an envelope that
// the note source gates (or nothing gates yet).
bool vcaFitsVoice (const Patch& patch, const Module& vca, const VoiceWiringPlan& plan)
{
    // A fed left input is accepted only if the chosen oscillator's output 0 is among its sources,
    // so plan.oscillator has to be set before this test.
    if (inputHasCable (patch, vca.id, vcaInput::left) && !hasCable (patch, plan.oscillator, 0, vca.id, vcaInput::left))
        return false;

    // For a mono oscillator any cable into the right input rules the VCA out; for a stereo one the
    // cable from output 1 must be there.
    if (inputHasCable (patch, vca.id, vcaInput::right) &&
        (!plan.stereo || !hasCable (patch, plan.oscillator, 1, vca.id, vcaInput::right)))
        return false;

    // The scan goes through all cables into the CV input; one suitable envelope is enough even if
    // other sources feed it too.
    bool cvFed = false;
    bool cvFedByVoiceEnvelope = false;
    for (const auto& cable : patch.cables)
    {
        if (cable.to != Endpoint{vca.id, vcaInput::cv, false})
            continue;

        cvFed = true;
        const auto* source = findModule (patch, cable.from.module);
        // Input 0 of the envelope is its gate. An envelope gated only from elsewhere would open
        // the VCA for other notes than those of this voice.
        if (source != nullptr && source->kind == kinds::adsrEnvelope && !source->bypassed &&
            (!inputHasCable (patch, source->id, 0) || hasCable (patch, plan.noteSource, plan.gatePort, source->id, 0)))
            cvFedByVoiceEnvelope = true;
    }
    return !cvFed || cvFedByVoiceEnvelope;
}
} // namespace

bool isVoiceNoteSourceKind (Kind kind) noexcept
{
    // The modules that make their own notes, so a voice can start from them.
    return isNoteSequencerKind (kind) || kind == kinds::arpeggiator || kind == kinds::randomNotes;
}

bool isVoiceOscillatorKind (Kind kind) noexcept
{
    // The oscillators that play a note's pitch, so a voice can be built around them.
    return kind == kinds::oscillator || kind == kinds::trioGenerator203 || kind == kinds::simpleOscillator ||
           kind == kinds::sineRandom1024 || kind == kinds::granularOscillator || kind == kinds::wavetableOscillator ||
           kind == kinds::complexOscillator;
}

bool isVoiceAnchorKind (Kind kind) noexcept
{
    return isVoiceNoteSourceKind (kind) || isVoiceOscillatorKind (kind);
}

float moduleGapSquared (const Module& a, const Module& b)
{
    const auto boxA = moduleFootprint (a);
    const auto boxB = moduleFootprint (b);
    // On each axis at most one difference is positive, and neither when the boxes overlap there.
    // Boxes spanning 0 to 100 and 130 to 200 across give 30; with overlapping heights the result
    // is 900.
    const auto gapX = std::max ({0.0f, boxA.getX() - boxB.getRight(), boxB.getX() - boxA.getRight()});
    const auto gapY = std::max ({0.0f, boxA.getY() - boxB.getBottom(), boxB.getY() - boxA.getBottom()});
    return gapX * gapX + gapY * gapY;
}

VoiceWiringPlan suggestNoteGateConnection (const Patch& patch, const Module& anchor)
{
    VoiceWiringPlan plan;
    const bool anchorPlaysNotes = isVoiceNoteSourceKind (anchor.kind);
    const auto noteSourceKind = anchorPlaysNotes ? anchor.kind : kinds::midiIn;
    plan.notePort = firstOutputNamed (noteSourceKind, "NOTE");
    plan.gatePort = firstOutputNamed (noteSourceKind, "GATE");

    if (anchorPlaysNotes)
    {
        plan.noteSource = anchor.id;
        plan.oscillator = bestModule (patch, anchor, isVoiceOscillatorKind,
                                      [&] (const Module& candidate) -> Rank
                                      {
                                          // Input 0 takes the pitch. A free one qualifies only
                                          // near the anchor, one fed by the anchor's note output
                                          // at any distance, and one fed only from elsewhere not
                                          // at all.
                                          if (!inputHasCable (patch, candidate.id, 0))
                                              return rankIfNear (freeNearby, candidate, anchor);
                                          if (hasCable (patch, anchor.id, plan.notePort, candidate.id, 0))
                                              return -2;
                                          return std::nullopt;
                                      });
    }
    else
    {
        plan.oscillator = anchor.id;
        plan.noteSource = bestModule (patch, anchor, ofKind (kinds::midiIn),
                                      [&] (const Module& candidate) -> Rank
                                      {
                                          // A MIDI input that already plays the anchor wins
                                          // wherever it lies; a near one qualifies whatever else
                                          // it feeds.
                                          if (hasCable (patch, candidate.id, plan.notePort, anchor.id, 0))
                                              return -2;
                                          return rankIfNear (freeNearby, candidate, anchor);
                                      });
    }

    // With no oscillator found the plan stays mono, and the searches below still run.
    const auto* oscillator = plan.oscillator != 0 ? findModule (patch, plan.oscillator) : nullptr;
    plan.stereo = oscillator != nullptr && oscillator->kind == kinds::granularOscillator;

    // The VCA comes before envelope and output because both of their rankings ask for cables to or
    // from plan.vca.
    plan.vca = bestModule (patch, anchor, ofKind (kinds::vca),
                           [&] (const Module& candidate) -> Rank
                           {
                               if (!vcaFitsVoice (patch, candidate, plan))
                                   return std::nullopt;
                               if (inputHasCable (patch, candidate.id, vcaInput::left) ||
                                   inputHasCable (patch, candidate.id, vcaInput::right))
                                   return -2;
                               return rankIfNear (freeNearby, candidate, anchor);
                           });

    plan.envelope = bestModule (patch, anchor, ofKind (kinds::adsrEnvelope),
                                [&] (const Module& candidate) -> Rank
                                {
                                    const bool gated = inputHasCable (patch, candidate.id, 0);
                                    // An envelope gated only by another source belongs to other
                                    // notes and is left out.
                                    if (gated && !hasCable (patch, plan.noteSource, plan.gatePort, candidate.id, 0))
                                        return std::nullopt;
                                    // Ranks run -3 for feeding the chosen VCA's CV, -2 for being
                                    // gated by an anchor that plays notes, -1 for being gated and
                                    // near, 0 for being free and near. With an oscillator as
                                    // anchor, one MIDI input can gate the envelopes of several
                                    // voices, so a gate cable alone doesn't excuse distance.
                                    if (plan.vca != 0 && hasCable (patch, candidate.id, 0, plan.vca, vcaInput::cv))
                                        return -3;
                                    if (gated && anchorPlaysNotes)
                                        return -2;
                                    return rankIfNear (gated ? -1 : freeNearby, candidate, anchor);
                                });

    plan.output = bestModule (patch, anchor, ofKind (kinds::audioOutput),
                              [&] (const Module& candidate) -> Rank
                              {
                                  const bool leftFed = inputHasCable (patch, candidate.id, 0);
                                  const bool rightFed = inputHasCable (patch, candidate.id, 1);
                                  // Either side fed without the VCA's matching output rejects the
                                  // module; a side that is still free does no harm, so a
                                  // half-wired output can be completed.
                                  if ((leftFed && !hasCable (patch, plan.vca, 0, candidate.id, 0)) ||
                                      (rightFed && !hasCable (patch, plan.vca, 1, candidate.id, 1)))
                                      return std::nullopt;
                                  if (leftFed || rightFed)
                                      return -2;
                                  return rankIfNear (freeNearby, candidate, anchor);
                              });
    return plan;
}

std::vector<Cable> suggestedWiringCables (const VoiceWiringPlan& plan)
{
    const auto cable = [] (std::int32_t fromModule, std::int32_t fromPort, std::int32_t toModule, std::int32_t toPort) {
        return Cable{{fromModule, fromPort, true}, {toModule, toPort, false}, false};
    };

    // The ids are copied as they stand. A role still at 0 gives cables that name module 0, so
    // missing modules have to be added and their ids entered in the plan first.
    std::vector<Cable> cables{
        cable (plan.noteSource, plan.notePort, plan.oscillator, 0),
        cable (plan.noteSource, plan.gatePort, plan.envelope, 0),
        cable (plan.oscillator, 0, plan.vca, vcaInput::left),
        cable (plan.envelope, 0, plan.vca, vcaInput::cv),
        cable (plan.vca, 0, plan.output, 0),
        cable (plan.vca, 1, plan.output, 1),
    };
    if (plan.stereo)
        cables.push_back (cable (plan.oscillator, 1, plan.vca, vcaInput::right));
    return cables;
}
} // namespace tessivane
