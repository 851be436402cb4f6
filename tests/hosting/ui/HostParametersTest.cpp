/*
 * Runs the parameter panel of one Host module against a fake plug-in and a patch document, and
 * compares what the table shows with the assignments the document holds. An edit travels from the
 * panel to the document and comes back as a posted change message, so the tests pump messages
 * before they read either side. Table rows are positions in `visibleRows()`, which holds indices
 * into `parameterEntries()`; sorting and searching change the rows, so the helpers look parameters
 * up by id. Column 1 is the name, 2 the input and 3 the range.
 */
#include "ui/hosting/HostParameters.h"
#include "../../velmor/Mouse.h"
#include "../HostedPluginTestSupport.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"

#include <gtest/gtest.h>

namespace tessivane::test::host_parameters
{
namespace
{
// A Host module (id 1) running a fake plug-in with these parameters, and its parameter panel.
class HostParametersTest : public ::testing::Test
{
protected:
    FakeHosting hosting;
    PatchDocument document{false};
    std::shared_ptr<LoadableHostedPlugin> plugin;
    juce::Component parent;
    // Declared last and therefore destroyed first, while the document, plug-in and parent it was
    // given still exist.
    std::unique_ptr<HostParameters> panel;

    // Also called by a test itself to start again with a fresh plug-in, document and panel.
    void SetUp() override
    {
        FakePlugin fake;
        // The names mix upper and lower case and put "Osc 10" before "Osc 2", so neither the given
        // order nor a plain text sort passes for the natural one. "f" is the one parameter that
        // cannot be driven.
        fake.parameters = {{"a", "Osc 10"},      {"b", "Osc 2"},   {"c", "osc 1"},
                           {"d", "OSC 1 Level"}, {"e", "Sub Osc"}, {"f", "Drive", false}};
        hosting.add ("params.vst3", fake);
        plugin = hosting.load ("params.vst3");
        ASSERT_TRUE (plugin->hasActiveInstance());
        Patch patch;
        patch.modules = {makeCatalogueModule (1, kinds::host, 0.0f, 0.0f)};
        patch.modules[0].hostedPlugin = plugin;
        DocumentState state;
        state.patch = patch;
        document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
        parent.setSize (900, 700);
        open (PatchLabelStyle::hardware);
    }

    // Without `parameters` the plug-in's own list is used; an empty vector is a different case and
    // means a plug-in that has none. The old panel is destroyed before the new one is made.
    void open (PatchLabelStyle style, std::optional<std::vector<HostedParameterInfo>> parameters = {})
    {
        panel.reset();
        panel = std::make_unique<HostParameters> (document, 1, plugin,
                                                  parameters ? *parameters : hostedParameterList (*plugin), style);
        parent.addAndMakeVisible (*panel);
    }

    // Names in display order, after search and sorting.
    std::vector<juce::String> shownNames() const
    {
        std::vector<juce::String> names;
        for (const auto index : panel->visibleRows())
            names.push_back (panel->parameterEntries()[index].name);
        return names;
    }

    // Returns a copy, since `module` points into the local `live`. A missing module and a module
    // without assignments both give an empty map.
    std::map<juce::String, HostCvAssignment> documentAssignments() const
    {
        const auto live = document.currentState();
        const auto* module = findModule (live.patch, 1);
        return module != nullptr ? module->hostCvAssignments : std::map<juce::String, HostCvAssignment>{};
    }

    // The current row of a parameter, or -1 when the search hides it. It holds until the next sort
    // or search.
    int rowOf (const juce::String& id) const
    {
        const auto& rows = panel->visibleRows();
        for (size_t r = 0; r < rows.size(); ++r)
            if (panel->parameterEntries()[rows[r]].id == id)
                return (int)r;
        return -1;
    }

    // Null when the cell has no range selector. Tests fetch it again after a change instead of
    // keeping the pointer, as the table may have updated its cells.
    HostParameters::RangeSelector* selectorOf (const juce::String& id) const
    {
        return dynamic_cast<HostParameters::RangeSelector*> (panel->table.getCellComponent (3, rowOf (id)));
    }

