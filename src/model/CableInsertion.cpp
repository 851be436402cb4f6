/*
 * Finds out how a module can be spliced into a cable, and carries the splice out.
 * matchInsertionSockets gathers the facts about both ends in a SpliceContext, tries the module's
 * input and output pairs in order, and returns the first plan that uses free sockets and leaves a
 * valid patch. An empty plan means that nothing fits. applyCableInsertions turns a plan into
 * cables; planKeepsPatchValid runs the same function on a copy, so the check and the real change
 * cannot drift apart.
 */
#include "model/CableInsertion.h"

#include "model/ModuleLookup.h"
#include "model/PatchValidation.h"
#include "model/SocketLookup.h"
#include "model/SocketMatching.h"

#include <algorithm>

namespace tessivane
{
namespace
{
bool takesPitchFromNotes (Kind kind)
{
    // The oscillators and pitch effects whose PITCH input follows a note or pitch source directly.
    return kind == kinds::oscillator || kind == kinds::simpleOscillator || kind == kinds::sineRandom1024 ||
           kind == kinds::frequencyShifter || kind == kinds::pitchShifter || kind == kinds::complexOscillator;
}

int cablesFrom (const Patch& patch, const Endpoint& output)
{
    return (int)std::count_if (patch.cables.begin(), patch.cables.end(),
                               [&output] (const Cable& cable) { return cable.from == output; });
}

// Null means either no cable or more than one. The pointer leads into patch.cables and holds only
// until that list changes.
const Cable* onlyCableFrom (const Patch& patch, const Endpoint& output)
{
    const Cable* found = nullptr;
    for (const auto& cable : patch.cables)
    {
        if (cable.from != output)
            continue;
        if (found != nullptr)
            return nullptr;
        found = &cable;
    }
    return found;
}

// Everything the socket search needs to know about the cable being split.
struct SpliceContext
{
    // The members refer to the caller's objects, so a context must not outlive the call that made
    // it. It is filled by position: a new member has to be added at the same place in
    // matchInsertionSockets.
    const Patch& patch;
    const Module& module;
    const ModuleDefinition& definition;
    const Cable& cable;
    const Module& source;
    const Module& destination;
    const SocketDefinition& sourceSocket;
    const SocketDefinition& destinationSocket;
    bool replaceExisting;
    StereoSide workingSide;

    bool isMidiRange() const { return module.kind == kinds::midiRange; }

    // MIDI Range takes each signal on the input that matches it: gate on 1, velocity on 2, the rest on 0.
    int midiRangeInput() const
    {
        if (sourceSocket.type == SignalType::event)
            return 1;
        return sourceSocket.name == "VEL" ? 2 : 0;
    }

    // Opens a PITCH input to a note signal even where it is not the module's main input.
    // outputPasses asks again, because this choice also changes the type expected at the output.
    bool pitchRuleChooses (const SocketDefinition& input) const
    {
        return input.name == "PITCH" && sourceSocket.type == SignalType::control &&
               nameIsOneOf (sourceSocket.name, {"NOTE", "PITCH"}) && takesPitchFromNotes (module.kind);
    }

    // A socket without a side passes for both channels.
    bool onWorkingSide (const SocketDefinition& socket) const
    {
        const auto side = stereoSideOfSocket (socket.name);
        return side == StereoSide::none || side == workingSide;
    }

    bool inputPasses (int index) const
    {
        const auto& input = definition.inputs[(size_t)index];
        if (!onWorkingSide (input))
            return false;

        // MIDI Range has one possible input per signal and needs the exact type; the looser rules
        // below do not apply to it, even when a cable is being replaced.
        if (isMidiRange())
            return index == midiRangeInput() && input.type == sourceSocket.type;

        const bool entersHere = isMainInput (module.kind, input) || pitchRuleChooses (input);
        // With equal types the answer is final here: an input that is neither the main one nor
        // chosen by the pitch rule is refused.
        if (input.type == sourceSocket.type)
            return entersHere;

        // A signal of another type goes in only when the user dropped the module on a real cable, and
        // only where the module can make sense of it.
        return replaceExisting && !nameIsOneOf (sourceSocket.name, {"NOTE", "PITCH", "VEL"}) && entersHere &&
               ((input.type == SignalType::audio && sourceSocket.type == SignalType::control) ||
                acceptsAnySignal (module.kind, index));
    }

