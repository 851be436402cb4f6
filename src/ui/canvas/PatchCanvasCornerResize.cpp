/*
 * Turns a drag on a module's corner into document edits. startCornerResize() picks a rule for the
 * module and hands it to a CornerResize gesture, along with the CornerHost that acts on the
 * canvas. Sizes go through resize() to the document call that fits the rule; the counted rule
 * changes a number of cells instead, through nearestCount() and setCount(). For the other rules
 * startCornerResize() opens a document gesture, and closeUndoStep() ends it.
 */
#include "ui/canvas/CanvasCornerResizeHost.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/HostPanels.h"
#include "catalogue/Kinds.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/PanelResizeRule.h"
#include "ui/faces/FaceRows.h"

// The canvas's side of the corner resize (ui/canvas/CornerResize.h): the rule a module's corner follows,
// the press that starts it, what it may do to the canvas, and the canvas's questions about it.
namespace tessivane
{
int nearestExpansionCount (const Module& module, juce::Point<float> size)
{
    // Starts from the count the module has, and the strict comparison below keeps it on a tie:
    // distances 25 and 25 change nothing, 25 and 16 do. Squared distances sort the same way as
    // plain ones.
    auto best = expansionCount (module);
    auto bestDistance = expansionPreviewSize (module.kind, best).getDistanceSquaredFrom (size);
    for (const auto count : expansionSteps (module.kind))
        if (const auto distance = expansionPreviewSize (module.kind, count).getDistanceSquaredFrom (size);
            distance < bestDistance)
        {
            best = count;
            bestDistance = distance;
        }
    return best;
}

CornerRule cornerRuleOf (const Module& module) noexcept
{
    // A square face steps; panels with cells count them; a text note's size snaps; a grid face steps;
    // a Host panel keeps its editor's shape.
    const auto& rules = faceRows()[module.kind].pointer;
    // The first match wins, so a module that meets several tests follows the earliest. The last
    // rule, editorShape, is simply what remains and has no test of its own.
    if (rules.squareCornerSteps != nullptr)
        return CornerRule::squareSteps;
    if (expansionCount (module) != 0)
        return CornerRule::counted;
    if (rules.snappedCornerSize)
        return CornerRule::snappedSize;
    if (rules.steppedCornerSize)
        return CornerRule::snappedStep;
    return CornerRule::editorShape;
}

void PatchCanvas::startCornerResize (const Module& module)
{
    const auto size = moduleDisplaySize (module, &parts->pluginFacts);
    const auto rule = cornerRuleOf (module);
    parts->gestures.start (std::make_unique<CornerResize> (*parts->cornerHost, module.id, rule,
                                                           juce::Point<float> (size.width, size.height)));
    // The counted rule opens no gesture here, as its case in resize() edits nothing.
    if (rule != CornerRule::counted)
        document.beginGesture();
    setMouseCursor (juce::MouseCursor::BottomRightCornerResizeCursor);
}

const CornerResize* PatchCanvas::runningCornerResize() const noexcept
{
    return parts->gestures.find<CornerResize>();
}

bool PatchCanvas::cornerResizeRunning() const noexcept
{
    return runningCornerResize() != nullptr;
}

//==============================================================================
float PatchCanvas::CornerHost::zoom() const
{
    return canvas.view().zoom;
}

void PatchCanvas::CornerHost::resize (int moduleId, CornerRule rule, juce::Point<float> size)
{
    auto& document = canvas.document;
    // A module that has gone gets no edit, but the canvas still syncs and repaints below.
    if (const auto* module = findModule (canvas.state.patch, moduleId))
        switch (rule)
        {
            case CornerRule::snappedSize:
                document.resizeText (moduleId, size);
                break;
            case CornerRule::snappedStep:
                document.resizeCvShaper (moduleId, size);
                break;
            case CornerRule::editorShape:
                document.resizeHost (moduleId, size);
                break;
            case CornerRule::squareSteps:
            {
                // Against the document's own copy: a square face changes only while it is still one.
                const juce::ScopedLock lock (document.getLock());
                const auto live = document.currentState();
                const auto* current = findModule (live.patch, module->id);
                const auto* side = current != nullptr ? faceRows()[current->kind].pointer.squareCornerSteps : nullptr;
                // Repeats the rule check on the live module and skips a minimised one or an
                // unchanged width. Only size.x counts: a drag to (192, 150) asks for 192 by 192.
                if (side != nullptr && cornerRuleOf (*current) == rule && !current->minimized &&
                    size.x != current->*side->width)
                    document.resizePanel (moduleId, *side, {size.x, size.x});
                break;
            }
            case CornerRule::counted:
                break;
        }
    canvas.syncCanvasState();
    canvas.repaint();
}

std::pair<int, int> PatchCanvas::CornerHost::editorSize (int moduleId) const
{
    const auto* module = findModule (canvas.state.patch, moduleId);
    // A size of {0, 0} is the answer for a module that is no longer in the patch.
    return module != nullptr ? canvas.parts->pluginFacts.editorSize (*module) : std::pair<int, int>{0, 0};
}

int PatchCanvas::CornerHost::nearestCount (int moduleId, juce::Point<float> size) const
{
    const auto* module = findModule (canvas.state.patch, moduleId);
    return module != nullptr ? nearestExpansionCount (*module, size) : 0;
}

void PatchCanvas::CornerHost::showProposedCount (int, int)
{
    canvas.repaint();
}

void PatchCanvas::CornerHost::setCount (int moduleId, int count)
{
    canvas.setModuleExpansionCount (moduleId, count);
}

void PatchCanvas::CornerHost::clickCorner (int moduleId, juce::Point<float> position)
{
    const auto* module = findModule (canvas.state.patch, moduleId);
    // The menu opens only if moduleIdAt() finds this same module under the click and the point,
    // turned into face coordinates, lies on its resize square.
    if (module != nullptr && canvas.moduleIdAt (position) == moduleId &&
        isOnResizeSquare (*module, canvas.facePoint (*module, position), &canvas.parts->pluginFacts))
        canvas.showExpansionMenu (moduleId, position);
}

void PatchCanvas::CornerHost::closeUndoStep()
{
    canvas.document.endGesture();
}
} // namespace tessivane
