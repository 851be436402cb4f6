// The cable layout cache: which pass a change needs, what each pass keeps, the connected-socket
// records, and the cost of an unchanged tick.
#include "CanvasFixture.h"

#include "canvasgeometry/CableLayout.h"
#include "support/AllocationCounter.h"
#include "support/LargestCanvasPatch.h"

namespace tessivane::test::cable_layout
{
namespace
{
// Runs a CableLayoutCache on small patches and checks the fields its passes fill: cable
// geometries, socket links, connected-socket records, input masks and occluders. passFor only asks
// which pass a patch needs, while layOut asks and then runs it, so a test can change the patch
// after layOut and see how the cache judges the difference. chain() is the shared input:
// oscillators 1 and 2 sit at indexes 0 and 1, VCAs 3 and 4 at indexes 2 and 3, and both
// oscillators feed input 0 of VCA 3. The last three tests lay out through a canvas instead.
Patch chain()
{
    Patch patch;
    patch.modules = {moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::oscillator, 0, 500),
                     moduleAt (3, kinds::vca, 700, 0), moduleAt (4, kinds::vca, 700, 500)};
    patch.cables = {cableBetween (1, 0, 3, 0), cableBetween (2, 0, 3, 0), cableBetween (1, 0, 4, 0),
                    cableBetween (1, 0, 3, 1), cableBetween (2, 0, 3, 2)};
    return patch;
}

// The cache comes in by const reference, so asking changes nothing and a test can check the
// expected pass first and run it afterwards.
CableLayoutPass passFor (const CableLayoutCache& cache, const Patch& patch, bool force = false)
{
    return cache.choosePass (patch, force, nullptr);
}

// The pass is the one passFor picks, so a test reaches the geometry or the structural pass by how
// it changes the patch, not by naming it.
void layOut (CableLayoutCache& cache, const Patch& patch, bool force = false)
{
    cache.run (passFor (cache, patch, force), patch, {});
}
} // namespace

TEST (CableLayout, AnUnchangedPatchNeedsNoPassAndAMoveOnlyTheGeometryPass)
{
    CableLayoutCache cache;
    auto patch = chain();
    EXPECT_EQ (passFor (cache, patch), CableLayoutPass::structural); // the first pass
    layOut (cache, patch);
    EXPECT_EQ (passFor (cache, patch), CableLayoutPass::none);
    // Forcing an unchanged patch asks for the geometry pass, not the structural one, since the
    // wiring is still the same.
    EXPECT_EQ (passFor (cache, patch, true), CableLayoutPass::geometry);

    // These three are copies, taken before the move because the next pass rewrites the geometry
    // they are compared with.
    const auto colours = cache.cableGeometries[0].colour;
    const auto sockets = cache.connectedSockets.size();
    const auto before = cache.cableGeometries[0].path.getBounds();
    patch.modules[0].x += 160.0f;
    ASSERT_EQ (passFor (cache, patch), CableLayoutPass::geometry);
    layOut (cache, patch);
    // Cable 0 starts at the moved oscillator, which lies left of VCA 3, so the left edge of its
    // path shifts by the full 160 even though the other end stays.
    EXPECT_EQ (cache.cableGeometries[0].path.getBounds().getX(), before.getX() + 160.0f);
    EXPECT_EQ (cache.cableGeometries[0].colour, colours);
    EXPECT_EQ (cache.connectedSockets.size(), sockets);
    const auto& moved = cache.connectedSockets.back(); // the oscillator's output
    // The expected point is worked out from the record's own module, port and direction on the
    // moved patch, so a position kept from before the move would show up here.
    EXPECT_EQ (moved.position, socketCanvasPosition (patch, {moved.moduleId, moved.port, moved.output}, nullptr));

    // Minimising counts as a move; a snapshot mask too.
    patch.modules[2].minimized = true;
    // The layout after the move has already taken in the new x, so the minimised flag is the one
    // difference left for choosePass to find.
    EXPECT_EQ (passFor (cache, patch), CableLayoutPass::geometry);
}

struct StructuralChange
{
    // Becomes the suffix of the generated test's name, so it must be unique in the list and hold
    // only letters, digits or underscores.
    const char* name;
    std::function<void (Patch&)> change;
};

class CableLayoutStructure : public ::testing::TestWithParam<StructuralChange>
{
};

