/*
 * Checks which parts of a module or patch are shared after a copy or move and which are separate.
 * The fixture fills one module with four shared objects and some plain values. The copy tests
 * confirm pointer identity, then edit the copy and look for changes in the original, while the
 * move test watches the reference count.
 */
#include "model/ExternalModuleState.h"
#include "model/Patch.h"
#include "model/SampleData.h"

#include <gtest/gtest.h>

namespace tessivane::record_sharing_test
{
namespace
{
// The hosted plug-in and wavetable types are only declared to the model: the records never look
// inside them. The tests only need pointer identity, so they alias a stand-in owner.
template <typename Shared>
std::shared_ptr<Shared> opaqueShared()
{
    // The result shares ownership of the int but points to it as another type. On release the int
    // is deleted as an int, so Shared may stay incomplete. The pointer must never be dereferenced.
    // The local owner goes away on return, leaving a use count of 1.
    auto owner = std::make_shared<int> (0);
    return std::shared_ptr<Shared> (owner, reinterpret_cast<Shared*> (owner.get()));
}

// GoogleTest constructs a new fixture for each test, so edits and use counts never carry over.
class SharedModule : public ::testing::Test
{
protected:
    SharedModule()
    {
        module.id = 3;
        module.customLabel = "Lead";
        module.hostedPlugin = opaqueShared<HostedPluginHandle>();
        module.sampleData = std::make_shared<SampleData>();
        module.importedWavetable = opaqueShared<const Wavetable>();
        module.externalState = std::make_shared<ExternalModuleState>();
        module.hostCvAssignments["cutoff"] = {2, true};
    }

    // Equality of shared pointers compares addresses, so a deep copy with equal contents would
    // fail.
    void expectSharesHeavyObjectsWith (const Module& copy) const
    {
        EXPECT_EQ (copy.hostedPlugin, module.hostedPlugin);
        EXPECT_EQ (copy.sampleData, module.sampleData);
        EXPECT_EQ (copy.importedWavetable, module.importedWavetable);
        EXPECT_EQ (copy.externalState, module.externalState);
    }

    Module module;
};

TEST_F (SharedModule, CopySharesTheFourHeavyObjectsAndNothingElse)
{
    Module copy = module;
    expectSharesHeavyObjectsWith (copy);
    EXPECT_EQ (module.hostedPlugin.use_count(), 2); // the original and the copy, one instance
    EXPECT_EQ (copy.customLabel, "Lead");

    copy.customLabel = "Bass";
    copy.parameters[0] = 5.0f;
    copy.lfoPoints[10] = 0.5f;
    copy.hostCvAssignments["cutoff"].input = 7;
    EXPECT_EQ (module.customLabel, "Lead");
    EXPECT_EQ (module.parameters[0], 0.0f);
    // The fixture leaves this table alone, so the original must still match the default one.
    EXPECT_EQ (module.lfoPoints[10], defaultLfoPoints()[10]);
    // at() throws if the entry is gone, whereas [] would insert a new one.
    EXPECT_EQ (module.hostCvAssignments.at ("cutoff").input, 2);
}

TEST_F (SharedModule, CopyAssignmentSharesLikeCopyConstruction)
{
    // Constructed first and assigned afterwards, so that the assignment operator runs and not the
    // copy constructor.
    Module copy;
    copy = module;
    expectSharesHeavyObjectsWith (copy);
}

TEST_F (SharedModule, PatchCopyKeepsTheSharedObjectsButOwnsItsTables)
{
    Patch patch;
    patch.modules.push_back (module);
    patch.cables.push_back ({{3, 0, true}, {4, 1, false}, false});
    patch.macros[5].targets.push_back ({});
    patch.macros[5].name = "Drive";

    Patch copy = patch;
    // Stops the test here if the size is wrong, since indexing an empty vector below would be
    // undefined.
    ASSERT_EQ (copy.modules.size(), 1u);
    expectSharesHeavyObjectsWith (copy.modules[0]);

    // Each edit touches a different table and picks a value unlike the original's, so a table
    // shared by mistake shows up in the matching check below.
    copy.modules[0].customLabel = "Other";
    copy.cables[0].feedback = true;
    copy.macros[5].targets.clear();
    copy.macros[5].name = "Renamed";
    copy.macroOrder[0] = 63;
    copy.macroMidiCC[1] = 12;
    copy.macroAppearance[2].knobStyle = 4;
    copy.performancePlacement[3] = juce::Point<float> (10.0f, 20.0f);

    EXPECT_EQ (patch.modules[0].customLabel, "Lead");
    EXPECT_FALSE (patch.cables[0].feedback);
    EXPECT_EQ (patch.macros[5].targets.size(), 1u);
    EXPECT_EQ (patch.macros[5].name, "Drive");
    EXPECT_EQ (patch.macroOrder[0], 0);
    EXPECT_EQ (patch.macroMidiCC[1], -1);
    EXPECT_EQ (patch.macroAppearance[2].knobStyle, 0);
    EXPECT_FALSE (patch.performancePlacement[3].has_value());
}

TEST_F (SharedModule, PatchMoveAssignmentTakesTheModulesWithoutCopyingSharedObjects)
{
    Patch source;
    source.modules.push_back (module);
    // Swaps the first two entries because the default order is the identity; otherwise a
    // destination that kept its own table would pass.
    source.macroOrder[0] = 1;
    source.macroOrder[1] = 0;
    // Taken before the move: the fixture and the source patch hold one reference each, so 2.
    // Copying the modules instead of moving them would raise it to 3.
    const auto countBefore = module.hostedPlugin.use_count();

    Patch destination;
    destination = std::move (source);
    ASSERT_EQ (destination.modules.size(), 1u);
    expectSharesHeavyObjectsWith (destination.modules[0]);
    EXPECT_EQ (module.hostedPlugin.use_count(), countBefore);
    EXPECT_EQ (destination.macroOrder[0], 1);
    EXPECT_EQ (destination.macroOrder[1], 0);
}
} // namespace
} // namespace tessivane::record_sharing_test