    void search (const juce::String& text)
    {
        panel->searchField.setText (text, true);
        pumpMessages(); // the field announces its change from a posted message
    }
};

TEST_F (HostParametersTest, TheSearchFiltersByNameAndTheRowsSortNaturally)
{
    struct Case
    {
        juce::String search;
        std::vector<juce::String> names;
        juce::String message;
    };
    // Blanks around the search text and letter case do not count: " LEVEL " finds "OSC 1 Level".
    // The text may stand anywhere in the name, so "osc" also keeps "Sub Osc" and drops only
    // "Drive". Numbers compare by value, which puts 2 before 10.
    const Case cases[] = {
        {"", {"Drive", "osc 1", "OSC 1 Level", "Osc 2", "Osc 10", "Sub Osc"}, {}},
        {"   ", {"Drive", "osc 1", "OSC 1 Level", "Osc 2", "Osc 10", "Sub Osc"}, {}},
        {"osc", {"osc 1", "OSC 1 Level", "Osc 2", "Osc 10", "Sub Osc"}, {}},
        {" LEVEL ", {"OSC 1 Level"}, {}},
        {"gain", {}, "No matching parameters."},
    };
    for (const auto& c : cases)
    {
        search (c.search);
        EXPECT_EQ (shownNames(), c.names) << "'" << c.search << "'";
        EXPECT_EQ (panel->message.isVisible(), c.names.empty());
        // The text is compared only where the message is visible.
        if (c.names.empty())
        {
            EXPECT_EQ (panel->message.getText(), c.message);
        }
    }

    // The "Parameter" header sorts backwards on the next click.
    search ("osc");
    // `false` asks for the backward order; the active search stays in force, so "Drive" is still
    // left out.
    panel->table.getHeader().setSortColumnId (1, false);
    pumpMessages (20);
    EXPECT_EQ (shownNames(), (std::vector<juce::String>{"Sub Osc", "Osc 10", "Osc 2", "OSC 1 Level", "osc 1"}));
}

TEST_F (HostParametersTest, APluginWithoutParametersSaysSoWhateverTheSearch)
{
    // With no parameters at all, this message wins over "No matching parameters.", even when a
    // search text is set.
    open (PatchLabelStyle::hardware, std::vector<HostedParameterInfo>{});
    for (const auto* text : {"", "osc"})
    {
        search (text);
        EXPECT_EQ (panel->getNumRows(), 0);
        EXPECT_TRUE (panel->message.isVisible());
        EXPECT_EQ (panel->message.getText(), "This plugin exposes no parameters.");
    }
}

TEST_F (HostParametersTest, TheLabelStyleNamesTheColumnsAndTheInputs)
{
    struct Case
    {
        PatchLabelStyle style;
        juce::String input, range, third;
    };
    // A style not yet chosen reads like the hardware one.
    const Case cases[] = {
        {PatchLabelStyle::descriptive, "Modulation Input", "Modulation Range", "MOD 3"},
        {PatchLabelStyle::hardware, "CV Input", "CV Range", "CV 3"},
        {PatchLabelStyle::notChosen, "CV Input", "CV Range", "CV 3"},
    };
    for (const auto& c : cases)
    {
        open (c.style);
        EXPECT_EQ (panel->getName(), "hostParameterPanel");
        EXPECT_EQ (panel->getTitle(), "Plugin Parameters");
        EXPECT_EQ (panel->getSubtitle(), plugin->getDescription().name);
        auto& header = panel->table.getHeader();
        EXPECT_EQ (header.getColumnName (1), "Parameter");
        EXPECT_EQ (header.getColumnName (2), c.input);
        EXPECT_EQ (header.getColumnName (3), c.range);
        // Inputs count from 0 in the code and from 1 in the label, so input 2 is "CV 3".
        EXPECT_EQ (panel->inputLabel (2), c.third);
    }
}

TEST_F (HostParametersTest, TheMenuAssignsKeepsThePolarityAndNoneRemoves)
{
    // Menu result 1 is "None" and 2 + n is input n, so 4 picks input 2 here and 7 picks input 5
    // below. A new assignment starts unipolar.
    panel->applyMenuResult ("b", 2 + 2);
    pumpMessages();
    EXPECT_EQ (documentAssignments().at ("b"), (HostCvAssignment{2, false}));
    EXPECT_EQ (panel->setBipolar ("b", true), (std::optional<HostCvAssignment>{{2, true}}));
    pumpMessages(); // the panel's copy follows the document's change message
    panel->applyMenuResult ("b", 2 + 5);
    pumpMessages();
    // Only the input changes from 2 to 5; the bipolar range set in between is kept.
    EXPECT_EQ (documentAssignments().at ("b"), (HostCvAssignment{5, true}));

    // The range of a parameter without an assignment cannot be set; a parameter that cannot be driven
    // opens no menu and takes no assignment.
    EXPECT_EQ (panel->setBipolar ("a", true), std::nullopt);
    // Result 2 would be input 0, but "f" cannot be driven, so the document stays as it was.
    panel->applyMenuResult ("f", 2);
    pumpMessages();
    EXPECT_EQ (documentAssignments().count ("f"), 0u);

    panel->applyMenuResult ("b", 1);
    pumpMessages();
    EXPECT_TRUE (documentAssignments().empty());
    // Four steps for the four changes to "b": input 2, bipolar, input 5, removed. The refused
    // edits of "a" and "f" leave no undo step.
    EXPECT_EQ (document.undoDepth(), 4);
}

TEST_F (HostParametersTest, TheRangeButtonsFollowTheAssignment)
{
    const auto* entries = &panel->parameterEntries();
    ASSERT_EQ (entries->size(), 6u);
    auto* selector = selectorOf ("b");
    ASSERT_NE (selector, nullptr);
    EXPECT_FALSE (selector->isEnabled()); // "None": the range buttons are disabled

    // Set on the document and not through the panel, to show that the table follows changes made
    // elsewhere.
    document.setHostCvAssignment (1, *plugin, "b", HostCvAssignment{0, false});
    pumpMessages();
    selector = selectorOf ("b");
    ASSERT_NE (selector, nullptr);
    EXPECT_TRUE (selector->isEnabled());
    EXPECT_TRUE (selector->unipolarButton.getToggleState());

    selector->bipolarButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (documentAssignments().at ("b"), (HostCvAssignment{0, true}));
    selector = selectorOf ("b");
    EXPECT_TRUE (selector->bipolarButton.getToggleState());
    EXPECT_FALSE (selector->unipolarButton.getToggleState());

    // A right click on a range button changes nothing.
    {
        // Held until the messages have been pumped, because `triggerClick` delivers its click from
        // a posted message.
        HeldModifiers rightButton (juce::ModifierKeys::rightButtonModifier);
        selector->unipolarButton.triggerClick();
        pumpMessages();
    }
    EXPECT_EQ (documentAssignments().at ("b"), (HostCvAssignment{0, true}));
    // The buttons are checked as well as the document: an ignored click must not leave them
    // showing a range that is not assigned.
    EXPECT_TRUE (selector->bipolarButton.getToggleState());
    EXPECT_FALSE (selector->unipolarButton.getToggleState());

    // An undo brings the range back in the table.
    document.undo();
    pumpMessages();
    // The step undone is the click on bipolar, as the right click added none; the assignment is
    // {0, false} again.
    EXPECT_TRUE (selectorOf ("b")->unipolarButton.getToggleState());
}

TEST_F (HostParametersTest, ThePanelClosesWhenItsModuleOrPluginGoes)
{
    // A second load of the same file, so the replacement has the same description and parameters.
    // The panel has to notice that it is another plug-in object.
    const auto other = hosting.load ("params.vst3");
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"module removed", [this] { document.removeModules ({1}, false); }},
        {"plug-in replaced",
         [this, other]
         {
             auto state = document.currentState();
             state.patch.modules[0].hostedPlugin = other;
             document.restore (std::move (state), false, PatchDocument::RestoreWiring::rebuildBaseline);
         }},
    };
    for (const auto& c : cases)
    {
        // The previous case closed its panel and changed the document, so each case builds its
        // own.
        SetUp();
        ASSERT_TRUE (panel->isVisible());
        // An ordinary edit sends a change message too; this makes sure the panel does not close on
        // just any change.
        document.setHostCvAssignment (1, *plugin, "a", HostCvAssignment{1, false}); // not closing
        pumpMessages();
        ASSERT_TRUE (panel->isVisible()) << c.name;
        c.change();
        pumpMessages();
        EXPECT_FALSE (panel->isVisible()) << c.name;
    }
}

