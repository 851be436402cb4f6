/*
 * Checks the sizes and clickable areas of module panels, mostly in the panel's own coordinates.
 * The display size comes first: for a host it is derived from the plugin editor's size, and the
 * header buttons and socket labels are then placed from that width. Other cases cover modules that
 * grow with a count, where the count drives the text, preview size and cell grid. Hit functions
 * are often fed the centre of the bounds their counterpart returns, so drawing and clicking are
 * held to the same layout. HostEditor supplies the editor facts, and a test must pass the same
 * object to the bounds and hit calls it compares.
 */
#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/HostPanels.h"
#include "canvasgeometry/PanelGeometry.h"
#include "canvasgeometry/SocketGeometry.h"
#include "catalogue/Kinds.h"

#include "PlacedModule.h"
#include "catalogue/ModuleSize.h"
#include "model/ModuleGeometry.h"

#include <gtest/gtest.h>

namespace tessivane::panel_faces_test
{
namespace
{
using Point = juce::Point<float>;
using test::placed;

// With its defaults it describes a host without an editor size, whose panel does not follow the
// editor. A size of 0 x 0 stands for no size, so tests set size before expecting a fitted panel.
struct HostEditor final : HostPluginFacts
{
    std::pair<int, int> editorSize (const Module&) const noexcept override { return size; }
    bool hasSidechain (const Module&) const noexcept override { return sidechain; }
    bool panelFollowsEditor (const Module&) const noexcept override { return followsEditor; }
    float editorScaleFactor (const Module&) const noexcept override { return scale; }

