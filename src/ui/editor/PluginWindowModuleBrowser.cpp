// The module browser beside the canvas: adding the chosen module in the middle of the view, dragging a
// module's picture, the saved-groups library and its view flag, the canvas's saved-group requests and
// the module help panel and the add-module picker of the canvas.

#include "browserlibrary/SavedGroupFile.h"
#include "catalogue/ModuleSize.h"
#include "model/ModuleGeometry.h"
#include "processor/TessivaneAudioProcessor.h"
#include "ui/browser/CanvasModulePicker.h"
#include "ui/browser/ModuleHelpPanel.h"
#include "ui/editor/TessivanePluginWindow.h"

using Flag = TessivaneAudioProcessor::UiFlag;

void TessivanePluginWindow::installModuleBrowser()
{
    moduleBrowser.onModuleChosen = [this] (tessivane::Kind kind)
    {
        const auto view = canvas.view();
        const auto size = tessivane::moduleSize (kind, processor.edition());
        const auto scale = tessivane::faceScale (kind);
        const auto centre =
            (juce::Point<float> ((float)canvas.getWidth(), (float)canvas.getHeight()) * 0.5f - view.offset) /
            (view.zoom > 0.0f ? view.zoom : 1.0f);
        const auto position = centre - juce::Point<float> ((float)size.first, (float)size.second) * (0.5f * scale);
        const int id = processor.getDocument().add (kind, position, std::nullopt, false, 0, false);
        // The new module is what the keys address next; a zoom drag the press interrupted is over.
        canvas.endZoomDrag();
        canvas.setFocusedModule (std::max (id, 0));
        canvas.setSelection (id >= 1 ? std::set<int>{id} : std::set<int>{});
        canvas.syncCanvasState();
        canvas.repaint();
    };
    moduleBrowser.createDragImage = [this] (tessivane::Kind kind) { return canvas.renderModuleImage (kind); };
    moduleBrowser.onSavedGroupsViewChanged = [this] (bool shown)
    { processor.setUiFlag (Flag::savedGroupsShown, shown); };
    moduleBrowser.onInsertSavedGroup = [this] (const juce::File& file)
    { canvas.insertSavedGroupFile (file, {}, false); };
    moduleBrowser.setSavedGroupsFolder (tessivane::savedGroupsFolderBeside (presetsFolder()), this);
    moduleBrowser.showSavedGroupsView (processor.isUiFlagSet (Flag::savedGroupsShown));

    canvas.setAddPicker (std::make_unique<tessivane::CanvasModulePicker>());
    canvas.setHelpPanel (std::make_unique<tessivane::ui::ModuleHelpPanel> (processor.edition()));
}
