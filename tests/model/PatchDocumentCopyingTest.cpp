/*
 * Copies parts of a patch, either into a separate fragment or straight back into the document as
 * duplicates. Both take a list of module ids and carry along the cables and groups that lie wholly
 * inside that selection. They differ in the rest: a fragment keeps the ids and can include macros,
 * while duplicates get new ids, an offset position and no macro targets. The shared sample patch
 * has groups and macros that lie partly inside and partly outside the selection, so both outcomes
 * show up.
 */
#include "DocumentTestSupport.h"
#include "HostedPluginFake.h"
#include "WiringTestSupport.h"

#include "model/PatchLimits.h"

namespace tessivane::test::patch_document_copying
{
namespace
{
// Oscillator 1 -> Filter 2 -> Output 3 with a group of the first two, a group of the output, a macro
// on the filter and a macro on the filter and the output.
Patch groupedPatch()
{
    auto patch = threeModulePatch();
    ModuleGroup sources;
    sources.id = 1;
    sources.members = {1, 2};
    sources.x = -24.0f;
    sources.y = -24.0f;
    sources.width = 1000.0f;
    sources.height = 600.0f;
    // Starts as a copy of the first group, so only the id, the members and the left edge differ.
    auto outputs = sources;
    outputs.id = 2;
    outputs.members = {3};
    outputs.x = 808.0f;
    patch.groups = {sources, outputs};

    MacroTarget cutoff;
    cutoff.module = 2;
    patch.macros[5].targets = {cutoff};
    patch.macros[5].value = 0.5f;
    patch.macros[5].name = "Cutoff";
    patch.macroMidiCC[5] = 30;
    MacroTarget level;
    level.module = 3;
    // Macro 5 drives the filter alone and macro 9 the filter and the output. Selecting modules 1
    // and 2 therefore covers all targets of macro 5 but just one of the two of macro 9.
    patch.macros[9].targets = {cutoff, level};
    return patch;
}

class CopyFragment : public DocumentTest
{
protected:
    void SetUp() override { install (groupedPatch()); }
};

TEST_F (CopyFragment, TakesTheSelectionInPatchOrderWithWhatBelongsOnlyToIt)
{
    // The selection is out of order, names 2 twice and includes 99, which doesn't exist. The
    // result must still be modules 1 and 2, once each.
    const auto fragment = document.copyFragment ({2, 99, 1, 2}, true);

    ASSERT_EQ (fragment.modules.size(), 2u);
    EXPECT_EQ (fragment.modules[0].id, 1);
    EXPECT_EQ (fragment.modules[1].id, 2);
    EXPECT_EQ (fragment.modules[1].instanceToken, module (2).instanceToken); // copied whole
    // The cable 2.0 -> 3.0 is left out because its far end is not selected.
    EXPECT_EQ (fragment.cables, std::vector<Cable>{cable (1, 0, 2, 0)});
    ASSERT_EQ (fragment.groups.size(), 1u);
    EXPECT_EQ (fragment.groups[0].id, 1);

    // The macro that drives only the selection keeps its slot; its controller stays behind.
    EXPECT_EQ (fragment.macros[5].targets.size(), 1u);
    EXPECT_EQ (fragment.macros[5].value, 0.5f);
    EXPECT_EQ (fragment.macros[5].name, "Cutoff");
    EXPECT_EQ (fragment.macroMidiCC[5], -1);
    EXPECT_TRUE (fragment.macros[9].targets.empty());

    // The second argument decides whether macros are taken at all; without it even macro 5 comes
    // back without targets.
    EXPECT_TRUE (document.copyFragment ({1, 2}, false).macros[5].targets.empty());
}

TEST_F (CopyFragment, ChangesNothing)
{
    const auto before = trace();
    document.copyFragment ({1, 2, 3}, true);
    EXPECT_EQ (trace(), before);
}

class DuplicateModules : public DocumentTest
{
};

TEST_F (DuplicateModules, CopiesTheSelectionDownAndRightWithItsInnerCables)
{
    install (groupedPatch());
    const auto before = trace();

    const auto ids = document.duplicateModules ({2, 1});

    // The highest id was 3, so the copies become 4 and 5. They follow patch order rather than the
    // order of the request: 4 is the copy of module 1, although 2 was named first.
    EXPECT_EQ (ids, (std::vector<int>{4, 5}));
    const auto live = state().patch;
    EXPECT_EQ (module (4).x, module (1).x + 32.0f);
    EXPECT_EQ (module (4).y, module (1).y + 32.0f);
    EXPECT_EQ (module (5).kind, module (2).kind);
    EXPECT_EQ (live.cables.back(), cable (4, 0, 5, 0));
    // Two cables before, plus the copied one between 4 and 5.
    EXPECT_EQ (live.cables.size(), 3u); // the cable to the output stays single

    // The whole group came along, the half-selected one did not; macros never do.
    ASSERT_EQ (live.groups.size(), 3u);
    EXPECT_EQ (live.groups[2].id, 3);
    EXPECT_EQ (live.groups[2].members, (std::vector<int>{4, 5}));
    // The group moves by the same 32 units as its modules, so it still frames them.
    EXPECT_EQ (live.groups[2].x, -24.0f + 32.0f);
    // Ids from 4 up belong to copies. A macro that reached one would change its sound along with
    // the original.
    for (const auto& macro : live.macros)
        for (const auto& target : macro.targets)
            EXPECT_LT (target.module, 4);

    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);

    // Part of a group: the modules come without it.
    const auto single = document.duplicateModules ({1});
    EXPECT_EQ (single, std::vector<int>{6});
    EXPECT_EQ (state().patch.groups.size(), 3u);
}

TEST_F (DuplicateModules, ReturnsNothingWhenThePatchIsFull)
{
    Patch patch;
    // Fills the patch up to its limit, so there is no room for even one more module.
    for (int id = 1; id <= maxModulesPerPatch; ++id)
        patch.modules.push_back (
            makeCatalogueModule (id, kinds::vca, (float)(id % 16) * 400.0f, (float)(id / 16) * 400.0f));
    install (patch);
    const auto before = trace();

    EXPECT_TRUE (document.duplicateModules ({1}).empty());
    // An empty selection is treated like a full patch: an empty result and no undo entry.
    EXPECT_TRUE (document.duplicateModules ({}).empty());
    EXPECT_EQ (trace(), before);
}

TEST_F (DuplicateModules, ADuplicatedHostRunsItsOwnPluginInstance)
{
    auto plugin = std::make_shared<CopyablePlugin> ("state");
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::host, 0.0f, 0.0f),
                     makeCatalogueModule (2, kinds::oscillator, 0.0f, 900.0f)};
    // The module holds its plugin through a shared pointer, so copying the module field by field
    // would leave both hosts running the same plugin object.
    patch.modules[0].hostedPlugin = plugin;
    install (patch);

    const auto ids = document.duplicateModules ({1});

    ASSERT_EQ (ids.size(), 1u);
    // The original must keep its own plugin, and the copy must get a different one that isn't
    // null.
    EXPECT_EQ (module (1).hostedPlugin, plugin);
    const auto copy = module (ids[0]).hostedPlugin;
    ASSERT_NE (copy, nullptr);
    EXPECT_NE (copy, plugin);
}
} // namespace
} // namespace tessivane::test::patch_document_copying