    std::pair<int, int> size{0, 0};
    bool sidechain = false;
    bool followsEditor = false;
    float scale = 1.0f;
};

// Expected texts contain multi-byte characters written as escapes. Going through CharPointer_UTF8
// decodes them as UTF-8, where the plain const char* constructor of juce::String expects ASCII.
juce::String text (const char* utf8)
{
    return juce::String (juce::CharPointer_UTF8 (utf8));
}

TEST (ModuleDisplaySize, HostPanelTakesTheEditorsOwnSizeWhenItFollowsIt)
{
    auto host = placed (1, kinds::host, 0, 0);
    HostEditor editor;
    editor.followsEditor = true;
    editor.scale = 2.0f;
    editor.size = {1200, 800};
    // 1200 / 2 + 32 = 632 is below the smallest panel width; 800 / 2 + 197 = 597.
    EXPECT_EQ (moduleDisplaySize (host, &editor), (BoxSize{704.0f, 597.0f}));

    host.minimized = true;
    // A minimised host ignores the editor's height even while it follows the editor, so the 597
    // from above gives way to the box height.
    EXPECT_EQ (moduleDisplaySize (host, &editor).height, moduleBoxSize (host).height);

    // A scale factor that is not above 0 counts as 1.
    host.minimized = false;
    editor.scale = 0.0f;
    // With the factor taken as 1 the size is 1200 + 32 = 1232 by 800 + 197 = 997. This also avoids
    // a division by 0.
    EXPECT_EQ (moduleDisplaySize (host, &editor), (BoxSize{1232.0f, 997.0f}));
}

TEST (ModuleDisplaySize, HostPanelFitsTheEditorIntoItsStoredSizeOtherwise)
{
    auto host = placed (1, kinds::host, 0, 0);
    host.hostWidth = 1000.0f;
    host.hostHeight = 700.0f;
    HostEditor editor;
    editor.size = {800, 600};
    // f = min(968 / 800, 503 / 600): W = 702.67 is below 704, H = 700.
    const auto size = moduleDisplaySize (host, &editor);
    EXPECT_EQ (size.width, 704.0f);
    // Height limits the fit: the editor's 600 shrinks to 503, and the 197 taken up around it
    // brings the panel back to 700.
    EXPECT_NEAR (size.height, std::min (moduleBoxSize (host).height, 700.0f), 1.0e-3f);
}

TEST (ModuleDisplaySize, IsTheBoxWithoutAnEditorSizeOrForOtherKinds)
{
    const auto host = placed (1, kinds::host, 0, 0);
    HostEditor editor;
    EXPECT_EQ (moduleDisplaySize (host, &editor), moduleBoxSize (host));
    editor.followsEditor = true;
    // Following the editor has no effect until a size is known; a 0 x 0 editor must not collapse
    // the panel to its smallest width.
    EXPECT_EQ (moduleDisplaySize (host, &editor), moduleBoxSize (host));
    EXPECT_EQ (moduleDisplaySize (host, nullptr), moduleBoxSize (host));

    editor.size = {1200, 800};
    const auto oscillator = placed (2, kinds::oscillator, 0, 0);
    // The facts do describe a large editor here, but the oscillator is not a host and keeps its
    // box.
    EXPECT_EQ (moduleDisplaySize (oscillator, &editor), moduleBoxSize (oscillator));
}

TEST (Expansion, CountTextsNameInputsChannelsButtonsAndPadGrids)
{
    // Pad grids read columns by rows, so 8 pads give 4 and then 2. A count of 1 takes the singular
    // word.
    const struct
    {
        Kind kind;
        int count;
        const char* expected;
    } cases[] = {
        {kinds::pads, 16, "4 \xc3\x97 4"},        {kinds::pads4, 4, "2 \xc3\x97 2"},
        {kinds::pads8, 8, "4 \xc3\x97 2"},        {kinds::gateButtons, 1, "1 button"},
        {kinds::gateButtons, 2, "2 buttons"},     {kinds::advancedMixer, 3, "3 channels"},
        {kinds::sequentialSwitch, 5, "5 inputs"}, {kinds::passiveMixer, 9, "9 inputs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (expansionCountText (c.kind, c.count), text (c.expected)) << c.kind;
}

TEST (Expansion, PreviewWidthsFollowTheCountClampedForTheSwitchAndPassiveMixer)
{
    const struct
    {
        Kind kind;
        int count;
        float width;
    } cases[] = {
        {kinds::gateButtons, 1, 176.0f}, // 100 is below 145
        {kinds::gateButtons, 2, 232.0f},
        {kinds::sequentialSwitch, 2, 512.0f},     // treated as 4
        {kinds::passiveMixer, 20, 944.0f},        // treated as 16
        {kinds::stereoAdvancedMixer, 8, 1628.0f}, // 184 x 8 + 156
        {kinds::mixer, 3, 444.0f},
    };
    // The out-of-range counts show both ends of the clamp: 2 inputs on the switch are widened to
    // 4, and 20 on the passive mixer are cut to 16.
    for (const auto& c : cases)
        EXPECT_EQ (expansionPreviewSize (c.kind, c.count).x, c.width) << c.kind << " " << c.count;

    EXPECT_EQ (expansionPreviewSize (kinds::mixer, 3).y, (float)moduleSize (kinds::mixer).second);
    const auto [padsWidth, padsHeight] = moduleSize (kinds::pads8);
    // Pads come in separate kinds for each grid, so a preview of pads with a count of 8 takes its
    // whole size from the catalogue entry of pads8.
    EXPECT_EQ (expansionPreviewSize (kinds::pads, 8), Point ((float)padsWidth, (float)padsHeight));
}

TEST (Expansion, CountsAndStepsOfSizedAndPlainKinds)
{
    auto mixer = placed (1, kinds::mixer, 0, 0);
    mixer.extraInputs = 3;
    // The count includes the two inputs a mixer has before any are added: 2 + 3 = 5. The switch
    // below starts from 4 instead.
    EXPECT_EQ (expansionCount (mixer), 5);
    auto sequentialSwitch = placed (2, kinds::sequentialSwitch, 0, 0);
    EXPECT_EQ (expansionCount (sequentialSwitch), 4);
    auto buttons = placed (3, kinds::gateButtons, 0, 0);
    buttons.buttons = 3;
    EXPECT_EQ (expansionCount (buttons), 3);
    EXPECT_EQ (expansionCount (placed (4, kinds::pads8, 0, 0)), 8);
    // A count of 0 marks a kind that cannot be expanded, in line with its empty list of steps.
    EXPECT_EQ (expansionCount (placed (5, kinds::oscillator, 0, 0)), 0);

    EXPECT_TRUE (expansionSteps (kinds::oscillator).empty());
    const auto pads = expansionSteps (kinds::pads4);
    // The steps belong to the pads family and not to the kind asked about, so pads4 also offers 8
    // and 16.
    EXPECT_EQ (std::vector<int> (pads.begin(), pads.end()), (std::vector<int>{4, 8, 16}));
    const auto inputs = expansionSteps (kinds::sequentialSwitch);
    EXPECT_EQ (inputs.front(), 4);
    EXPECT_EQ (inputs.back(), 16);
    EXPECT_TRUE (std::is_sorted (inputs.begin(), inputs.end()));
}

TEST (FaceHits, PadsAndGateButtonCellsSitOnTheirGrid)
{
    // A 16-pad module (catalogue width 512) has its columns at 24, 142, 260, 378 and rows at 56, 174, 292, 410.
    ASSERT_EQ (moduleSize (kinds::pads).first, 512);
    const float columns[] = {24, 142, 260, 378};
    for (int cell = 0; cell < 16; ++cell)
    {
        const auto bounds = expansionCellBounds (kinds::pads, cell, 16);
        // Cells run row by row, 118 apart. Cell 6 is column 2 of row 1, at x = 260 and y = 142 +
        // 32 = 174. Rows reuse the column numbers because the grid is square and starts 32 lower
        // than it is inset.
        EXPECT_EQ (bounds.getX(), columns[cell % 4]);
        EXPECT_EQ (bounds.getY(), columns[cell / 4] + 32.0f);
        EXPECT_EQ (expansionCellAt (kinds::pads, 16, bounds.getCentre()), cell);
    }
    EXPECT_EQ (expansionCellAt (kinds::pads, 16, {23.0f, 60.0f}), -1);

    // One gate button centres its 88 px cell in a 144 px area.
    EXPECT_EQ (expansionCellBounds (kinds::gateButtons, 0, 1).getX(), 44.0f);
    // The cell's left edge is part of it: 44.0 hits and 43.9 misses.
    EXPECT_EQ (expansionCellAt (kinds::gateButtons, 1, {44.0f, 56.0f}), 0);
    EXPECT_EQ (expansionCellAt (kinds::gateButtons, 1, {43.9f, 56.0f}), -1);
    // With one button the valid cells end at 0, and a cell number equal to the count yields an
    // empty rectangle.
    EXPECT_TRUE (expansionCellBounds (kinds::gateButtons, 1, 1).isEmpty());
}

TEST (FaceHits, TrimFlagsStayOnTheStripAndTheEndFlagDropsWhenTheyWouldCollide)
{
    // Start at 0: the flag spans 26 to 38; at 1 it is held at 410 to 422.
    EXPECT_EQ (trimHandleAt ({26.0f, 90.0f}, 0.0f, 1.0f), 3);
    EXPECT_EQ (trimHandleAt ({37.9f, 90.0f}, 0.0f, 1.0f), 3);
    // At 1 the line is at 422 and a flag drawn to its right would leave the strip, so it is pushed
    // back by its width of 12.
    EXPECT_EQ (trimHandleAt ({411.0f, 90.0f}, 1.0f, 1.0f), 3);

    // Start and end less than 24 apart: the end flag drops to y 181..195.
    const auto start = 0.5f;
    const auto end = 0.52f; // S = 224, E = 232
    // The end flag extends left from its line, over 220 to 232, so x = 221 is inside it. The start
    // flag at 224 to 236 overlaps that range, which is why the two need different heights.
    EXPECT_EQ (trimHandleAt ({221.0f, 185.0f}, start, end), 4);
    EXPECT_EQ (trimHandleAt ({221.0f, 90.0f}, 0.1f, 0.52f), 4); // far apart: the end flag stays at the top

    // On the lines: above 140 the start wins where both lines meet, below it the end.
    EXPECT_EQ (trimHandleAt ({228.0f, 120.0f}, start, end), 3);
    EXPECT_EQ (trimHandleAt ({228.0f, 150.0f}, start, end), 4);
    EXPECT_EQ (trimHandleAt ({300.0f, 150.0f}, start, end), -1);
}

TEST (FaceHits, HelpButtonSitsLeftOfTheRightmostButOneHeaderButton)
{
    const auto width = [] (Kind kind) { return catalogueWidth (kind); };
    EXPECT_EQ (helpButtonBounds (placed (1, kinds::pads, 0, 0)).getX(), width (kinds::pads) - 146.0f);
    EXPECT_EQ (helpButtonBounds (placed (1, kinds::pattern, 0, 0)).getX(), width (kinds::pattern) - 132.0f);
    EXPECT_EQ (helpButtonBounds (placed (1, kinds::tapEcho, 0, 0)).getX(), width (kinds::tapEcho) - 132.0f);
    auto minimised = placed (1, kinds::tapEcho, 0, 0);
    minimised.minimized = true;
    // Minimising the tap echo brings its distance from the right edge down from 132 to 106, the
    // same as for the oscillator, and measures it from the minimised box.
    EXPECT_EQ (helpButtonBounds (minimised).getX(), moduleBoxSize (minimised).width - 106.0f);
    EXPECT_EQ (helpButtonBounds (placed (1, kinds::oscillator, 0, 0)).getX(), width (kinds::oscillator) - 106.0f);
    EXPECT_TRUE (helpButtonBounds (placed (1, kinds::text, 0, 0)).isEmpty());
    EXPECT_TRUE (helpButtonBounds (placed (1, kinds::external, 0, 0)).isEmpty());

    // The hit ignores points below the header band.
    const auto oscillator = placed (1, kinds::oscillator, 0, 0);
    const auto help = helpButtonBounds (oscillator);
    EXPECT_TRUE (helpButtonHit (oscillator, help.getCentre()).has_value());
    EXPECT_FALSE (helpButtonHit (oscillator, {help.getCentreX(), 37.0f}).has_value());
}

TEST (FaceHits, HeaderButtonsFollowTheDisplayWidthAndTheTextModuleItsBox)
{
    auto host = placed (1, kinds::host, 0, 0);
    HostEditor editor;
    editor.size = {400, 300};
    // Both buttons are measured from the right edge of the fitted panel, 704 wide, and not from
    // the host's stored width. Leaving out the editor facts would place them for a different
    // panel.
    EXPECT_EQ (viewToggleButtonPosition (host, &editor).x, 704.0f - 80.0f);
    EXPECT_EQ (bypassButtonPosition (host, &editor).x, 704.0f - 54.0f);
    EXPECT_EQ (hostButtonAt (host, hostButtonBounds (host, 2, &editor).getCentre(), &editor), 2);

    auto text = placed (2, kinds::text, 0, 0);
    const auto before = textSizeButtonBounds (text, true);
    text.textWidth += 100.0f;
    // The buttons are tied to the right edge, so a text module 100 wider moves them by exactly
    // 100.
    EXPECT_EQ (textSizeButtonBounds (text, true).getX(), before.getX() + 100.0f);
    // The hit returns a signed step: -2 for the button selected by false and 2 for the one
    // selected by true.
    EXPECT_EQ (textSizeButtonAt (text, textSizeButtonBounds (text, false).getCentre()), -2);
    EXPECT_EQ (textSizeButtonAt (text, textSizeButtonBounds (text, true).getCentre()), 2);
    text.minimized = true;
    EXPECT_TRUE (textSizeButtonBounds (text, false).isEmpty());
}

TEST (FaceHits, SnapshotRowsListTheUsedSlotsInOrder)
{
    const std::uint64_t used = (1u << 1) | (1u << 5) | (1u << 9);
    // Rows start at y = 51 and are 34 high, so y = 86 falls in row 1, which spans 85 to 119. The
    // used slots in order are 1, 5 and 9, so row 1 stands for slot 5.
    const auto row = snapshotRowAt (used, 3, {20.0f, 51.0f + 34.0f + 1.0f});
    ASSERT_TRUE (row.has_value());
    EXPECT_EQ (row->first, 5);
    EXPECT_EQ (row->second, (juce::Rectangle<float>{16.0f, 85.0f, 284.0f, 34.0f}));
    EXPECT_FALSE (snapshotRowAt (used, 1, {20.0f, 90.0f}).has_value());    // one row listed
    // The count promises three rows but the mask holds one slot, so row 1 has nothing to show; the
    // smaller of the two numbers limits the list.
    EXPECT_FALSE (snapshotRowAt (1u << 3, 3, {20.0f, 90.0f}).has_value()); // fewer filled slots
    EXPECT_FALSE (snapshotRowAt (used, 0, {20.0f, 60.0f}).has_value());

    auto snapshotSwitch = placed (1, kinds::snapshotSwitch, 0, 0);
    EXPECT_TRUE (snapshotsButtonHit (snapshotSwitch, {72.0f, 53.0f}));
    EXPECT_FALSE (snapshotsButtonHit (snapshotSwitch, {244.0f, 60.0f}));
    snapshotSwitch.snapshotSlotCount = 1;
    // x = 100 lies between the hit at 72 and the miss at 244, yet with a slot count of 1 the
    // button does not respond.
    EXPECT_FALSE (snapshotsButtonHit (snapshotSwitch, {100.0f, 60.0f}));
}

TEST (SocketLabels, HostColumnsMakeRoomForTheSidechain)
{
    const auto host = placed (1, kinds::host, 0, 0);
    HostEditor editor;
    editor.size = {400, 300}; // a 704-wide panel: columns of 40
    // Captures the editor by reference, so the same call gives the new layout once sidechain is
    // switched on.
    const auto label = [&] (int port, bool output) { return socketLabelBounds (host, port, output, &editor); };
    EXPECT_EQ (label (0, false).getX(), 16.0f);
    EXPECT_EQ (label (6, false).getX(), 232.0f);
    EXPECT_EQ (label (1, true).getRight(), 688.0f);
    EXPECT_FALSE (isSocketShown (host, 4, false, &editor));

    editor.sidechain = true;
    // The sidechain inputs take one column of 40, which moves port 6 from 232 to 272.
    EXPECT_EQ (label (6, false).getX(), 272.0f);
    EXPECT_TRUE (isSocketShown (host, 4, false, &editor));
}

TEST (SocketLabels, SnapshotTriggersFillTheGridWithoutGaps)
{
    auto snapshotSwitch = placed (1, kinds::snapshotSwitch, 0, 0);
    snapshotSwitch.snapshotSlotMask = (1u << 1) | (1u << 2) | (1u << 9);
    snapshotSwitch.snapshotSlotCount = 3;
    EXPECT_FALSE (isSocketShown (snapshotSwitch, 0, false));
    EXPECT_TRUE (isSocketShown (snapshotSwitch, 1, false));
    EXPECT_TRUE (isSocketShown (snapshotSwitch, 4, false));
    // Trigger ports do not match slot numbers throughout: ports 1 and 2 are slots 1 and 2, but
    // slot 9 is port 10. Port 4 is shown whatever the mask and has its own place at x = 355.
    EXPECT_TRUE (isSocketShown (snapshotSwitch, 10, false)); // slot 9
    EXPECT_EQ (socketLabelBounds (snapshotSwitch, 1, false).getX(), 17.0f);
    EXPECT_NEAR (socketLabelBounds (snapshotSwitch, 2, false).getX(), 17.0f + 55.333333f, 1.0e-3f);
    // Slot 9 is the third used slot and so takes the third cell, at 17 + 2 x 55.33 = 127.67; the
    // unused slots between leave no gap.
    EXPECT_NEAR (socketLabelBounds (snapshotSwitch, 10, false).getX(), 17.0f + 2.0f * 55.333333f, 1.0e-3f);
    EXPECT_EQ (socketLabelBounds (snapshotSwitch, 4, false).getX(), 355.0f);
}

TEST (SocketLabels, MinimisedPanelsHangTheirLabelsFromTheMinimisedHeight)
{
    auto oscillator = placed (1, kinds::oscillator, 0, 0);
    oscillator.minimized = true;
    EXPECT_EQ (socketLabelBounds (oscillator, 0, false).getY(), 122.0f - 28.0f);
}
} // namespace
} // namespace tessivane::panel_faces_test
