/*
 * Turns a module's saved parameters into the settings that the sequencers read while processing,
 * with the length, direction and step mask worked out beforehand.
 */
#include "modules/sequencing/SequencerSettings.h"

#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "catalogue/ParameterMasks.h"
#include "model/KindRoles.h"

#include <memory>

namespace tessivane
{
// Fills a new settings object before handing it to the node. The stored steps are taken for
// whatever kind comes in; fields that a kind doesn't set keep their defaults, as the direction
// does for the Euclidean one.
void configureSequencer (ModuleNode& node, const SettingsContext& context)
{
    const auto& module = context.module;
    using namespace positions;
    const auto& p = module.parameters;
    auto settings = std::make_shared<SequencerSettings>();
    settings->steps = sequencerStepsOf (module);
    if (isNoteSequencerKind (module.kind))
    {
        // Both sequencers keep their length in the same place.
        static_assert ((int)step_sequencer::parameter::length == (int)euclidean::parameter::length);
        // Halves go to the even number: 4.5 gives 4 and 5.5 gives 6.
        const int steps = roundHalfEven (p[step_sequencer::parameter::length]);
        settings->stepCount = steps;
        if (module.kind == kinds::stepSequencer)
        {
            settings->stepMask = stepSequencerMask (p);
            settings->stepDirection = roundHalfEven (p[step_sequencer::parameter::direction]);
        }
        else
        {
            settings->stepMask = euclideanStepMask (steps, roundHalfEven (p[euclidean::parameter::hits]),
                                                    roundHalfEven (p[euclidean::parameter::rotate]));
        }
    }
    if (module.kind == kinds::pattern)
    {
        // Not limited here; processPatternBuilder clamps both the length and the direction.
        settings->stepCount = roundHalfEven (p[pattern::parameter::length]);
        settings->stepDirection = roundHalfEven (p[pattern::parameter::direction]);
    }
    node.settings = std::move (settings);
}
} // namespace tessivane
