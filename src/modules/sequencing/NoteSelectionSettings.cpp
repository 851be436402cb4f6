/*
 * Turns a module's parameters into a new NoteSelectionSettings and hands it to the node, with the
 * module's kind deciding how the mask is read.
 */
#include "modules/sequencing/NoteSelectionSettings.h"

#include "base/Rounding.h"
#include "catalogue/Kinds.h"
#include "catalogue/ParameterMasks.h"

#include <memory>

namespace tessivane
{
void configureNoteSelection (ModuleNode& node, const SettingsContext& context)
{
    const auto& module = context.module;
    const auto& p = module.parameters;
    // A kind not named below keeps the empty mask.
    auto settings = std::make_shared<NoteSelectionSettings>();
    if (module.kind == kinds::midiRange)
        settings->noteMask = keySwitchMask (p, 0);
    else if (module.kind == kinds::randomNotes)
    {
        settings->noteMask = keySwitchMask (p, 1);
        // The candidates depend on the mask, so it has to be set first.
        settings->candidates.update (p, settings->noteMask);
    }
    else if (module.kind == kinds::quantizer)
        settings->noteMask = quantizerMask (p);
    node.settings = std::move (settings);
}
} // namespace tessivane