    bool outputPasses (int inputIndex, int index) const
    {
        const auto& input = definition.inputs[(size_t)inputIndex];
        const auto& output = definition.outputs[(size_t)index];

        // MIDI Range sends a signal out at the port with the number it came in on: velocity goes
        // in at 2 and out at 2.
        if (isMidiRange() && index != inputIndex)
            return false;

        // Normally the signal leaves as the type that went in. A note taken by a PITCH input is
        // turned into sound, so there an audio output is wanted instead.
        const auto expected = pitchRuleChooses (input) ? SignalType::audio : input.type;
        if (output.type != expected)
            return false;

        // Equal types fit. Beyond that, and only when replacing, control may feed an audio input,
        // and an input that accepts any signal takes whatever comes; audio into an ordinary
        // control input does not fit.
        const bool fitsDestination =
            output.type == destinationSocket.type ||
            (replaceExisting && ((output.type == SignalType::control && destinationSocket.type == SignalType::audio) ||
                                 acceptsAnySignal (destination.kind, cable.to.port)));
        if (!fitsDestination)
            return false;

        // An event may leave only through a clock output, so that a trigger is not continued by
        // some other event the module happens to send.
        if (sourceSocket.type == SignalType::event && !isMidiRange() && !nameIsOneOf (output.name, {"CLOCK", "CLK"}))
            return false;

        return onWorkingSide (output);
    }

    // Gate and velocity that travel with a note into a MIDI Range go through it as well.
    void addMidiRangeCompanions (CableInsertionPlan& plan) const
    {
        // The count includes the cable being split, so 1 means that the note goes nowhere else. If
        // it also fed another module, gate and velocity would stay as they are.
        if (!isMidiRange() || !nameIsOneOf (sourceSocket.name, {"NOTE", "PITCH"}) ||
            cablesFrom (patch, cable.from) != 1)
            return;

        const auto& sourceOutputs = definitionOf (source).outputs;
        for (size_t port = 0; port < sourceOutputs.size(); ++port)
        {
            const auto& output = sourceOutputs[port];
            const int companion = output.name == "GATE" ? 1 : output.name == "VEL" ? 2 : -1;
            // The companion number is used as both input and output port, so it has to exist on
            // both sides and carry the same type.
            if (companion < 0 || companion >= (int)definition.inputs.size() ||
                companion >= (int)definition.outputs.size() || definition.inputs[(size_t)companion].type != output.type)
                continue;

            // A gate or velocity that is unconnected or feeds several places is left alone, as is
            // one that already leads to this module.
            const auto* other = onlyCableFrom (patch, {source.id, (int)port, true});
            if (other == nullptr || other->to.module == module.id)
                continue;

            const auto* otherDestination = findModule (patch, other->to.module);
            const auto* otherSocket =
                otherDestination != nullptr ? socketDefinition (*otherDestination, other->to) : nullptr;
            // A gate follows only when it ends at a GATE or TRIG input; velocity may end at any
            // known socket.
            if (otherSocket == nullptr || (companion == 1 && !nameIsOneOf (otherSocket->name, {"GATE", "TRIG"})))
                continue;

            // An occupied companion is skipped here. If it were added, usesOccupiedSocket would
            // reject the whole plan, the note's own cable included.
            if (hasCableAt (patch, {module.id, companion, false}) || hasCableAt (patch, {module.id, companion, true}))
                continue;

            plan.push_back ({*other, companion, companion, true});
        }
    }

    // The other channel of a stereo connection follows through the module's other channel.
    void addStereoPartner (CableInsertionPlan& plan, int inputIndex, int outputIndex) const
    {
        const auto sourcePartner = stereoPartnerSocket (definitionOf (source).outputs, cable.from.port);
        const auto destinationPartner = stereoPartnerSocket (definitionOf (destination).inputs, cable.to.port);
        const auto inputPartner = stereoPartnerSocket (definition.inputs, inputIndex);
        const auto outputPartner = stereoPartnerSocket (definition.outputs, outputIndex);
        if (destinationPartner < 0 || inputPartner < 0 || outputPartner < 0)
            return;

        // A source without a partner output feeds both channels from the same port: when output 0
        // goes to inputs 0 and 1 and the cable to 0 is split, the partner sought is the one from 0
        // to 1.
        const Cable partner{{source.id, sourcePartner >= 0 ? sourcePartner : cable.from.port, true},
                            {destination.id, destinationPartner, false}};
        const auto found = std::find_if (patch.cables.begin(), patch.cables.end(),
                                         [&partner] (const Cable& other) { return hasSameEndpoints (other, partner); });
        // The partner is optional: without such a cable the plan still holds the first channel
        // alone.
        if (found != patch.cables.end())
            plan.push_back ({*found, inputPartner, outputPartner, true});
    }

    // Covers the added companions and the stereo partner too, so one taken socket among them turns
    // down the whole pair.
    bool usesOccupiedSocket (const CableInsertionPlan& plan) const
    {
        return std::any_of (plan.begin(), plan.end(),
                            [this] (const CableInsertion& entry)
                            {
                                return hasCableAt (patch, {module.id, entry.inputPort, false}) ||
                                       hasCableAt (patch, {module.id, entry.outputPort, true});
                            });
    }

