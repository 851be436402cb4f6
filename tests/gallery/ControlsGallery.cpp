// Pages of the panels' controls: every kind at zoom 1, grouped by its catalogue family, with its
// controls at their defaults, minima and maxima, and a page of control states (badges, learning,
// hover, bypass, sync, note entry, live values).

#include "Sheet.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "catalogue/SyncParameters.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/CanvasRenderer.h"
#include "ui/canvasrender/PanelControls.h"
#include "ui/faces/FaceRows.h"

#include <map>

namespace tessivane::gallery
{
namespace
{
// A patch and a paint state rendered straight to an image, without a canvas or document. Modules
// are added first, their states set through the returned references, and save then paints them.
// The paint state holds pointers to the page's own members, so a page must not be copied or moved.
struct ControlsPage
{
    ControlsPage (int width, int height, velmor::VelmorLookAndFeel& lookAndFeel)
    {
        state.patch = &patch;
        state.selection = &selection;
        state.lookAndFeel = &lookAndFeel;
        state.live = &live;
        state.hooks = &controls;
        state.displays = &displayPainters();
        state.displayStates = &displayStates;
        state.width = width;
        state.height = height;
        // Shifts the patch so that a module at (0, 0) is drawn at (16, 40), leaving room above the
        // first row for its name.
        state.view.offset = {16.0f, 40.0f};
        state.sampleRate = 48000.0;
        state.liveDataCurrent = true;
        // Callers keep the references from add while adding more modules. Going past this capacity
        // would move the modules and leave those references dangling; the fullest family page
        // holds 18.
        patch.modules.reserve (400);
    }

    // Ids and instance tokens both count from 1 in the order of adding, so the two are equal for
    // each module.
    Module& add (Kind kind, float x, float y)
    {
        patch.modules.push_back (makeCatalogueModule ((std::int32_t)patch.modules.size() + 1, kind, x, y));
        patch.modules.back().instanceToken = patch.modules.size();
        return patch.modules.back();
    }