// The layout has to come before the change: a cache that has laid out nothing answers structural
// as well, and the test would then pass for any change.
TEST_P (CableLayoutStructure, ChangesOfWiringOrIdentityRunTheStructuralPass)
{
    CableLayoutCache cache;
    auto patch = chain();
    layOut (cache, patch);
    GetParam().change (patch);
    EXPECT_EQ (passFor (cache, patch), CableLayoutPass::structural);
}

// Each case changes one thing that the stored records depend on. The token case keeps the id but
// makes it another instance of the module. The order case keeps the same modules and cables but
// swaps indexes 0 and 1, and as links are looked up by module index, the old ones would then
// belong to the wrong module.
INSTANTIATE_TEST_SUITE_P (
    Changes, CableLayoutStructure,
    ::testing::Values (StructuralChange{"voices", [] (Patch& p) { p.voices = 4; }},
                       StructuralChange{"modules", [] (Patch& p) { p.modules.pop_back(); }},
                       StructuralChange{"cable", [] (Patch& p) { p.cables[1].feedback = true; }},
                       StructuralChange{"token", [] (Patch& p) { p.modules[1].instanceToken = 99; }},
                       StructuralChange{"voiceMode", [] (Patch& p) { p.modules[1].voiceMode = VoiceMode::mono; }},
                       StructuralChange{"order", [] (Patch& p) { std::swap (p.modules[0], p.modules[1]); }}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (CableLayout, AnInputWithThreeCablesHasOneLinkWithThreeSourcesAndAnOutputOneSource)
{
    CableLayoutCache cache;
    const auto patch = chain();
    layOut (cache, patch);

    // VCA 3's left input takes cables from oscillators 1 and 2; its CV input from oscillator 1.
    const auto& vcaLinks = cache.moduleSocketLinks[2];
    // Four cables end at VCA 3, but two of them share input 0, so there are three links, for ports
    // 0, 1 and 2.
    ASSERT_EQ (vcaLinks.size(), 3u);
    EXPECT_EQ (vcaLinks[0].port, 0);
    EXPECT_EQ (vcaLinks[0].sources.size(), 2u);

    // Oscillator 1's output has three cables and one link with its first source.
    const auto& oscillatorLinks = cache.moduleSocketLinks[0];
    ASSERT_EQ (oscillatorLinks.size(), 1u);
    EXPECT_TRUE (oscillatorLinks[0].output);
    // An input lists a source for each of its cables, but an output lists just one, however many
    // cables leave it. Here the cables into VCA 3 inputs 0 and 1 and into VCA 4 all start at this
    // one socket.
    EXPECT_EQ (oscillatorLinks[0].sources.size(), 1u);

    // One record per connected socket, pointing back at its link.
    const auto count = std::count_if (cache.connectedSockets.begin(), cache.connectedSockets.end(),
                                      [] (const ConnectedSocket& s) { return s.moduleId == 3; });
    // Matches the three links above: input 0 gets one record although two cables end there.
    EXPECT_EQ (count, 3);
    // A record finds its link by a pair of indexes, module first and then position in that
    // module's list, so the two containers have to be rebuilt in step.
    for (const auto& socket : cache.connectedSockets)
    {
        const auto& link = cache.moduleSocketLinks[socket.moduleIndex][socket.linkIndex];
        EXPECT_EQ (link.port, socket.port);
        EXPECT_EQ (link.output, socket.output);
    }
}

TEST (CableLayout, ThreeCablesIntoOneInputMakeOneLinkWithThreeSources)
{
    CableLayoutCache cache;
    Patch patch;
    patch.modules = {moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::oscillator, 0, 400),
                     moduleAt (3, kinds::oscillator, 0, 800), moduleAt (4, kinds::vca, 600, 400)};
    patch.cables = {cableBetween (1, 0, 4, 0), cableBetween (2, 0, 4, 0), cableBetween (3, 0, 4, 0)};
    layOut (cache, patch);
    ASSERT_EQ (cache.moduleSocketLinks[3].size(), 1u);
    const auto& sources = cache.moduleSocketLinks[3][0].sources;
    ASSERT_EQ (sources.size(), 3u);
    // Sources stand in cable order and hold the module's index, not its id: the third cable comes
    // from module 3, which is at index 2.
    EXPECT_EQ (sources[2].moduleIndex, 2u);
    EXPECT_EQ (std::count_if (cache.connectedSockets.begin(), cache.connectedSockets.end(),
                              [] (const ConnectedSocket& s) { return s.moduleId == 4; }),
               1);
}

TEST (CableLayout, AnAudioOutputIntoAControlInputMarksTheMismatch)
{
    CableLayoutCache cache;
    const auto patch = chain(); // oscillator 1's audio output into VCA 3's control input
    layOut (cache, patch);
    const auto cv = std::find_if (cache.connectedSockets.begin(), cache.connectedSockets.end(),
                                  [] (const ConnectedSocket& s) { return s.moduleId == 3 && s.port == 1; });
    // This has to stop the test when nothing is found, because the lines below dereference the
    // iterator.
    ASSERT_NE (cv, cache.connectedSockets.end());
    EXPECT_EQ (cv->signalType, (int)SignalType::control);
    ASSERT_TRUE (cv->sourceTypeMismatch.has_value());
    // The field holds the type of the source, while signalType above holds the type of the socket
    // itself, so both sides of the mismatch can be read from one record.
    EXPECT_EQ (*cv->sourceTypeMismatch, (int)SignalType::audio);

    const auto left = std::find_if (cache.connectedSockets.begin(), cache.connectedSockets.end(),
                                    [] (const ConnectedSocket& s) { return s.moduleId == 3 && s.port == 0; });
    // Input 0 is fed by the same kind of audio output, but its type agrees, so the optional stays
    // empty.
    EXPECT_FALSE (left->sourceTypeMismatch.has_value());
    EXPECT_EQ (cache.cableGeometries[0].colour, 0xffefb082u);
}

TEST (CableLayout, ACableFromAMissingModuleStartsAtTheOriginWithoutColour)
{
    CableLayoutCache cache;
    Patch patch;
    patch.modules = {moduleAt (3, kinds::vca, 700, 100)};
    // No module has id 42, yet the cable must keep its entry, because geometries are matched to
    // the patch's cables by index.
    patch.cables = {cableBetween (42, 0, 3, 0)};
    layOut (cache, patch);
    ASSERT_EQ (cache.cableGeometries.size(), 1u);
    const auto& geometry = cache.cableGeometries[0];
    // The VCA lies right of and below the origin, so the top left corner of the path's bounds is
    // the start point that stands in for the missing socket.
    EXPECT_EQ (geometry.path.getBounds().getTopLeft(), juce::Point<float>());
    EXPECT_EQ (geometry.colour, 0u);
    // With no source to take a voice count from, the cable counts as a single voice.
    EXPECT_EQ (geometry.voices, 1);
    EXPECT_TRUE (cache.connectedSockets.empty()); // a link needs a source it can resolve
}

TEST (CableLayout, TheVoiceCountFollowsThePatch)
{
    CableLayoutCache cache;
    Patch patch;
    patch.modules = {moduleAt (1, kinds::midiIn, 0, 0), moduleAt (2, kinds::oscillator, 400, 0),
                     moduleAt (3, kinds::vca, 900, 0)};
    patch.cables = {cableBetween (1, 0, 2, 0), cableBetween (2, 0, 3, 0)};
    layOut (cache, patch);
    // Entry 1 is the cable from the oscillator to the VCA; the oscillator is itself fed by the
    // MIDI module.
    EXPECT_EQ (cache.cableGeometries[1].voices, 1);
    patch.voices = 8;
    // No pass is forced here. The new voice count alone must make choosePass ask for the
    // structural pass, or the old count of 1 would stay.
    layOut (cache, patch);
    EXPECT_EQ (cache.cableGeometries[1].voices, 8);
}

TEST (CableLayout, InputPortsFrom32OnAreNotInTheMasks)
{
    CableLayoutCache cache;
    Patch patch;
    patch.modules = {moduleAt (1, kinds::lfo, 0, 0), moduleAt (2, kinds::snapshotSwitch, 600, 0)};
    // The ports lie on both sides of the limit: 31 is the last bit of a 32-bit mask, and 32 and 40
    // have no bit of their own.
    patch.cables = {cableBetween (1, 0, 2, 31), cableBetween (1, 0, 2, 32), cableBetween (1, 0, 2, 40),
                    cableBetween (1, 0, 2, 3)};
    layOut (cache, patch);
    ASSERT_EQ (cache.connectedInputMasks.count (2), 1u);
    // Expected is 0x80000008, from ports 31 and 3. Shifting a 32-bit value by 32 or more is
    // undefined in C++, and a shift that wrapped round would wrongly mark ports 0 and 8.
    EXPECT_EQ (cache.connectedInputMasks.at (2), (1u << 31) | (1u << 3));
}

TEST (CableLayout, APanelAboveAModuleIsRecordedAsTwoInnerRectangles)
{
    CableLayoutCache cache;
    Patch patch;
    patch.modules = {moduleAt (1, kinds::vca, 0, 0), moduleAt (2, kinds::vca, 100, 100),
                     moduleAt (3, kinds::vca, 5000, 0)};
    layOut (cache, patch);
    ASSERT_EQ (cache.moduleOccluders[0].size(), 2u);
    // Modules 1 and 2 overlap, but only the one later in the list lies on top, so module 2 has no
    // occluder. Module 3, at x 5000, touches neither.
    EXPECT_TRUE (cache.moduleOccluders[1].empty());
    const auto box = moduleBox (patch.modules[1]);
    // One rectangle is 8 narrower at each side and the other 8 shorter at top and bottom. Together
    // they cover the box except for an 8 by 8 square at each corner.
    EXPECT_EQ (cache.moduleOccluders[0][0], box.withTrimmedLeft (8.0f).withTrimmedRight (8.0f));
    EXPECT_EQ (cache.moduleOccluders[0][1], box.withTrimmedTop (8.0f).withTrimmedBottom (8.0f));
}

// A move lays out again only the cables it can change; what it keeps must equal a fresh layout.
TEST (CableLayout, AMoveGivesWhatAFreshLayoutGives)
{
    auto patch = largestCanvasPatch();
    CableLayoutCache cache;
    layOut (cache, patch);

    // Lays out the current patch in an empty cache, where nothing can be kept, and compares the
    // result with the long-lived cache cable by cable. The step text tells which move a failure
    // belongs to.
    const auto expectFreshLayout = [&] (const char* step)
    {
        CableLayoutCache fresh;
        layOut (fresh, patch);
        ASSERT_EQ (cache.cableGeometries.size(), fresh.cableGeometries.size());
        for (size_t i = 0; i < fresh.cableGeometries.size(); ++i)
        {
            const auto& kept = cache.cableGeometries[i];
            const auto& laid = fresh.cableGeometries[i];
            EXPECT_TRUE (kept.path == laid.path) << step << ", cable " << i;
            EXPECT_EQ (kept.endUnderModule, laid.endUnderModule) << step << ", cable " << i;
            EXPECT_EQ (kept.coveringModule, laid.coveringModule) << step << ", cable " << i;
            // The sizes must agree before the loop below indexes both lists.
            ASSERT_EQ (kept.occluders.size(), laid.occluders.size()) << step << ", cable " << i;
            for (size_t k = 0; k < laid.occluders.size(); ++k)
            {
                EXPECT_EQ (kept.occluders[k].moduleIndex, laid.occluders[k].moduleIndex) << step << ", cable " << i;
                EXPECT_TRUE (kept.occluders[k].shape == laid.occluders[k].shape) << step << ", cable " << i;
            }
        }
        ASSERT_EQ (cache.connectedSockets.size(), fresh.connectedSockets.size());
        for (size_t i = 0; i < fresh.connectedSockets.size(); ++i)
            EXPECT_EQ (cache.connectedSockets[i].position, fresh.connectedSockets[i].position) << step;
    };

    // Places a module relative to a target and updates the cache. The check for the geometry pass
    // matters: a structural pass would rebuild the records, and the comparison would then say
    // nothing about what a move keeps.
    const auto moveTo = [&] (size_t module, const Module& target, float dx, float dy)
    {
        patch.modules[module].x = target.x + dx;
        patch.modules[module].y = target.y + dy;
        ASSERT_EQ (passFor (cache, patch), CableLayoutPass::geometry);
        layOut (cache, patch);
    };
    // A panel late in the list moved over an earlier one hides its sockets' cables, then uncovers them.
    const auto home = patch.modules[100];
    // Index 100 comes after index 20, so the moved panel ends up on top of it.
    moveTo (100, patch.modules[20], 10.0f, 10.0f);
    expectFreshLayout ("over an earlier panel");
    moveTo (100, patch.modules[21], -150.0f, 40.0f);
    expectFreshLayout ("half over the next one");
    // home was copied before the first move, as a reference into the patch would have followed the
    // module to its new place.
    moveTo (100, home, 0.0f, 0.0f);
    expectFreshLayout ("back home");
    // An early panel moved under later ones, so they hide its cables' ends; then onto its own cable's end.
    moveTo (3, patch.modules[60], 30.0f, 20.0f);
    expectFreshLayout ("under a later panel");
    // Index 3 comes before index 4, so here the moved panel is the lower of the two.
    moveTo (3, patch.modules[4], 5.0f, 5.0f);
    expectFreshLayout ("onto the module it feeds");
    // A pass asked for without a move lays out everything.
    layOut (cache, patch, true);
    expectFreshLayout ("forced");
}

TEST_F (CanvasTest, LayingOutAnUnchangedPatchAllocatesNothing)
{
    install (largestCanvasPatch());
    // The first call does the real layout and allocates its storage, so only the repeated call
    // below is measured.
    canvas->layoutCables (false);
    ASSERT_EQ (canvas->cableLayer().layout().cableGeometries.size(), 256u);
    const auto generation = canvas->cableLayer().layout().generation;
    EXPECT_EQ (allocationsDuring ([this] { canvas->layoutCables (false); }), 0u);
    // An unchanged generation shows that no pass ran at all, not just that one ran without
    // allocating.
    EXPECT_EQ (canvas->cableLayer().layout().generation, generation);
}

TEST_F (CanvasTest, EveryPassDropsThePaintedCableLayer)
{
    install (chain());
    canvas->layoutCables (false);
    // The test puts small images in by hand so that there is something to drop without painting
    // the canvas first.
    canvas->cableLayer().image() = juce::Image (juce::Image::ARGB, 2, 2, true);
    canvas->cableLayer().flowView() = FlowViewKey{};
    canvas->cableLayer().flowView()->flowLayer = juce::Image (juce::Image::ARGB, 2, 2, true);
    // The patch has not changed since the last layout, so without force no pass would run and both
    // images would stay.
    canvas->layoutCables (true);
    EXPECT_FALSE (canvas->cableLayer().image().isValid());
    EXPECT_FALSE (canvas->cableLayer().flowView().has_value());
}

TEST_F (CanvasTest, ReroutingACableIntoAVisualizerRestartsItsDisplayButMovingTheSourceDoesNot)
{
    Patch patch;
    patch.modules = {moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::oscillator, 0, 500),
                     moduleAt (3, kinds::visualizer, 700, 0)};
    patch.cables = {cableBetween (1, 0, 3, 0)};
    install (patch);
    canvas->layoutCables (false);
    // Gives module 3 a display entry, and the paint below gives it a panel image, so both can be
    // seen to survive or go.
    canvas->liveDisplays().visualizerFor (3) = {};
    paintCanvas();
    ASSERT_EQ (panelImages().entries().count (3), 1u);

    document.moveModules ({{1, {0.0f, 0.0f}}}, {64.0f, 0.0f}, false);
    // The callback is called directly, so the canvas takes over the changed document before the
    // layout instead of waiting for a message.
    canvas->changeListenerCallback (nullptr);
    canvas->layoutCables (false);
    // A moved source needs only the geometry pass, so the display's history goes on.
    EXPECT_EQ (canvas->liveDisplays().visualizers().count (3), 1u);

    // connect returns an empty text on success. The new cable joins oscillator 2 to input 1 and
    // leaves the cable at input 0 alone.
    ASSERT_TRUE (document.connect ({2, 0, true}, {3, 1, false}, std::nullopt).isEmpty());
    canvas->changeListenerCallback (nullptr);
    canvas->layoutCables (false);
    EXPECT_EQ (canvas->liveDisplays().visualizers().count (3), 0u);
    // The painted panel has to go together with the display data, or the old picture would still
    // be shown.
    EXPECT_EQ (panelImages().entries().count (3), 0u);
}
} // namespace tessivane::test::cable_layout
