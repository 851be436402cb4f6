/*
 * Connects the macro and snapshot panels to the plugin window and carries out what they ask for:
 * confirmation dialogs and showing the modules a macro drives. The panels call the lambdas
 * installed by wireMacroAndSnapshotPanels, which pass the request to the window if it still
 * exists. revealMacroTargets alternates between changing the patch document and syncing the
 * canvas, because its lookups read the patch the canvas shows.
 */
#include "ui/editor/MacroPanelWiring.h"

#include "canvasgeometry/HostPanels.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "processor/TessivaneAudioProcessor.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/editor/TessivanePluginWindow.h"
#include "ui/macros/MacroControl.h"
#include "ui/velmor/Dialogs.h"

namespace tessivane
{
juce::String macroRemovalTitle (const juce::String& displayName)
{
    return "Remove " + displayName;
}

juce::String macroRemovalMessage (const juce::String& displayName, int assignedCount)
{
    // One parameter reads "its assigned parameter"; other counts, zero included, take the plural
    // form, as in "its 3 assigned parameters".
    const auto count = assignedCount == 1 ? juce::String ("its assigned parameter")
                                          : "its " + juce::String (assignedCount) + " assigned parameters";
    return "Remove " + displayName + " and unassign " + count + "?";
}

void revealMacroTargets (PatchCanvas& canvas, const std::vector<MacroTarget>& targets, bool reveal)
{
    canvas.syncCanvasState();
    std::vector<MacroTarget> kept;
    std::vector<int> ids;
    for (const auto& target : targets)
    {
        const auto* module = findModule (canvas.shownPatch(), target.module);
        // The unsigned cast rejects a negative index along with one that is too large, since -1
        // becomes the largest unsigned value.
        if (module == nullptr || (unsigned)target.parameter >= (unsigned)definitionOf (*module).parameters.size())
            continue;
        kept.push_back (target);
        // Several targets can share a module. Each id is kept once, because ids.size() later
        // decides whether the view may zoom out.
        if (std::find (ids.begin(), ids.end(), module->id) == ids.end())
            ids.push_back (module->id);
    }
    // With nothing left to show, the view stays put and no new highlight is set.
    if (kept.empty())
        return;

    const float width = (float)canvas.getWidth();
    // The toolbox band covers the top of the canvas, so the usable area is what remains below it.
    const float height = (float)juce::jmax (0, canvas.getHeight() - canvas.toolboxBandHeight());
    if (reveal && width > 0.0f && height > 0.0f)
    {
        auto& document = canvas.patchDocument();
        document.beginGesture();
        // Modules that are already open are skipped, so they get no needless edit.
        for (const int id : ids)
            if (const auto* module = findModule (canvas.shownPatch(), id); module != nullptr && module->minimized)
                document.setMinimized (id, false);
        document.reorderModules (ids, true);
        document.endGesture();
        canvas.syncCanvasState();

        juce::Rectangle<float> united;
        bool any = false;
        for (const int id : ids)
            if (const auto* module = findModule (canvas.shownPatch(), id))
            {
                const auto box = moduleDisplaySize (*module, &canvas.plugins());
                const auto scale = faceScale (module->kind);
                const juce::Rectangle<float> r (module->x, module->y, box.width * scale, box.height * scale);
                // Written as a negated test so that a NaN size is skipped as well.
                if (!(r.getWidth() > 0.0f && r.getHeight() > 0.0f))
                    continue;
                united = any ? united.getUnion (r) : r;
                any = true;
            }
        if (any)
        {
            const auto view = canvas.view();
            // A patch position reaches the screen as position * zoom + offset: x 100 at zoom 0.5
            // with offset 30 lands at 80.
            const auto onScreen = united.transformedBy (
                juce::AffineTransform::scale (view.zoom).translated (view.offset.x, view.offset.y));
            const float top = (float)canvas.toolboxBandHeight();
            const bool visible = onScreen.getX() >= 0.0f && onScreen.getY() >= top && onScreen.getRight() <= width &&
                                 onScreen.getBottom() <= top + height;
            // The view moves only when some part of the united box lies outside the usable area.
            if (!visible)
            {
                float zoom = view.zoom;
                // A single module is centred at the current zoom even if it is too large. For
                // several, a box 1504 wide in an 800 px canvas with 24 px margins allows 752 /
                // 1504 = 0.5; the current zoom is the upper limit, with 0.1 as the floor.
                if (ids.size() > 1 && (onScreen.getWidth() > width || onScreen.getHeight() > height))
                {
                    const float margin = juce::jmin (24.0f, 0.25f * juce::jmin (width, height));
                    zoom = juce::jmax (0.1f, juce::jmin (juce::jmax (0.0f, width - 2.0f * margin) / united.getWidth(),
                                                         juce::jmax (0.0f, height - 2.0f * margin) / united.getHeight(),
                                                         zoom));
                }
                // Solves offset + zoom * centre = middle of the usable area, with the band's
                // height added vertically.
                const juce::Point<float> offset (0.5f * width - zoom * united.getCentreX(),
                                                 top + 0.5f * height - zoom * united.getCentreY());
                document.setViewTransform (true, offset, zoom);
                canvas.syncCanvasState();
            }
        }
        // JUCE asserts when a component that is not showing grabs the focus.
        if (canvas.isShowing())
            canvas.grabKeyboardFocus();
        canvas.repaint();
    }
    canvas.highlightMacroTargets (std::move (kept));
}

void wireMacroAndSnapshotPanels (TessivanePluginWindow& window)
{
    auto& processor = window.processor;
    // The callbacks can be called after the window is deleted; the safe pointer then reads null
    // and the request is dropped, along with its remove or onOk action.
    juce::Component::SafePointer<TessivanePluginWindow> safeWindow (&window);
    window.macroPanel.dialogHost = &window;
    window.macroPanel.onRemoveRequested = [safeWindow, &processor] (int slot, int count, std::function<void()> remove)
    {
        auto* owner = safeWindow.getComponent();
        if (owner == nullptr)
            return;
        // The name is read when the question is asked, so it follows later renaming. The slot
        // indexes the macros unchecked and must be in range.
        const auto name = macroDisplayName (processor.getDocument().currentState().patch.macros[(size_t)slot], slot);
        owner->askToConfirm (macroRemovalTitle (name), macroRemovalMessage (name, count), std::move (remove));
    };
    window.macroPanel.onTargetActivated = [safeWindow] (const std::vector<MacroTarget>& targets, bool reveal)
    {
        if (auto* owner = safeWindow.getComponent())
            revealMacroTargets (owner->canvas, targets, reveal);
    };
    window.snapshotPanel.dialogHost = &window;
    window.snapshotPanel.askToConfirm =
        [safeWindow] (const juce::String& title, const juce::String& message, std::function<void()> onOk)
    {
        if (auto* owner = safeWindow.getComponent())
            owner->askToConfirm (title, message, std::move (onOk));
    };
    window.snapshotPanel.refresh (true);
}
} // namespace tessivane