    bool save (const juce::File& file, const juce::StringArray& rowNames = {}, float rowHeight = 0.0f)
    {
        juce::Image image (juce::Image::ARGB, state.width, state.height, true);
        {
            // The inner block ends the Graphics before the image is encoded, so that all drawing
            // has reached the pixels.
            juce::Graphics g (image);
            CanvasLayerPainters layers;
            renderer.paint (g, state, layers);
            g.setColour (ui::colours::textSecondary);
            g.setFont (15.0f);
            // Names sit 24 above the panels of their row: with a row height of 300, row 1 has its
            // panels at 340 and its name at 316. Without names the loop does nothing and the row
            // height is unused.
            for (int row = 0; row < rowNames.size(); ++row)
                g.drawText (rowNames[row], 16, (int)(40.0f + rowHeight * (float)row - 24.0f), 400, 20,
                            juce::Justification::left);
        }
        // A FileOutputStream writes on at the end of an existing file, so an earlier picture must
        // go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }

    Patch patch;
    std::set<int> selection;
    GalleryLive live;
    DisplayStates displayStates;
    PanelControlPainter controls;
    CanvasPaintState state;
    CanvasRenderer renderer;
};

// The values double as row numbers 0, 1 and 2 in families, so their order must match the row names
// passed to save.
enum class Setting
{
    defaults,
    minima,
    maxima
};

// Leaves the values from makeCatalogueModule alone for defaults. The loop stops at the shorter of
// the two lists, so neither is read past its end.
void setEvery (Module& module, Setting setting)
{
    const auto& parameters = definitionOf (module).parameters;
    for (size_t i = 0; i < parameters.size() && i < module.parameters.size(); ++i)
        if (setting != Setting::defaults)
            module.parameters[i] = setting == Setting::minima ? parameters[i].minimum : parameters[i].maximum;
}

// Measures a throwaway module of the kind, in the patch units that page positions use.
juce::Point<float> panelSize (Kind kind)
{
    const auto box = moduleBoxSize (makeCatalogueModule (1, kind, 0, 0));
    return juce::Point<float> (box.width, box.height) * faceScale (kind);
}

// One page per family (at most six kinds a page): columns of kinds, rows of settings.
bool families (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    // The map sorts the families by name and the loop adds kinds in rising order, so pages and
    // columns come out in the same order on each run.
    std::map<juce::String, std::vector<Kind>> byFamily;
    for (Kind kind = 0; kind < kinds::count; ++kind)
        if (kind != kinds::external)
            byFamily[findModuleDefinition (kind, 0, false).category].push_back (kind);

    // Steps through a family six kinds at a time: 14 kinds make parts 1, 2 and 3 with 6, 6 and 2
    // columns.
    for (const auto& [family, members] : byFamily)
        for (size_t first = 0, part = 1; first < members.size(); first += 6, ++part)
        {
            const auto last = std::min (members.size(), first + 6);
            float width = 0.0f, height = 0.0f;
            // The page needs its size when it is constructed, so the columns are measured before
            // any module is added. Panels 200 and 300 wide add up to 580 with their gaps, and the
            // tallest panel sets the height of all three rows.
            for (auto i = first; i < last; ++i)
            {
                const auto size = panelSize (members[i]);
                width += size.x + 40.0f;
                height = std::max (height, size.y);
            }
            // The extra 60 separates the rows and holds the name of the next one.
            const auto rowHeight = height + 60.0f;
            ControlsPage page ((int)width + 32, (int)(rowHeight * 3.0f) + 40, lookAndFeel);
            float x = 0.0f;
            for (auto i = first; i < last; ++i)
            {
                for (const auto setting : {Setting::defaults, Setting::minima, Setting::maxima})
                    setEvery (page.add (members[i], x, rowHeight * (float)setting), setting);
                x += panelSize (members[i]).x + 40.0f;
            }
            // A part number is added only when the family needs more than one page, so 14 kinds
            // end in -1, -2 and -3.
            const auto name = family.toLowerCase().replaceCharacter (' ', '-') +
                              (members.size() > 6 ? "-" + juce::String ((int)part) : juce::String());
            if (!page.save (folder.getChildFile ("controls-" + name + ".png"), {"Defaults", "Minima", "Maxima"},
                            rowHeight))
                return false;
        }
    return true;
}

// Badges, learning, hover, presses, a synced LFO, note entry and running sequencers.
bool controlStates (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    ControlsPage page (2600, 1500, lookAndFeel);
    auto& oscillator = page.add (kinds::oscillator, 0, 0);
    oscillator.cc[1] = 7;
    oscillator.cc[2] = 74;
    oscillator.locks[3] = true;
    // Captures the id by value, because the painter keeps this function and calls it later, while
    // the page is painted.
    page.controls.interaction.isLearning = [id = oscillator.id] (std::int32_t module, int parameter)
    { return module == id && parameter == 4; };
    page.state.badgeViewMode = 0;

    auto& lfo = page.add (kinds::lfo, 330, 0);
    lfo.parameters[(size_t)syncParameterIndex (kinds::lfo)] = 1.0f;
    lfo.customLabel = "Synced";
    page.state.hoveredModule = lfo.id;
    // The pointer is in image coordinates, unlike the module's position, so the view offset is
    // added: (390, 150) becomes (406, 190).
    page.state.pointer = juce::Point<float> (lfo.x + 60.0f, 150.0f) + page.state.view.offset;

    auto& filter = page.add (kinds::multimodeFilter, 900, 0);
    filter.parameters[2] = 9.0f;
    auto& bypassed = page.add (kinds::multimodeFilter, 1300, 0);
    bypassed.bypassed = true;
    bypassed.customLabel = "Bypassed";

    auto& steps = page.add (kinds::stepSequencer, 0, 620);
    steps.parameters[1] = 5.0f;
    steps.parameters[4] = 1.0f;
    // Live records are found by module id, so this one belongs to the step sequencer alone.
    page.live.records[steps.id].filled = true;
    page.live.records[steps.id].running = true;
    page.live.records[steps.id].step = 2;
    page.state.resetFlashModule = steps.id;
    // Identifies the module by both id and instance token, each 5 here as it is the fifth one
    // added.
    page.controls.interaction.noteEntry = {steps.id, steps.instanceToken, 6, false, true};

    auto& euclid = page.add (kinds::euclideanSequencer, 540, 620);
    euclid.parameters[1] = 16.0f;
    euclid.parameters[2] = 5.0f;

    auto& sequential = page.add (kinds::sequentialSwitch, 1100, 620);
    sequential.parameters[0] = 4.0f;
    auto& sample = page.add (kinds::samplePlayer, 1720, 0);
    sample.samplePath = "/samples/kick.wav";
    return page.save (folder.getChildFile ("controls-states.png"));
}
} // namespace

bool controlSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    // The states page is skipped if a family page could not be saved.
    return families (folder, lookAndFeel) && controlStates (folder, lookAndFeel);
}
} // namespace tessivane::gallery
