#include "modules/sequencing/SequencerSettings.h"

#include "catalogue/Kinds.h"
#include "base/Rounding.h"
#include "catalogue/ParameterMasks.h"

#include <memory>

namespace tessivane
{
void configureSequencer (ModuleNode& node, const SettingsContext& context)
{
    const auto& module = context.module;
    const auto& p = module.parameters;
    auto settings = std::make_shared<SequencerSettings>();
    settings->steps = sequencerStepsOf (module);
    if (module.kind == kinds::stepSequencer || module.kind == kinds::euclideanSequencer)
    {
        const int steps = roundHalfEven (p[1]);
        settings->stepCount = steps;
        if (module.kind == kinds::stepSequencer)
        {
            settings->stepMask = stepSequencerMask (p);
            settings->stepDirection = roundHalfEven (p[2]);
        }
        else
        {
            settings->stepMask = euclideanStepMask (steps, roundHalfEven (p[2]), roundHalfEven (p[3]));
        }
    }
    if (module.kind == kinds::pattern)
    {
        settings->stepCount = roundHalfEven (p[1]);
        settings->stepDirection = roundHalfEven (p[2]);
    }
    node.settings = std::move (settings);
}
} // namespace tessivane
