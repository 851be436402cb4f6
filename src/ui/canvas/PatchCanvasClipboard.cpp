/*
 * Copies modules to the clipboard as patch XML, pastes them back in, and supplies the Cut, Copy
 * and Paste menu items. The XML root carries a moduleClipboard attribute: copying sets it and
 * pasting ignores text without it. A paste parses the text, reads it into a scratch document
 * state, picks an offset, inserts the fragment into the document and selects what was inserted.
 * Copy and paste share parts->paste, which a successful copy clears and a successful paste fills.
 */
#include "ui/canvas/ModuleActionGuard.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/HostPanels.h"
#include "model/ModuleGeometry.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"
#include "ui/canvas/IconMenuItem.h"

#include <cmath>

namespace tessivane
{
namespace
{
// The longest clipboard text a paste reads.
constexpr int maximumClipboardCharacters = 536870911;
// The grid a centred paste lands on.
constexpr float pasteGrid = 16.0f;

// The state the clipboard text describes: the modules and nothing of the patch they came from.
DocumentState clipboardState (Patch fragment)
{
    DocumentState state;
    state.patch = std::move (fragment);
    state.selectedSnapshot = -1;
    state.panX = 32.0f;
    state.panY = 24.0f;
    state.zoom = 1.0f;
    return state;
}
} // namespace

bool PatchCanvas::copyModulesToClipboard (const std::vector<int>& moduleIds)
{
    auto fragment = document.copyFragment (moduleIds, false);
    if (fragment.modules.empty())
        return false;
    // Read before the fragment is moved away, since the status message needs the number
    // afterwards.
    const auto count = fragment.modules.size();

    auto xml = writePatchXml (clipboardState (std::move (fragment)), {});
    xml->setAttribute ("moduleClipboard", "1");
    const auto text = xml->toString();

    dialogs().writeClipboardText (text);
    // Success is judged by reading the text back; on a mismatch the paste memory is left alone and
    // the copy reports failure.
    const auto readBack = dialogs().readClipboardText();
    if (readBack != text)
    {
        showStatus ("Could not copy modules to the clipboard.");
        return false;
    }
    parts->paste.forget();
    showStatus (juce::String ((int)count) + " modules copied.");
    return true;
}

void PatchCanvas::pasteModulesFromClipboard()
{
    const auto text = dialogs().readClipboardText();
    if (text.length() > maximumClipboardCharacters)
        return;
    const auto parsed = parseUntrustedXml (text);
    if (parsed.element == nullptr || !parsed.element->getBoolAttribute ("moduleClipboard"))
        return;

    // Only the patch of this scratch state is used below, so its pan, zoom and snapshot values
    // never reach the open document.
    auto read = clipboardState ({});
    if (const auto message = readPatchXml (*parsed.element, read, true, {}); message.isNotEmpty())
    {
        showStatus (message);
        return;
    }
    if (read.patch.modules.empty())
        return;

    syncCanvasState();
    const auto offset = parts->paste.offsetFor (text, centringPasteOffset (read.patch));
    const auto inserted = document.insertModuleFragment (read.patch, offset, false).moduleIds;
    // An empty list still goes in, because that call shows the failure message; the offset is
    // remembered only when something was inserted.
    selectInsertedModules (inserted);
    if (!inserted.empty())
        parts->paste.remember (text, offset);
}

juce::Point<float> PatchCanvas::centringPasteOffset (const Patch& fragment) const
{
    std::optional<juce::Rectangle<float>> bounds;
    // Boxes without width or height are left out. If none counts, the area stays at the origin and
    // the offset is the visible centre itself, rounded.
    const auto unite = [&bounds] (juce::Rectangle<float> r)
    {
        if (r.getWidth() > 0.0f && r.getHeight() > 0.0f)
            bounds = bounds.has_value() ? bounds->getUnion (r) : r;
    };
    for (const auto& module : fragment.modules)
    {
        const auto box = moduleDisplaySize (module, &parts->pluginFacts);
        const auto scale = faceScale (module.kind);
        unite ({module.x, module.y, box.width * scale, box.height * scale});
    }
    for (const auto& group : fragment.groups)
        unite ({group.x, group.y, group.width, group.height});
    const auto area = bounds.value_or (juce::Rectangle<float>{});

    const auto width = (float)getWidth();
    const auto height = (float)getHeight();
    const auto inset = (float)parts->topInset;
    // The centre of the part below the top inset: with height 800 and inset 100, y is 100 + 350 =
    // 450. An inset taller than the canvas gives y = inset.
    const juce::Point<float> visibleCentre (width / 2.0f, inset + std::max (0.0f, height - inset) / 2.0f);
    const auto v = view();
    // Undoes the view's offset and zoom: 450 with offset 50 and zoom 2 is 200 in the patch.
    const auto centre = (visibleCentre - v.offset) / v.zoom;
    // The shared offset is rounded, not each position, so the modules keep their spacing. A delta
    // of 40 is 2.5 steps, becomes 3 and moves them by 48.
    const auto delta = centre - area.getCentre();
    // std::round takes halves away from zero.
    return {pasteGrid * std::round (delta.x / pasteGrid), pasteGrid * std::round (delta.y / pasteGrid)};
}

void PatchCanvas::selectInsertedModules (const std::vector<int>& moduleIds)
{
    if (moduleIds.empty())
    {
        showStatus ("Could not add modules. Check patch size and canvas limits.");
        return;
    }
    endRubberBand();
    parts->model.selectModules (std::set<int> (moduleIds.begin(), moduleIds.end()), moduleIds.front());
    syncCanvasState();
    repaint();
}

void PatchCanvas::addClipboardMenuItems (juce::PopupMenu& menu)
{
    // A copy, so the actions work on the modules selected when the menu was built.
    const std::vector<int> selected (selection().begin(), selection().end());
    const auto bound = bindModuleAction (selected, state.patch);
    const bool any = !selected.empty();
    addIconMenuItem (menu, "Cut", 4,
                     [bound, selected]
                     {
                         if (auto* canvas = bound())
                             canvas->removeModules (selected, true);
                     },
                     {.enabled = any});
    addIconMenuItem (menu, "Copy", 5,
                     [bound, selected]
                     {
                         if (auto* canvas = bound())
                             canvas->copyModulesToClipboard (selected);
                     },
                     {.enabled = any});
    // Paste needs no selection, only a canvas that still exists; the pointer turns null when the
    // component is deleted.
    juce::Component::SafePointer<PatchCanvas> canvas (this);
    addIconMenuItem (menu, "Paste", 6,
                     [canvas]
                     {
                         if (auto* live = canvas.getComponent())
                             live->pasteModulesFromClipboard();
                     });
}
} // namespace tessivane
