// The Host panel's slot on its own: one panel at a time over its parent, for the module instance it
// serves, and closed once that instance is gone.
#include "ui/canvas/HostPanelSlot.h"

#include <gtest/gtest.h>

namespace tessivane::test::host_panel_slot
{
namespace
{
std::unique_ptr<juce::Component> panelWithId (const juce::String& id)
{
    auto panel = std::make_unique<juce::Component>();
    panel->setComponentID (id);
    return panel;
}

Module hostModule (int id, std::uint64_t token)
{
    Module module;
    module.id = id;
    module.instanceToken = token;
    return module;
}

TEST (HostPanelSlot, OnePanelFillsItsParentInFrontAndReplacesTheLast)
{
    // The slot is declared after the parent and is therefore destroyed first, while the component
    // its panel sits in still exists.
    juce::Component parent, sibling;
    parent.setSize (640, 480);
    // With the sibling added first, the check for the front means something: an only child would
    // be at the last index wherever it was inserted.
    parent.addAndMakeVisible (sibling);
    HostPanelSlot slot;

    slot.show (panelWithId ("chooser"), 3, 77, parent);
    // A SafePointer turns null when its component is deleted, so the test can later see that the
    // panel is gone without touching freed memory.
    juce::Component::SafePointer<juce::Component> first (slot.panel());
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getParentComponent(), &parent);
    EXPECT_EQ (first->getBounds(), parent.getLocalBounds());
    EXPECT_TRUE (first->isVisible());
    EXPECT_EQ (parent.getIndexOfChildComponent (first), parent.getNumChildComponents() - 1) << "in front";

    const struct
    {
        int module;
        std::uint64_t token;
        const char* id;
        // The first case matches in full and each of the others differs in exactly one of id,
        // token and component ID, so all three must take part in the comparison.
        bool serves;
    } cases[] = {
        {3, 77, "chooser", true}, {4, 77, "chooser", false}, {3, 78, "chooser", false}, {3, 77, "parameters", false}};
    for (const auto& c : cases)
        EXPECT_EQ (slot.serves (c.module, c.token, c.id), c.serves) << c.module << " " << c.token << " " << c.id;

    // Shown again as the same object, it stays; another panel deletes it.
    slot.show (slot.take(), 3, 77, parent);
    // take() empties the slot before show() runs, so the same object goes out and comes back; it
    // must not be deleted on the way.
    EXPECT_EQ (slot.panel(), first.getComponent());
    slot.show (panelWithId ("parameters"), 3, 77, parent);
    EXPECT_EQ (first, nullptr);
    EXPECT_TRUE (slot.serves (3, 77, "parameters"));

    // Showing null is a way to close: the old panel goes, and the slot no longer serves the module
    // it was given.
    slot.show (nullptr, 3, 77, parent);
    EXPECT_EQ (slot.panel(), nullptr);
    EXPECT_FALSE (slot.serves (3, 77, "parameters"));
}

TEST (HostPanelSlot, ThePanelClosesWhenItsModuleGoesOrIsReplaced)
{
    juce::Component parent;
    const struct
    {
        // A module with the same id but token 78 counts as a replacement, and token 77 under id 4
        // is not the served module either. An empty patch closes the panel too.
        std::vector<Module> modules;
        bool stays;
    } cases[] = {
        {{hostModule (3, 77)}, true}, {{hostModule (3, 78)}, false}, {{hostModule (4, 77)}, false}, {{}, false}};
    for (const auto& c : cases)
    {
        // Each case needs its own slot, since a panel closed by one case would be missing in the
        // next.
        HostPanelSlot slot;
        slot.show (panelWithId ("chooser"), 3, 77, parent);
        Patch patch;
        patch.modules = c.modules;
        slot.closeIfGone (patch);
        EXPECT_EQ (slot.panel() != nullptr, c.stays) << c.modules.size();
    }
}
} // namespace
} // namespace tessivane::test::host_panel_slot
