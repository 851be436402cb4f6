// The census of the seams of the user interface, the processor and the standalone: every member an
// owner could connect (a `std::function`, a collaborator pointer, a virtual function with a body)
// has one row that says who connects it, what runs in its place or why it stays empty, and the real
// editor window of each edition, built as the programs build it, agrees with the rows. A seam that is
// declared in no row, or a row whose seam is gone, fails.
#include "EditorFixture.h"
#include "SeamScanner.h"

#include "support/PatchCanvasProbe.h"
#include "support/PluginWindowProbe.h"
#include "support/PresetBrowserProbe.h"
#include "ui/browser/ModuleHelpPanel.h"
#include "ui/canvas/HostingLayerViews.h"
#include "ui/canvasrender/CanvasRenderer.h"
#include "ui/macros/MacroValueListPicker.h"
#include "ui/presets/PresetBrowserLists.h"
#include "ui/velmor/SettingsSidePanel.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

namespace tessivane::test::seam_census
{
namespace
{
// Folders below the source root whose headers are scanned. A seam declared in another folder is
// not looked for, so it needs no row, and a row for it would be reported as gone. Taking a folder
// out of this list therefore means taking out its rows as well.
const juce::StringArray scannedFolders{"ui", "processor", "faces", "canvasgeometry", "browserlibrary", "presetlibrary"};

// The headers are read when the test runs, so the source tree must be where the fixtures folder
// says it is. Two steps up and then into src: a fixtures folder at root/tests/fixtures gives
// root/src. A path that leads nowhere shows up in the census test as a scan that found too few
// seams.
juce::File sourceRoot()
{
    return fixturesFolder().getParentDirectory().getParentDirectory().getChildFile ("src");
}

// The real window of one edition, as the programs build it: a processor with its look and feel and
// its editor (the user chose a label style before, so no first-run question is open).
struct Census
{
    // The label style goes in with the fixture's construction, before the body opens the editor.
    // In the other order the window would open without the stored choice.
    explicit Census (Edition edition)
        : fixture (edition, "PatchLabels=\"hardware\"")
    {
        // The accessors below need the open editor, so it is opened here and a finished Census can
        // be handed to any check.
        fixture.openEditor();
    }

    // These accessors return references into the fixture, so they hold only as long as this Census
    // does. The checks take what they need through them at each call and keep nothing.
    TessivanePluginWindow& window() { return fixture.window(); }
    PatchCanvas& canvas() { return window().getCanvas(); }
    TessivaneAudioProcessor& processor() { return *fixture.processor; }
    bool standalone() const { return fixture.edition == Edition::standalone; }

    // The settings side panel, opened as the settings button opens it.
    velmor::SettingsSidePanel& settingsPanel()
    {
        // The panel is opened on demand and then reused. The row for the side panel's onFocus
        // calls this twice in one expression, first to see that there are rows and then to look at
        // the first one: the first call opens the panel and the second finds it there, so both
        // look at the same rows. The rows checked after that one see the window with the panel
        // open.
        if (probe (window()).settingsSidePanel() == nullptr)
            probe (window()).showSettingsPanel();
        // The cast reaches the concrete panel class, whose getRows the census row reads. It relies
        // on the open panel being of that class.
        return *dynamic_cast<velmor::SettingsSidePanel*> (probe (window()).settingsSidePanel().get());
    }

