/*
 * Opens a modal text prompt for a module's label and writes the answer to the document from the
 * prompt's callback. That callback may run long after editModuleLabel has returned, so it works
 * from ids, stamps and safe pointers, never from the module pointer found here.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/velmor/TextEntryDialog.h"

#include "model/ModuleLookup.h"

namespace tessivane
{
namespace
{
constexpr int maximumLabelLength = 128;
} // namespace

void PatchCanvas::editModuleLabel (int moduleId)
{
    // The generation and the instance token go back to setModuleLabel with the text, tying the
    // edit to the document and module as they were when the prompt opened.
    const auto generation = document.generation.load();
    const auto live = document.currentState();
    const auto* module = findModule (live.patch, moduleId);
    // While a prompt is open, a second request is ignored.
    if (module == nullptr || parts->labelDialog != nullptr)
        return;
    const auto token = module->instanceToken;

    parts->labelDialog =
        std::make_unique<ui::TextEntryDialog> ("moduleLabel", "Module Label", "Leave blank to remove the label",
                                               module->customLabel, maximumLabelLength, nullptr);
    auto* host = dialogs().promptOwner();
    if (host == nullptr)
        host = getTopLevelComponent();

    juce::Component::SafePointer<PatchCanvas> canvas (this);
    juce::Component::SafePointer<ui::TextEntryDialog> prompt (parts->labelDialog.get());
    parts->labelDialog->showModalOver (*host,
                                       [canvas, prompt, moduleId, generation, token] (int result)
                                       {
                                           auto* owner = canvas.getComponent();
                                           // The last test also refuses a prompt that another has
                                           // replaced, so the reset below destroys only the prompt
                                           // that answered.
                                           if (owner == nullptr || prompt.getComponent() == nullptr ||
                                               prompt.getComponent() != owner->parts->labelDialog.get())
                                               return;
                                           // The text is copied out before the reset destroys the
                                           // dialog that holds it.
                                           const auto text = owner->parts->labelDialog->getText();
                                           owner->parts->labelDialog.reset();
                                           if (result == 1)
                                               owner->document.setModuleLabel (moduleId, text, generation, token);
                                           owner->updateHostEditors();
                                           if (owner->isShowing())
                                               owner->grabKeyboardFocus();
                                       });
    // A native plug-in view would show through the prompt; the host editors lay out again under it.
    updateHostEditors();
}
} // namespace tessivane