    CableInsertionPlan planFor (int inputIndex, int outputIndex) const
    {
        // The cable itself comes first. Without replaceExisting it stays the only entry, and no
        // cable is removed when the plan is applied.
        CableInsertionPlan plan{{cable, inputIndex, outputIndex, replaceExisting}};
        if (replaceExisting)
        {
            addMidiRangeCompanions (plan);
            addStereoPartner (plan, inputIndex, outputIndex);
        }
        return plan;
    }
};
} // namespace

// Leaves out the feedback flag, unlike == on cables, so a cable is found whether or not it closes
// a loop.
bool hasSameEndpoints (const Cable& a, const Cable& b) noexcept
{
    return a.from == b.from && a.to == b.to;
}

bool isCableAt (const Cable& cable, const Endpoint& socket) noexcept
{
    // The socket's own direction decides which end of the cable is compared.
    return socket.output ? cable.from == socket : cable.to == socket;
}

bool hasCableAt (const Patch& patch, const Endpoint& socket) noexcept
{
    return std::any_of (patch.cables.begin(), patch.cables.end(),
                        [&socket] (const Cable& cable) { return isCableAt (cable, socket); });
}

CableInsertionPlan matchInsertionSockets (const Patch& patch, const Module& module, const Cable& cable,
                                          bool replaceExisting)
{
    // Without replacement the plan adds a cable to this input, so the input has to be free.
    if (!replaceExisting && hasCableAt (patch, cable.to))
        return {};
    // No cable is ever proposed into an external module or a bypassed one.
    if (module.kind == kinds::external || module.bypassed)
        return {};
    // A cable that already starts or ends at the module would be led back into it.
    if (cable.from.module == module.id || cable.to.module == module.id)
        return {};
    // The cable to be split must still be in the patch, with the same feedback flag; an outdated
    // one gives no plan.
    if (replaceExisting && std::find (patch.cables.begin(), patch.cables.end(), cable) == patch.cables.end())
        return {};

    const auto* source = findModule (patch, cable.from.module);
    const auto* destination = findModule (patch, cable.to.module);
    if (source == nullptr || destination == nullptr)
        return {};

    const auto* sourceSocket = socketDefinition (*source, cable.from);
    const auto* destinationSocket = socketDefinition (*destination, cable.to);
    const auto& definition = definitionOf (module);
    if (sourceSocket == nullptr || destinationSocket == nullptr || definition.inputs.empty())
        return {};

    // The source's side decides, then the destination's: a mono output into a right input works on
    // the right. With no side at either end, left is taken, and the right channel can only join as
    // the stereo partner.
    auto workingSide = stereoSideOfSocket (sourceSocket->name);
    if (workingSide == StereoSide::none)
        workingSide = stereoSideOfSocket (destinationSocket->name);
    if (workingSide == StereoSide::none)
        workingSide = StereoSide::left;

    const SpliceContext context{patch,        module,        definition,         cable,           *source,
                                *destination, *sourceSocket, *destinationSocket, replaceExisting, workingSide};

    // The order of the sockets in the definition is the order of preference: an earlier input wins
    // with any output that fits, before a later input is looked at.
    for (int input = 0; input < (int)definition.inputs.size(); ++input)
    {
        if (!context.inputPasses (input))
            continue;

        for (int output = 0; output < (int)definition.outputs.size(); ++output)
        {
            if (!context.outputPasses (input, output))
                continue;

            auto plan = context.planFor (input, output);
            // The validity check comes last because it copies the whole patch for each pair that
            // gets this far.
            if (!context.usesOccupiedSocket (plan) && planKeepsPatchValid (patch, module, plan))
                return plan;
        }
    }
    return {};
}

// Splitting a cable from module 1 to module 2 through module 7 leaves two cables, 1 to 7 and 7 to
// 2. The entries are applied as they stand: the caller has to have checked the plan and added the
// module to the patch.
void applyCableInsertions (Patch& patch, std::int32_t moduleId, const CableInsertionPlan& plan)
{
    for (const auto& entry : plan)
    {
        // A negative input port marks a plain cable that is added as it is, without passing
        // through the module. matchInsertionSockets makes no such entries.
        if (entry.inputPort < 0)
        {
            patch.cables.push_back (entry.cable);
            continue;
        }

        // Removal goes by endpoints alone; without replace an existing cable stays.
        if (entry.replace)
            std::erase_if (patch.cables,
                           [&entry] (const Cable& cable) { return hasSameEndpoints (cable, entry.cable); });

        patch.cables.push_back ({entry.cable.from, {moduleId, entry.inputPort, false}, false});
        // The loop the old cable closed now closes through the module's output.
        patch.cables.push_back ({{moduleId, entry.outputPort, true}, entry.cable.to, entry.cable.feedback});
    }
}

bool planKeepsPatchValid (const Patch& patch, const Module& module, const CableInsertionPlan& plan)
{
    // Works on a copy, so the caller's patch is untouched. A module that is not in the patch yet
    // is added to the copy first, since the new cables refer to its id.
    auto trial = patch;
    if (findModule (trial, module.id) == nullptr)
        trial.modules.push_back (module);
    applyCableInsertions (trial, module.id, plan);

    // validatePatch requires this flag, but its value is not read here: only an empty message
    // counts as valid.
    bool needsDelay = false;
    return validatePatch (trial, needsDelay).isEmpty();
}
} // namespace tessivane