    // Owns the processor and the window that the checks look at. As a member it is complete before
    // the constructor's body runs, and it goes away with the Census, so two tests that each make a
    // Census share no window.
    EditorFixture fixture;
};

// The three isSet overloads let a row ask the same question whether its seam is a callback, a
// plain pointer or a pointer that watches a component. This one takes a callback of whatever
// signature and compares it with null. It never calls the function, so asking about a seam such as
// deletePreset sets nothing off.
template <typename Function>
bool isSet (const std::function<Function>& function)
{
    return function != nullptr;
}
// For collaborators held by plain pointer. The address is compared and not followed, so this shows
// that something was assigned but not that the object still lives. The const in the parameter lets
// it take pointers to const and non-const objects alike.
template <typename T>
bool isSet (const T* pointer)
{
    return pointer != nullptr;
}
// A SafePointer turns into a plain pointer by conversion, but template deduction does not look at
// conversions, so the overload above would not accept one. It becomes null when its component is
// deleted, so a true answer here also means that the component still exists.
template <typename T>
bool isSet (const juce::Component::SafePointer<T>& pointer)
{
    return pointer != nullptr;
}

// The class that declares a member function (the base, when a derived class does not override it).
template <typename T>
struct DeclaringClass;
// This works because the type of a pointer to an inherited member names the class that declares
// it. If Derived leaves f to Base, then &Derived::f has the type R (Base::*) (A...), and C is
// deduced as Base; if Derived has its own f, C is Derived. The primary template is declared
// without a body, so a type that none of the four forms matches stops the build instead of giving
// a wrong answer. An overloaded member name does not build either, as its address alone does not
// say which function is meant.
template <typename C, typename R, typename... A>
struct DeclaringClass<R (C::*) (A...)>
{
    using type = C;
};
// A const member function has a type of its own, which the form above does not match. Without this
// one, a check on a const virtual would land on the undefined primary template.
template <typename C, typename R, typename... A>
struct DeclaringClass<R (C::*) (A...) const>
{
    using type = C;
};
// Since C++17 noexcept is part of a function's type, and matching a specialization does not drop
// it. A noexcept member therefore needs a form of its own, although an ordinary assignment of such
// a pointer to a plain one would be allowed.
template <typename C, typename R, typename... A>
struct DeclaringClass<R (C::*) (A...) noexcept>
{
    using type = C;
};
// Const and noexcept together are a fourth type again. The four forms differ in these qualifiers
// alone and give the same answer, the declaring class.
template <typename C, typename R, typename... A>
struct DeclaringClass<R (C::*) (A...) const noexcept>
{
    using type = C;
};
// True when `Implementation` (the class the program installs) gives the virtual its own body.
#define OVERRIDES(Implementation, member)                                                                              \
    (std::is_same_v<typename DeclaringClass<decltype (&Implementation::member)>::type, Implementation>)

using CanvasPluginFacts = PatchCanvas::PluginFacts;

// The preset browser's protected steps, as a class of the program's own would see them.
struct PresetBrowserSteps : velmor::PresetBrowser
{
    // The function is protected, so the census's lambdas cannot name it through the browser's own
    // class, as OVERRIDES would. A derived class may take its address through its own name, and
    // the pointer's type still tells who declares it: velmor::PresetBrowser if the browser has its
    // own body, or PresetLibrary if it merely inherits one, which makes this false. No object of
    // this struct is made; the rows read its constants.
    static constexpr bool runsQueuedSteps =
        std::is_same_v<DeclaringClass<decltype (&PresetBrowserSteps::runQueuedPresetSteps)>::type,
                       velmor::PresetBrowser>;
    // The same question for the other protected step. Both answers are settled when the test is
    // compiled, so their rows give the same result whatever window they are handed.
    static constexpr bool followsListChanges =
        std::is_same_v<DeclaringClass<decltype (&PresetBrowserSteps::presetListsChanged)>::type, velmor::PresetBrowser>;
};

// How a seam stands in the programs. `connected`: the program sets it, checked on the real window
// where the check can reach it; `made`: connected by the code that makes its object on demand (the
// note says where), `record`: a field of a record or cache its owner fills for each use; `fallback`:
// left empty because the component's own fallback (or the declaration's default) does the real work;
// `empty`: empty on purpose; `testSupport`: only tests set it; `pending`: another issue connects it.
enum class Status
{
    // Every row with this status has a check that expects the seam to be filled or overridden. A
    // new connected row without a check would still satisfy the comparison with the headers, but
    // nothing would show that the connection is there.
    connected,
    // Rows of this kind have no check, because the object in question is made later or out of the
    // window's reach. Their note is then the sole record of who connects the seam, so it has to
    // follow the code when that moves.
    made,
    // What such a field holds changes with each use, so there is no lasting state of the window to
    // compare it with, and these rows leave the check out.
    record,
    // What a check expects here depends on where the fallback lives. ModuleBrowser::chooseFiles is
    // expected to be null, because the browser acts itself when it finds nothing there, while
    // WindowTopBar::openWebPage is expected to be set, because its declaration already holds the
    // working function. A virtual may instead show a class that does replace the default, as the
    // row for DraggableDialog::layoutTitleBar does.
    fallback,
    // The checks of these rows are negated, so connecting the seam makes them fail. Whoever
    // connects one has to change its row to another status along with the code.
    empty,
    // The real window has nothing to show for these seams, so the rows carry a note and no check.
    testSupport,
    pending
};

// The words are read in two places: after "seams" in the printed totals, and after "is not" in a
// failed check. A new phrase has to make sense in both, as in "seams working fallback: 3" and "is
// not working fallback".
const char* nameOf (Status status)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when a status is added.
    switch (status)
    {
        case Status::connected:
            return "connected";
        // Worded apart from plain "connected", so that the totals keep seams seen on the real
        // window separate from those that rest on their note.
        case Status::made:
            return "connected where made";
        case Status::record:
            return "record field";
        case Status::fallback:
            return "working fallback";
        case Status::empty:
            return "empty on purpose";
        case Status::testSupport:
            return "test support";
        case Status::pending:
            return "pending";
    }
    // Reached only by a value that is none of the enumerators; it also gives the function a result
    // on every path.
    return "?";
}

// A row's check says whether the seam is as the row says, on the real window; nothing where the
// object does not exist in this edition.
using Check = std::optional<bool> (*) (Census&);

// Plain data that can be written as a braced list. The strings are literals and the check is a
// pointer to a function without captures, so a row owns nothing and can be pointed to for the
// whole run.
struct Row
{
    // The classes and the member as the header scan spells them, without the namespace:
    // velmor::PresetBrowser appears as PresetBrowser, and a nested class keeps its outer one, as
    // in PatchCanvas::Parts::clock. The match is by exact text. The class is the one that declares
    // the seam, not the one that fills it, which is why setCurrentPreset stands under
    // PresetLibrary while its check looks at the preset browser.
    const char* key;
    // This is what the row claims, not something that steers the test: it picks the total the row
    // is counted in and the words of a failure. The check has to be written to match it, since
    // nothing compares the two.
    Status status;
    // Shown in brackets when the check fails, so it should tell a reader where to look for the
    // connection. The census test refuses an empty one in the main table.
    const char* note;
    // Left null where the open window has nothing to look at. Such a row is still matched against
    // the headers, so a seam that is renamed or removed is noticed all the same.
    Check check = nullptr;
};

// Wraps an expression about the Census c in a function without captures, which can be stored as a
// plain pointer. The expression runs when the row is checked, once for each edition, not when the
// table is built. The parameter may go unused because an expression made of OVERRIDES is about
// classes and never mentions c. The argument ends at a comma that stands outside round brackets,
// and angle brackets do not protect one: a template with two arguments needs brackets of its own
// here.
#define CHECK(expression)                                                                                              \
    [] ([[maybe_unused]] Census& c) -> std::optional<bool> { return (expression); }
#define STANDALONE_ONLY(expression)                                                                                    \
    [] (Census& c) -> std::optional<bool>                                                                              \
    {                                                                                                                  \
        if (!c.standalone())                                                                                           \
            return std::nullopt;                                                                                       \
        return (expression);                                                                                           \
    }

// The order is for the reader, but the checks also run in it on one window, so a check that opens
// something leaves it open for those after it. A check that goes through a pointer tests it first,
// as with helpPanel() and bankList(), so that a missing object fails its row instead of ending the
// run. A row about a virtual function names the class the program installs, and OVERRIDES wants
// the body in that very class: one inherited from a class in between counts as not overridden.
const Row rows[] = {
    // ---- The editor window ------------------------------------------------------------------------------
    {"TessivanePluginWindow::RefreshWords::focused", Status::record,
     "the window's refresh, at each tick: the component that had the keys, compared and never followed", nullptr},
    {"WorkspaceZoomReadout::onZoomChange", Status::connected, "the window: the canvas zoom about its centre",
     CHECK (isSet (probe (c.window()).zoomReadout().onZoomChange))},
    {"WorkspaceZoomReadout::onZoomGestureEnd", Status::empty,
     "the canvas asks the readout whether its drag lasts (isToolbarZoomDragActive), so the end needs no call",
     CHECK (!isSet (probe (c.window()).zoomReadout().onZoomGestureEnd))},
    {"PerformanceBar::onWheelMoved", Status::connected, "the window: the wheels reach the processor",
     CHECK (isSet (probe (c.window()).performanceBar().onWheelMoved))},
    {"PerformanceBar::onKeyboardNote", Status::connected, "the window: a note for an armed control",
     CHECK (isSet (probe (c.window()).performanceBar().onKeyboardNote))},
    {"KelvaneMidiKeyboard::onNotePressed", Status::connected, "the performance bar",
     CHECK (isSet (probe (c.window()).performanceBar().keyboard.onNotePressed))},
    {"KelvaneWheelControl::onValueChange", Status::connected, "the performance bar, for both wheels",
     CHECK (isSet (probe (c.window()).performanceBar().pitchWheel.onValueChange) &&
            isSet (probe (c.window()).performanceBar().modWheel.onValueChange))},
    {"NotificationList::NotificationEntry::openLink", Status::fallback,
     "each row's declaration opens its link in the default browser", nullptr},
    {"SettingsSidePanel::Row::onFocus", Status::connected, "the side panel, for each row it builds",
     CHECK (!c.settingsPanel().getRows().empty() && isSet (c.settingsPanel().getRows().front()->onFocus))},
    {"DraggableDialog::layoutTitleBar", Status::fallback,
     "the dialog's own title bar; the macro value list lays out its own",
     CHECK (OVERRIDES (MacroValueListPicker, layoutTitleBar))},
    {"WorkspacePanel::isInDragArea", Status::fallback, "the whole panel; the help panel drags by its header",
     CHECK (OVERRIDES (ui::ModuleHelpPanel, isInDragArea))},

    // ---- The canvas: what it connects itself ---------------------------------------------------------------
    {"PatchCanvas::Parts::moduleGestureHost", Status::made, "the canvas, from the hosts its program gives it", nullptr},
    {"PatchCanvas::Parts::editorCommandHost", Status::made, "the canvas, from the hosts its program gives it", nullptr},
    {"PatchCanvas::Parts::hostedViewHost", Status::made, "the canvas, from the hosts its program gives it", nullptr},
    {"PatchCanvas::Parts::questionHost", Status::made, "the canvas, from the hosts its program gives it", nullptr},
    {"PatchCanvas::Parts::canvasDialogs", Status::made, "the canvas, from the hosts its program gives it", nullptr},
    {"PatchCanvas::Parts::clock", Status::made,
     "the canvas: the monotonic clock, which tests replace through the canvas probe", nullptr},
    {"PatchCanvas::Parts::currentModifiers", Status::testSupport,
     "the real modifier keys, unless a test gives its own through the canvas probe", nullptr},
    {"PatchCanvas::HostEditor::editorInstance", Status::record, "the Host panel's editor: the instance it was made for",
     nullptr},
    {"GuidanceFacts::patch", Status::record, "the canvas's guidance host, for each update: the canvas copy", nullptr},
    {"GuidanceFacts::plugins", Status::record, "the canvas's guidance host, for each update: its Host panels' facts",
     nullptr},
    {"WiringSuggestionCard::onAction", Status::connected,
     "the canvas's guidance, for the wiring card (the mod-wheel hint has no action)",
     CHECK (isSet (PatchCanvasProbe (c.canvas()).guidance().wiringCard().onAction))},
    {"WiringSuggestionCard::onDismiss", Status::connected, "the canvas's guidance, for both cards",
     CHECK (isSet (PatchCanvasProbe (c.canvas()).guidance().wiringCard().onDismiss) &&
            isSet (PatchCanvasProbe (c.canvas()).guidance().modWheelCard().onDismiss))},
    {"CanvasHelpPanel::onConnectionSelected", Status::connected, "the canvas, when the window installs the panel",
     CHECK (c.canvas().helpPanel() != nullptr && isSet (c.canvas().helpPanel()->onConnectionSelected))},
    {"CanvasHelpPanel::onPendingConnectionFinished", Status::connected, "the canvas",
     CHECK (c.canvas().helpPanel() != nullptr && isSet (c.canvas().helpPanel()->onPendingConnectionFinished))},
    {"CanvasHelpPanel::onClose", Status::connected, "the canvas",
     CHECK (c.canvas().helpPanel() != nullptr && isSet (c.canvas().helpPanel()->onClose))},
    {"CanvasHelpPanel::onBoundsChanged", Status::connected, "the canvas",
     CHECK (c.canvas().helpPanel() != nullptr && isSet (c.canvas().helpPanel()->onBoundsChanged))},
    {"CanvasHelpPanel::onLayoutChanged", Status::connected, "the canvas",
     CHECK (c.canvas().helpPanel() != nullptr && isSet (c.canvas().helpPanel()->onLayoutChanged))},
    {"CanvasHelpPanel::showKind", Status::connected, "the module browser's help panel, which the window installs",
     CHECK (dynamic_cast<ui::ModuleHelpPanel*> (c.canvas().helpPanel()) != nullptr &&
            OVERRIDES (ui::ModuleHelpPanel, showKind))},
    {"CanvasHelpPanel::shownKind", Status::connected, "the module browser's help panel",
     CHECK (OVERRIDES (ui::ModuleHelpPanel, shownKind))},
    {"CanvasHelpPanel::shownLabelStyle", Status::connected, "the module browser's help panel",
     CHECK (OVERRIDES (ui::ModuleHelpPanel, shownLabelStyle))},
    {"CanvasHelpPanel::setPendingConnection", Status::connected, "the module browser's help panel",
     CHECK (OVERRIDES (ui::ModuleHelpPanel, setPendingConnection))},
    {"CanvasHelpPanel::clearPendingConnection", Status::connected, "the module browser's help panel",
     CHECK (OVERRIDES (ui::ModuleHelpPanel, clearPendingConnection))},
    {"CanvasHelpPanel::selectedConnection", Status::connected, "the module browser's help panel",
     CHECK (OVERRIDES (ui::ModuleHelpPanel, selectedConnection))},
    {"ModuleHelpPanel::ConnectionButton::onChosen", Status::made, "the help panel, for each suggestion row it lists",
     nullptr},
    {"ModuleHelpPanel::selectedButton", Status::record, "the help panel's chosen suggestion row", nullptr},
    {"LiveDataIntake::betweenReads", Status::testSupport,
     "a pause between the copy and the counter's second read, which tests use to force a torn read", nullptr},
    {"CanvasGesture::followsPointer", Status::fallback,
     "the declaration's default: a gesture follows the pointer; a click, the pinch and the wheel edit say they do not",
     nullptr},

    // ---- The canvas's painters and geometry -----------------------------------------------------------------
    {"ControlInteraction::isLearning", Status::connected, "the canvas: the window's MIDI-learn question",
     CHECK (isSet (PatchCanvasProbe (c.canvas()).panelControls().interaction.isLearning))},
    {"ControlInteraction::isMpeOff", Status::connected, "the canvas: the MPE state the tick last showed",
     CHECK (isSet (PatchCanvasProbe (c.canvas()).panelControls().interaction.isMpeOff))},
    {"ControlInteraction::displayFacts", Status::connected,
     "the canvas: its gestures and markers for each module's display (displayCanvasFacts)",
     CHECK (isSet (PatchCanvasProbe (c.canvas()).panelControls().interaction.displayFacts))},
    {"PanelControlPainter::packs", Status::connected, "the canvas: the document's pack registry",
     CHECK (PatchCanvasProbe (c.canvas()).panelControls().packs == &c.processor().getDocument().packRegistry)},
    {"PanelFaceHooks::paintFaceExtras", Status::connected, "the canvas's PanelControlPainter",
     CHECK (OVERRIDES (PanelControlPainter, paintFaceExtras))},
    {"PanelFaceHooks::paintControls", Status::connected, "the canvas's PanelControlPainter",
     CHECK (OVERRIDES (PanelControlPainter, paintControls))},
    {"PanelFaceHooks::paintSequencerFaces", Status::connected, "the canvas's PanelControlPainter",
     CHECK (OVERRIDES (PanelControlPainter, paintSequencerFaces))},
    {"PanelFaceHooks::paintControlBadges", Status::connected, "the canvas's PanelControlPainter",
     CHECK (OVERRIDES (PanelControlPainter, paintControlBadges))},
    {"PanelFaceHooks::paintMotionFace", Status::connected, "the canvas's PanelControlPainter",
     CHECK (OVERRIDES (PanelControlPainter, paintMotionFace))},
    {"PanelFaceHooks::paintsDirectly", Status::connected, "the canvas's PanelControlPainter",
     CHECK (OVERRIDES (PanelControlPainter, paintsDirectly))},
    {"PanelFaceHooks::isPackRegistered", Status::connected, "the canvas's PanelControlPainter, from the registry",
     CHECK (OVERRIDES (PanelControlPainter, isPackRegistered))},
    {"PanelFaceHooks::isMpeOffFor", Status::connected, "the canvas's PanelControlPainter",
     CHECK (OVERRIDES (PanelControlPainter, isMpeOffFor))},
    {"PanelFaceHooks::paintInstrumentNameplate", Status::connected, "the canvas's PanelControlPainter",
     CHECK (OVERRIDES (PanelControlPainter, paintInstrumentNameplate))},
    {"PanelFaceHooks::displayFacts", Status::connected, "the canvas's PanelControlPainter",
     CHECK (OVERRIDES (PanelControlPainter, displayFacts))},
    {"PanelPainter::paintModule", Status::fallback,
     "the renderer's standard painter draws each panel; tests count panels through setPanelPainter", nullptr},
    {"CanvasLayerPainters::layoutCables", Status::connected, "the canvas's PaintLayers",
     CHECK (OVERRIDES (PatchCanvas::PaintLayers, layoutCables))},
    {"CanvasLayerPainters::paintSocketHighlights", Status::connected, "the canvas's PaintLayers",
     CHECK (OVERRIDES (PatchCanvas::PaintLayers, paintSocketHighlights))},
    {"CanvasLayerPainters::paintDragInModule", Status::connected, "the canvas's PaintLayers",
     CHECK (OVERRIDES (PatchCanvas::PaintLayers, paintDragInModule))},
    {"CanvasLayerPainters::paintCables", Status::connected, "the canvas's PaintLayers",
     CHECK (OVERRIDES (PatchCanvas::PaintLayers, paintCables))},
    {"CanvasLayerPainters::paintSelectionRectangle", Status::connected, "the canvas's PaintLayers",
     CHECK (OVERRIDES (PatchCanvas::PaintLayers, paintSelectionRectangle))},
    {"CanvasLayerPainters::paintTouchReadout", Status::connected, "the canvas's PaintLayers",
     CHECK (OVERRIDES (PatchCanvas::PaintLayers, paintTouchReadout))},
    {"CanvasLayerPainters::paintHighlightPulses", Status::connected, "the canvas's PaintLayers",
     CHECK (OVERRIDES (PatchCanvas::PaintLayers, paintHighlightPulses))},
    {"CanvasLayerPainters::paintAutoPatchRings", Status::connected, "the canvas's PaintLayers",
     CHECK (OVERRIDES (PatchCanvas::PaintLayers, paintAutoPatchRings))},
    {"LiveModuleSource::record", Status::connected, "the live displays' Facts: the copied live record",
     CHECK (OVERRIDES (LiveDisplays::Facts, record))},
    {"LiveModuleSource::envelopeMarker", Status::connected, "the live displays' Facts",
     CHECK (OVERRIDES (LiveDisplays::Facts, envelopeMarker))},
    {"LiveModuleSource::addAnalysisFacts", Status::connected, "the live displays' Facts: its spectra and visualizer",
     CHECK (OVERRIDES (LiveDisplays::Facts, addAnalysisFacts))},
    {"HostPluginFacts::panelFollowsEditor", Status::connected, "the canvas's PluginFacts: the flag the editor reported",
     CHECK (OVERRIDES (CanvasPluginFacts, panelFollowsEditor))},
    {"HostPluginFacts::pluginName", Status::connected, "the canvas's PluginFacts: the hosted plug-in's name",
     CHECK (OVERRIDES (CanvasPluginFacts, pluginName))},
    {"HostPluginFacts::editorScaleFactor", Status::empty,
     "the embedded editor reports its own size unscaled, so the factor is 1",
     CHECK (!OVERRIDES (CanvasPluginFacts, editorScaleFactor))},
    {"HostPluginFacts::statusText", Status::fallback, "the base reads the hosted plug-in's status itself", nullptr},
    {"HostPluginFacts::instanceLoaded", Status::fallback, "the base asks the hosted plug-in itself", nullptr},
    {"HostPluginFacts::latencySamples", Status::fallback, "the base asks the hosted plug-in itself", nullptr},
    {"CanvasPaintState::patch", Status::record, "filled for each paint by PatchCanvas::makePaintState", nullptr},
    {"CanvasPaintState::selection", Status::record, "filled for each paint by PatchCanvas::makePaintState", nullptr},
    {"CanvasPaintState::lookAndFeel", Status::record, "filled for each paint by PatchCanvas::makePaintState", nullptr},
    {"CanvasPaintState::plugins", Status::record, "filled for each paint: the canvas's PluginFacts", nullptr},
    {"CanvasPaintState::live", Status::record, "filled for each paint: the live displays' Facts", nullptr},
    {"CanvasPaintState::hooks", Status::record, "filled for each paint: the canvas's PanelControlPainter", nullptr},
    {"CanvasPaintState::displays", Status::record, "filled for each paint by PatchCanvas::makePaintState", nullptr},
    {"CanvasPaintState::displayStates", Status::record, "filled for each paint by PatchCanvas::makePaintState",
     nullptr},
    {"CanvasPaintState::preview", Status::record, "filled for each paint by PatchCanvas::makePaintState", nullptr},
    {"CanvasPaintState::reveals", Status::record, "filled for each paint by PatchCanvas::makePaintState", nullptr},
    {"CanvasPaintState::snapshotNames", Status::record, "filled for each paint by PatchCanvas::makePaintState",
     nullptr},
    {"CanvasPaintState::snapshotMorphWeights", Status::record, "filled for each paint by PatchCanvas::makePaintState",
     nullptr},
    {"CanvasPaintState::ghosts", Status::record, "filled for each paint by PatchCanvas::makePaintState", nullptr},
    {"GhostPaintState::suggestionPreview", Status::record, "filled for each paint by PatchCanvas::makePaintState",
     nullptr},
    {"GhostPaintState::savedGroup", Status::record, "filled for each paint by PatchCanvas::makePaintState", nullptr},
    {"ControlMarkFacts::reveals", Status::record, "filled for each paint from CanvasPaintState::reveals", nullptr},
    {"CablePathOptions::plugins", Status::record, "filled by each cable layout with the canvas's PluginFacts", nullptr},
    {"FlowDotStamp::pixels", Status::record, "the signal-flow dots' stamp, filled by the cable layer", nullptr},
    {"FlowDotStamp::tiles", Status::record, "the signal-flow dots' stamp, filled by the cable layer", nullptr},
    {"SocketRowContext::dirtyArea", Status::record, "filled for each socket row by the panel painter", nullptr},
    {"FaceExtrasPaint::plugins", Status::record, "filled for each panel's extras by the canvas's panel painter",
     nullptr},
    {"FaceExtrasPaint::state", Status::record,
     "filled for each panel's extras by the canvas's panel painter from the canvas's display states", nullptr},
    {"SpectrumDisplay::transform", Status::record, "the analyser's shared transform, looked up once", nullptr},
    {"DisplayCanvasFacts::spectrum", Status::record, "filled for each display paint by the live displays' Facts",
     nullptr},
    {"DisplayCanvasFacts::spectra", Status::record, "filled for each display paint by the live displays' Facts",
     nullptr},
    {"DisplayCanvasFacts::visualizer", Status::record, "filled for each display paint by the live displays' Facts",
     nullptr},
    {"DisplayCanvasFacts::visualizerScratch", Status::record,
     "filled for each display paint by the live displays' Facts", nullptr},
    {"ControlLook::optionColours", Status::record,
     "set by a kind's face row to its own constant table of choice colours", nullptr},
    {"FaceGesture::release", Status::fallback,
     "a face gesture whose drag made its edits has nothing more to do at the release", nullptr},
    {"FaceGesture::cancel", Status::fallback,
     "a face gesture that sends nothing outside the document ends with its undo step", nullptr},
    {"FaceGesture::tick", Status::fallback,
     "only a gesture that waits for a hold (the envelope's bend) looks at the timer", nullptr},
    {"FaceGesture::doubleClick", Status::fallback, "a face gesture leaves a double click to the canvas's resets",
     nullptr},
    {"FaceGesture::documentChanged", Status::fallback,
     "a gesture re-reads its module at each step; only one the engine holds (the puck) must let go at once", nullptr},
    {"FaceGesture::isOver", Status::fallback, "a face gesture runs until its release unless it ends itself", nullptr},
    {"FaceGesture::finger", Status::fallback, "any pointer drives a face gesture unless it follows one finger",
     nullptr},
    {"FaceGesture::ownsPointer", Status::fallback,
     "a face gesture leaves other fingers alone unless it owns the pointer", nullptr},
    {"FaceGesture::movesOnLift", Status::fallback,
     "a touch lifted before its first drag moves only handles that say so", nullptr},
    {"FaceGesture::describe", Status::fallback, "a face gesture the display does not show adds nothing to its facts",
     nullptr},
    {"FaceGesture::heldPoint", Status::fallback, "only the puck is drawn where the pointer holds it", nullptr},
    {"FacePointerRules::squareCornerSteps", Status::record,
     "a kind's face row, filled in its family's pointer rules: the document's rule its corner square resizes by",
     nullptr},
    {"DisplayPaint::state", Status::record, "filled for each display paint with the module's display state", nullptr},
    {"DisplayHit::state", Status::record, "filled for each display hit test with the module's display state", nullptr},
    {"FaceElementAsk::plugins", Status::record, "filled for each face element test with the canvas's plug-in facts",
     nullptr},
    {"CurveInput::next", Status::record, "the Visualizer's curve list, built for each frame", nullptr},
    {"CurveInput::bands", Status::record, "the Visualizer's curve list, built for each frame", nullptr},
    {"GranularDisplayState::cachedSample", Status::record, "the display's own cache of the sample it drew", nullptr},
    {"QuadCombLadderDisplayState::cachedModel", Status::record, "the display's own cache of the curve it drew",
     nullptr},

    // ---- The module browser ----------------------------------------------------------------------------------
    {"ModuleBrowser::onSavedGroupsViewChanged", Status::connected, "the window: the processor's view flag",
     CHECK (isSet (probe (c.window()).moduleBrowser().onSavedGroupsViewChanged))},
    {"ModuleBrowser::onInsertSavedGroup", Status::connected, "the window: the canvas inserts the group",
     CHECK (isSet (probe (c.window()).moduleBrowser().onInsertSavedGroup))},
    {"ModuleBrowser::onModuleChosen", Status::connected, "the window: the module goes to the middle of the view",
     CHECK (isSet (probe (c.window()).moduleBrowser().onModuleChosen))},
    {"ModuleBrowser::createDragImage", Status::connected, "the window: the canvas's drag image",
     CHECK (isSet (probe (c.window()).moduleBrowser().createDragImage))},
    {"ModuleBrowser::showWarningBox", Status::connected, "the browser itself: velmor::Dialogs::message",
     CHECK (isSet (probe (c.window()).moduleBrowser().showWarningBox))},
    {"ModuleBrowser::showOkCancelBox", Status::connected, "the browser itself: velmor::Dialogs::confirm",
     CHECK (isSet (probe (c.window()).moduleBrowser().showOkCancelBox))},
    {"ModuleBrowser::chooseFiles", Status::fallback, "empty: the browser opens the framework's native chooser",
     CHECK (!isSet (probe (c.window()).moduleBrowser().chooseFiles))},
    {"ModuleBrowser::openFolder", Status::fallback, "empty: the browser opens the folder in the file manager",
     CHECK (!isSet (probe (c.window()).moduleBrowser().openFolder))},
    {"SavedGroupList::Host::insert", Status::made, "the module browser, which makes its list: onInsertSavedGroup",
     nullptr},
    {"SavedGroupList::Host::rename", Status::made, "the module browser, which makes its list: the rename prompt",
     nullptr},
    {"SavedGroupList::Host::remove", Status::made, "the module browser, which makes its list: the delete question",
     nullptr},
    {"SavedGroupList::Host::changed", Status::made, "the module browser, which makes its list: places and paints it",
     nullptr},
    {"SavedGroupRow::Actions::insert", Status::made, "the saved-group list, for each row it makes", nullptr},
    {"SavedGroupRow::Actions::toggle", Status::made, "the saved-group list, for each row it makes", nullptr},
    {"SavedGroupRow::Actions::selectOnly", Status::made, "the saved-group list, for each row it makes", nullptr},
    {"SavedGroupRow::Actions::rename", Status::made, "the saved-group list, for each row it makes", nullptr},
    {"SavedGroupRow::Actions::remove", Status::made, "the saved-group list, for each row it makes", nullptr},

    // ---- Macros and snapshots ------------------------------------------------------------------------------
    {"MacroPanel::onTargetActivated", Status::connected, "the window: the canvas highlights the targets",
     CHECK (isSet (probe (c.window()).macroPanel().onTargetActivated))},
    {"MacroPanel::onRemoveRequested", Status::connected, "the window's question before a macro goes",
     CHECK (isSet (probe (c.window()).macroPanel().onRemoveRequested))},
    {"MacroPanel::dialogHost", Status::connected, "the window",
     CHECK (isSet (probe (c.window()).macroPanel().dialogHost))},
    {"MacroPanel::openPicker", Status::record, "the value list the panel has open, if any", nullptr},
    {"MacroControl::onDoubleClick", Status::connected, "the macro panel, for each of its rows",
     CHECK (isSet (probe (c.window()).macroPanel().rows[0]->onDoubleClick))},
    {"MacroControl::onRename", Status::connected, "the macro panel, for each of its rows",
     CHECK (isSet (probe (c.window()).macroPanel().rows[0]->onRename))},
    {"MacroValueListPicker::onChange", Status::made, "the macro target row that opens the list (MacroTargetRow.cpp)",
     nullptr},
    {"SnapshotPanel::askToConfirm", Status::connected, "the window's question",
     CHECK (isSet (probe (c.window()).snapshotPanel().askToConfirm))},
    {"SnapshotPanel::dialogHost", Status::connected, "the window",
     CHECK (isSet (probe (c.window()).snapshotPanel().dialogHost))},

    // ---- The top bar --------------------------------------------------------------------------------------
    {"WindowTopBar::Actions::savePreset", Status::connected, "the window: its save form seam",
     CHECK (isSet (probe (c.window()).topBarActions().savePreset))},
    {"WindowTopBar::Actions::deletePreset", Status::connected, "the window: moves the chosen preset to the Trash",
     CHECK (isSet (probe (c.window()).topBarActions().deletePreset))},
    {"WindowTopBar::Actions::showPresetBrowser", Status::connected, "the window: the preset browser over it",
     CHECK (isSet (probe (c.window()).topBarActions().showPresetBrowser))},
    {"WindowTopBar::Actions::toggleSettings", Status::connected, "the window: opens or closes the settings panel",
     CHECK (isSet (probe (c.window()).topBarActions().toggleSettings))},
    {"WindowTopBar::Actions::patchChangedOutside", Status::connected, "the window: the preset box's marker",
     CHECK (isSet (probe (c.window()).topBarActions().patchChangedOutside))},
    {"WindowTopBar::Actions::bindPresetBox", Status::connected, "the window: binds its preset browser to the box",
     CHECK (isSet (probe (c.window()).topBarActions().bindPresetBox))},

    // ---- The settings menu's MPE and tuning pages -----------------------------------------------------------
    {"WindowSettings::Actions::showMessage", Status::connected, "the window: its warning box seam",
     CHECK (isSet (probe (c.window()).settingsPagesActions().showMessage))},
    {"WindowSettings::Actions::makeWayForPanel", Status::connected,
     "the window: closes the settings side panel and the preset overlays",
     CHECK (isSet (probe (c.window()).settingsPagesActions().makeWayForPanel))},
    {"WindowSettings::Actions::showError", Status::connected, "the window: its error box",
     CHECK (isSet (probe (c.window()).settingsPagesActions().showError))},

    // ---- Presets -----------------------------------------------------------------------------------------
    {"ComboboxSubmenu::onClick", Status::connected, "the window: the preset browser",
     CHECK (isSet (probe (c.window()).presetSelector().onClick))},
    {"ComboboxSubmenu::currentPresetProvider", Status::connected, "the preset browser it is bound to",
     CHECK (isSet (probe (c.window()).presetSelector().currentPresetProvider))},
    {"ComboboxSubmenu::onStep", Status::connected, "the preset browser it is bound to",
     CHECK (isSet (probe (c.window()).presetSelector().onStep))},
    {"ComboboxSubmenu::onRefresh", Status::connected, "the preset browser it is bound to",
     CHECK (isSet (probe (c.window()).presetSelector().onRefresh))},
    {"PresetLibrary::currentPresetProvider", Status::connected, "the window binds the preset box",
     CHECK (isSet (probe (c.window()).presetBrowser().currentPresetProvider))},
    {"PresetLibrary::loadCallback", Status::connected, "the window: loads the chosen preset",
     CHECK (isSet (probe (c.window()).presetBrowser().loadCallback))},
    {"PresetLibrary::setCurrentPreset", Status::connected, "the preset browser",
     CHECK (OVERRIDES (velmor::PresetBrowser, setCurrentPreset))},
    {"PresetLibrary::renamePreset", Status::connected, "the preset browser",
     CHECK (OVERRIDES (velmor::PresetBrowser, renamePreset))},
    {"PresetLibrary::runQueuedPresetSteps", Status::connected, "the preset browser",
     CHECK (PresetBrowserSteps::runsQueuedSteps)},
    {"PresetLibrary::presetListsChanged", Status::connected, "the preset browser",
     CHECK (PresetBrowserSteps::followsListChanges)},
    {"BankArtworkLoader::onPicturesReady", Status::made,
     "the preset library that owns the loader, in its constructor: arrived pictures go into the bank list", nullptr},
    {"PresetArchiveHandling::keepGoing", Status::record,
     "the preset browser's import, for each archive it unpacks: its progress and its cancel", nullptr},
    {"PresetBrowser::getPreferredWidth", Status::connected, "the program's preset browser",
     CHECK (OVERRIDES (ui::TessivanePresetBrowser, getPreferredWidth))},
    {"PresetBrowser::paintPresetPreview", Status::connected, "the program's preset browser: the patch's picture",
     CHECK (OVERRIDES (ui::TessivanePresetBrowser, paintPresetPreview))},
    {"PresetBrowser::confirmPatchReplacement", Status::connected,
     "the window: asks to save a modified patch before a load replaces it",
     CHECK (isSet (probe (c.window()).presetBrowser().confirmPatchReplacement))},
    {"PresetBrowser::showWarningBox", Status::connected, "the preset browser itself: velmor::Dialogs::message",
     CHECK (isSet (probe (c.window()).presetBrowser().showWarningBox))},
    {"PresetBrowser::askOkCancel", Status::connected, "the preset browser itself: velmor::Dialogs::confirm",
     CHECK (isSet (probe (c.window()).presetBrowser().askOkCancel))},
    {"PresetBrowser::showMenu", Status::connected, "the preset browser itself: the framework's menu",
     CHECK (isSet (probe (c.window()).presetBrowser().showMenu))},
    {"PresetBrowser::chooseBankPhotoFile", Status::connected, "the preset browser itself: the framework's chooser",
     CHECK (isSet (probe (c.window()).presetBrowser().chooseBankPhotoFile))},
    {"PresetBrowser::chooseExportDestination", Status::connected, "the preset browser itself: the framework's chooser",
     CHECK (isSet (probe (c.window()).presetBrowser().chooseExportDestination))},
    {"PresetBrowser::chooseArchiveToImport", Status::connected, "the preset browser itself: the framework's chooser",
     CHECK (isSet (probe (c.window()).presetBrowser().chooseArchiveToImport))},
    {"PresetBrowserBankList::rowHeight", Status::connected, "the preset browser, for its bank list",
     CHECK (probe (probe (c.window()).presetBrowser()).bankList() != nullptr &&
            isSet (probe (probe (c.window()).presetBrowser()).bankList()->rowHeight))},
    {"PresetBrowserBankList::onRowSelected", Status::connected, "the preset browser, for its bank list",
     CHECK (probe (probe (c.window()).presetBrowser()).bankList() != nullptr &&
            isSet (probe (probe (c.window()).presetBrowser()).bankList()->onRowSelected))},
    {"PresetBrowserBankList::model", Status::connected, "the preset browser, for its bank list",
     CHECK (probe (probe (c.window()).presetBrowser()).bankList() != nullptr &&
            isSet (probe (probe (c.window()).presetBrowser()).bankList()->model))},
    {"PresetSaveWindow::showWarningBox", Status::connected, "the save form itself: velmor::Dialogs::message",
     CHECK (isSet (probe (c.window()).presetSaveWindow().showWarningBox))},
    {"PresetSaveWindow::askOkCancel", Status::connected, "the save form itself: velmor::Dialogs::confirm",
     CHECK (isSet (probe (c.window()).presetSaveWindow().askOkCancel))},
    {"ScanHooks::shouldExit", Status::made, "the preset library's scan thread, for each scan", nullptr},
    {"ScanHooks::handedOver", Status::made, "the preset library's scan thread, for each scan", nullptr},
    {"ScanHooks::milliseconds", Status::fallback, "its declaration: the millisecond counter", nullptr},
    {"ScanHooks::enteringFolder", Status::testSupport, "the scan tests swap a folder for a link there", nullptr},
    {"PresetScanner::milliseconds", Status::fallback, "its declaration: the millisecond counter", nullptr},

    // ---- Hosted plug-ins (made when a Host panel opens them) -----------------------------------------------
    {"HostBrowser::askForPluginFile", Status::made, "the Plugin Library: the framework's chooser (HostBrowser.cpp)",
     nullptr},
    {"HostBrowser::showMessage", Status::made, "the Plugin Library: velmor::Dialogs::message (HostBrowser.cpp)",
     nullptr},
    {"PluginListPanel::onPluginChosen", Status::made, "the Plugin Library that holds the list (HostBrowser.cpp)",
     nullptr},
    {"PluginListPanel::onListChanged", Status::made, "the Plugin Library that holds the list (HostBrowser.cpp)",
     nullptr},
    {"PluginListPanel::onFoldersChanged", Status::made, "the Plugin Library that holds the list (HostBrowser.cpp)",
     nullptr},
    {"PluginListPanel::onLoadFileRequested", Status::made, "the Plugin Library that holds the list (HostBrowser.cpp)",
     nullptr},
    {"PluginListPanel::getHostLookAndFeel", Status::made, "the Plugin Library that holds the list (HostBrowser.cpp)",
     nullptr},
    {"PluginListPanel::discoverCandidates", Status::fallback, "empty: the scan worker finds the candidates", nullptr},
    {"HostParameters::RangeSelector::RangeButton::action", Status::made, "the parameter panel, for each range button",
     nullptr},
    {"Surface::scaleContent", Status::made, "the hosted editor component that embeds the plug-in's window", nullptr},
    {"Surface::capture", Status::fallback, "empty: the surface reads its picture from the screen itself", nullptr},

    // ---- Wavetables (made when a wavetable module's browser opens) -----------------------------------------
    {"WavetableBrowserOwner::chooseFileToOpen", Status::made, "the canvas, each time it opens the browser", nullptr},
    {"WavetableBrowserOwner::chooseFileToSave", Status::made, "the canvas, each time it opens the browser", nullptr},
    {"WavetableBrowserOwner::confirmReplace", Status::made, "the canvas, each time it opens the browser", nullptr},
    {"WavetableBrowserOwner::onClosed", Status::made, "the canvas, each time it opens the browser", nullptr},
    {"WavetableBrowserOwner::onResult", Status::made, "the canvas, each time it opens the browser", nullptr},
    {"WavetableBrowserOwner::showWarningBox", Status::fallback, "the owner's own box over the browser", nullptr},
    {"WavetableBrowserOwner::prepareBrowser", Status::testSupport, "tests answer the browser's boxes through it",
     nullptr},
    {"WavetableBrowser::onClosed", Status::made, "its owner, for each browser it makes", nullptr},
    {"WavetableBrowser::onEmbeddedChosen", Status::made, "its owner, for each browser it makes", nullptr},
    {"WavetableBrowser::onExportRequested", Status::made, "its owner, for each browser it makes", nullptr},
    {"WavetableBrowser::onFactoryChosen", Status::made, "its owner, for each browser it makes", nullptr},
    {"WavetableBrowser::onFileImportRequested", Status::made, "its owner, for each browser it makes", nullptr},
    {"WavetableBrowser::onImportRequested", Status::made, "its owner, for each browser it makes", nullptr},
    {"WavetableBrowser::onLibraryFileChosen", Status::made, "its owner, for each browser it makes", nullptr},
    {"WavetableBrowser::onPositionChanged", Status::made, "its owner, for each browser it makes", nullptr},
    {"WavetableBrowser::onPositionGesture", Status::made, "its owner, for each browser it makes", nullptr},
    {"WavetableBrowser::revealFile", Status::fallback, "the browser itself: the file manager", nullptr},
    {"WavetableBrowser::showWarningBox", Status::fallback, "the browser itself: velmor::Dialogs::message", nullptr},
    {"WavetableBrowser::showOkCancelBox", Status::fallback, "the browser itself: velmor::Dialogs::confirm", nullptr},

    // ---- The standalone application -------------------------------------------------------------------------
    {"VelmorStandalonePluginHolder::Options::createProcessor", Status::made,
     "the application (programs/StandaloneApp.cpp): the processor of the standalone edition", nullptr},
    {"VelmorStandalonePluginHolder::Options::createDeviceTypes", Status::fallback,
     "empty: the framework's device types (JACK and ALSA); tests give fake devices", nullptr},
    {"VelmorStandalonePluginHolder::DeviceManager::createTypes", Status::made, "the holder, from its options", nullptr},
    {"VelmorStandalonePluginHolder::showWarning", Status::made, "the holder itself: velmor::Dialogs::message", nullptr},
    {"VelmorStandaloneFilterWindow::quitApplication", Status::fallback, "its declaration ends the application",
     nullptr},
    {"AudioDeviceSettingsPanel::showDeviceError", Status::made, "the settings panel itself: a warning box", nullptr},
    {"AudioDeviceSetupDetails::manager", Status::record, "the device selector's manager, filled when it is made",
     nullptr},
};

// Answers a component keeps private: it fills them itself, and only tests replace them (through the
// probes in tests/support). No owner can reach them, so they are no seams of the census; the real
// window still shows each as its row says.
const Row keptPrivate[] = {
    {"TessivanePluginWindow::toggleSettingsPanel", Status::connected,
     "the window: opens or closes the settings side panel", CHECK (isSet (probe (c.window()).toggleSettingsPanel()))},
    {"TessivanePluginWindow::openPresetSaveForm", Status::connected, "the window: the save form on the current preset",
     CHECK (isSet (probe (c.window()).openPresetSaveForm()))},
    {"WindowTopBar::openWebPage", Status::fallback, "its declaration opens the page in the default browser",
     CHECK (isSet (probe (c.window()).openWebPage()))},
    {"TessivanePluginWindow::askToConfirm", Status::connected, "the window: velmor::Dialogs::confirm over the window",
     CHECK (isSet (probe (c.window()).askToConfirm()))},
    {"TessivanePluginWindow::askToSaveChanges", Status::connected,
     "the window: velmor::Dialogs::askToSaveChanges over the window",
     CHECK (isSet (probe (c.window()).askToSaveChanges()))},
    {"WindowSettings::pickTuningFile", Status::fallback, "empty: chooseTuningFile opens the framework's chooser itself",
     CHECK (!isSet (probe (c.window()).pickTuningFile()))},
    {"WindowSettings::revealFolder", Status::connected, "the part: opens the folder in the file manager",
     CHECK (isSet (probe (c.window()).revealFolder()))},
    {"WindowSettings::readClipboardText", Status::connected, "the part: the system clipboard",
     CHECK (isSet (probe (c.window()).readClipboardText()))},
    {"WindowSettings::writeClipboardText", Status::connected, "the part: the system clipboard",
     CHECK (isSet (probe (c.window()).writeClipboardText()))},
    {"TessivanePluginWindow::hidePresetSaveForm", Status::connected, "the window: hides the save form",
     CHECK (isSet (probe (c.window()).hidePresetSaveForm()))},
    {"TessivanePluginWindow::showMessage", Status::connected, "the window: velmor::Dialogs::message over the window",
     CHECK (isSet (probe (c.window()).showMessage()))},
    {"PluginListPanel::chooseFolder", Status::fallback, "empty: the panel opens the framework's folder chooser",
     nullptr},
    {"PluginListPanel::confirm", Status::fallback, "empty: velmor::Dialogs::confirm over the panel", nullptr},
};

// Compares the headers with the table in both directions, without opening a window. Renaming a
// seam shows the point of doing both: if onWheelMoved got another name, the new one would be
// reported as having no row and the old row as naming something no header declares.
TEST (SeamCensus, EveryDeclaredSeamHasOneRowAndEveryRowADeclaredSeam)
{
    // The result has an entry for each seam found, with its key and the file it stands in. The
    // keys are built by the scanner, so the spelling in the rows has to follow its spelling.
    const auto declared = scanDeclaredSeams (sourceRoot(), scannedFolders);
    // A floor, not the expected number. It is an assertion because a scan of a wrong path would
    // find nothing to complain about in the first direction and then call each row obsolete in the
    // second; stopping here names the real cause, the folder that was read.
    ASSERT_GT (declared.size(), 150u) << "the scan read no headers below " << sourceRoot().getFullPathName();
    // Points into the static table instead of copying rows. The keys become juce::String so that
    // they are compared as text and not by the address of the literal.
    std::map<juce::String, const Row*> table;
    for (const auto& row : rows)
    {
        // emplace leaves an existing entry alone and returns false in its second member, so a
        // repeated key is reported here and the first row stays in the map. That keeps the lookup
        // below to one question: is there a row or not?
        EXPECT_TRUE (table.emplace (row.key, &row).second) << "two rows for " << row.key;
        // Compares the characters, where a plain comparison of the two pointers would say nothing
        // about the text.
        EXPECT_STRNE (row.note, "") << row.key << " says nothing about itself";
    }
    // The keys the scan did find, kept for the opposite comparison. As a set it takes a key that
    // turns up twice just once, so only its presence matters.
    std::set<juce::String> seen;
    for (const auto& seam : declared)
    {
        // Recorded before the check on the row, so the set is complete whether or not that check
        // fails.
        seen.insert (seam.key);
        // The map holds a key at most once, so the count is 0 or 1 and a failure means that the
        // row is missing. It is an expectation and not an assertion: one run lists all the seams
        // without a row, each with the header that declares it.
        EXPECT_EQ (table.count (seam.key), 1u)
            << seam.key << " (" << seam.file << ") is in no row of the census: connect it where its program builds "
            << "the component, or give its row the reason it stays empty";
    }
    // The opposite direction: a row has to go when its seam goes, or the table would go on
    // describing connections that no longer exist.
    for (const auto& [key, row] : table)
        EXPECT_EQ (seen.count (key), 1u) << "the census names " << key << ", which no header declares any more";
    // For these rows the rule is turned round: the scan must not find them. If one of these
    // members becomes reachable for an owner, it fails here and also above, where its key has no
    // row in the main table. The remedy is to move the row from one table to the other.
    for (const auto& row : keptPrivate)
        EXPECT_EQ (seen.count (row.key), 0u) << row.key << " is kept private, yet an owner can reach it";

    // Ordered by the enumerators' order, so the totals are printed in the order in which the
    // statuses are declared. A status without rows gets no entry and no line.
    std::map<Status, int> counts;
    // The first access to a status creates its count as 0 before the increment. The rows of
    // private members are left out, so the totals cover the main table alone.
    for (const auto& row : rows)
        ++counts[row.status];
    // Information for the reader of the log; no expectation depends on these numbers. The two rows
    // that are empty on purpose, for example, give "seams empty on purpose: 2".
    for (const auto& [status, count] : counts)
        std::cout << "seams " << nameOf (status) << ": " << count << "\n";
}

// Carries the edition and no state. Each test builds its own Census from the parameter, so a panel
// opened by one test is not there in the next.
class SeamCensusInWindow : public ::testing::TestWithParam<Edition>
{
};

// Runs the checks of both tables against one open window. The headers play no part here: this test
// shows that what the rows claim is true, and the test above that the list is complete.
TEST_P (SeamCensusInWindow, TheRealWindowAgreesWithEveryRow)
{
    // Building this opens the editor, and it is shared by all the checks below. It has to outlive
    // the loop, because the checks take it by reference.
    Census census (GetParam());
    // One list of pointers over the two tables, so that the loop below treats public and private
    // seams alike. The tables are constants that last for the whole program, so the pointers stay
    // good.
    std::vector<const Row*> checked;
    for (const auto& row : rows)
        checked.push_back (&row);
    // Added after the main table, so these checks see the window as the earlier ones have left it,
    // with the settings panel open.
    for (const auto& row : keptPrivate)
        checked.push_back (&row);
    for (const auto* each : checked)
    {
        const auto& row = *each;
        // A row without a check makes no claim about the window, so it is passed over in silence;
        // it counts neither as agreement nor as failure.
        if (row.check == nullptr)
            continue;
        // Evaluates the row's expression now, on the live window. This may do more than look: the
        // check of the side panel's rows opens the panel when it is not there yet.
        const auto agrees = row.check (census);
        // Having no answer is different from the answer false: the first is skipped, the second
        // fails the row.
        if (agrees.has_value())
        {
            // An expectation, so that one run shows every row that disagrees. The message is put
            // together from the row itself; for a missing host it would read
            // "MacroPanel::dialogHost is not connected (the window)".
            EXPECT_TRUE (*agrees) << row.key << " is not " << nameOf (row.status) << " (" << row.note << ")";
        }
    }
}

// The canvas's interfaces (ui/canvas/CanvasHosts.h) are pure, so a window that leaves a function out does
// not build; what remains to show is that the real window hands the canvas its own implementations,
// not a test's null ones.
TEST_P (SeamCensusInWindow, TheWindowGivesTheCanvasItsOwnHosts)
{
    // A window of its own, untouched by the checks of the rows.
    Census census (GetParam());
    // Compares identity and not just type: the canvas must hold this very window. The cast matters
    // because a window with several base classes has each of them at its own address; turning it
    // into the interface first makes both sides point to the same part of the object.
    EXPECT_EQ (&census.canvas().editorCommands(), static_cast<CanvasEditorCommands*> (&census.window()));
    // The window also answers the canvas's questions itself. This is another of its base classes,
    // so it needs its own cast and cannot be concluded from the line above.
    EXPECT_EQ (&census.canvas().questions(), static_cast<CanvasQuestions*> (&census.window()));
    EXPECT_NE (dynamic_cast<editor::EngineModuleGestures*> (&census.canvas().moduleGestures()), nullptr);
    EXPECT_NE (dynamic_cast<HostingLayerViews*> (&census.canvas().hostedViews()), nullptr);
    // Settles the kind of the dialogs object; the next expectation looks at what that object was
    // given, since the right class could still be tied to another component.
    EXPECT_NE (dynamic_cast<editor::WindowCanvasDialogs*> (&census.canvas().dialogs()), nullptr);
    // The owner has to be the window itself and not the canvas inside it. The cast to
    // juce::Component brings the window to the type that promptOwner returns, so that the two
    // addresses can be compared.
    EXPECT_EQ (census.canvas().dialogs().promptOwner(), static_cast<juce::Component*> (&census.window()))
        << "the canvas's prompts open over the whole window";
}

// Runs both window tests once for each of the two editions. The lambda replaces the default
// numbering, so a failure is listed with Effect or Standalone at the end of its name instead of 0
// or 1. Any value other than Edition::effect is called Standalone, and GoogleTest wants the names
// in a suite to differ, so a further edition added to the values needs a name of its own here too.
INSTANTIATE_TEST_SUITE_P (Editions, SeamCensusInWindow, ::testing::Values (Edition::effect, Edition::standalone),
                          [] (const auto& info) { return info.param == Edition::effect ? "Effect" : "Standalone"; });
} // namespace
} // namespace tessivane::test::seam_census