TEST_F (HostParametersTest, RowsPaintInTheirStatesAndAssignableNamesAreBright)
{
    document.setHostCvAssignment (1, *plugin, "b", HostCvAssignment{2, false});
    pumpMessages();
    panel->table.selectRow (rowOf ("c"));
    const int width = 300, height = 34;
    // Paints one cell over its row background, as the table would, into an image that starts fully
    // transparent.
    const auto paintRow = [&] (const juce::String& id, int column)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        const int row = rowOf (id);
        panel->paintRowBackground (g, row, width, height, panel->table.isRowSelected (row));
        panel->paintCell (g, row, column, width, height, false);
        return image;
    };
    // The brightest text pixel of a cell.
    const auto brightest = [] (const juce::Image& image)
    {
        // The maximum and not the mean, because text covers few of the pixels. Ten columns at
        // either side are left out.
        float best = 0.0f;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 10; x < image.getWidth() - 10; ++x)
                best = std::max (best, image.getPixelAt (x, y).getBrightness());
        return best;
    };
    EXPECT_GT (brightest (paintRow ("a", 1)), 0.9f); // assignable: bright text
    EXPECT_LT (brightest (paintRow ("f", 1)), 0.7f); // not assignable: muted
    EXPECT_GT (brightest (paintRow ("b", 2)), 0.9f); // assigned: the input label, bright
    EXPECT_LT (brightest (paintRow ("a", 2)), 0.7f); // "None", muted

    // Both rows are sampled at the same point near the top edge, so the selection accounts for the
    // difference.
    const auto selected = paintRow ("c", 1).getPixelAt (width / 2, 4);
    const auto plain = paintRow ("a", 1).getPixelAt (width / 2, 4);
    EXPECT_GT (selected.getBrightness(), plain.getBrightness() + 0.05f);
    // The bottom pixel line of the row, y = 33. Its alpha can be read directly because nothing
    // opaque lies beneath it.
    EXPECT_EQ (paintRow ("a", 1).getPixelAt (width / 2, height - 1).getAlpha(), 0x8c); // the separator
}
} // namespace
} // namespace tessivane::test::host_parameters
