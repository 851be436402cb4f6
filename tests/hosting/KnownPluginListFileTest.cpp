#include "hosting/KnownPluginListFile.h"
#include "hosting/PluginHostFolder.h"
#include "hosting/PluginListRows.h"

#include <gtest/gtest.h>

namespace
{
using tessivane::BrowserState;

juce::PluginDescription type (const juce::String& name, bool instrument = false, const juce::String& format = "VST3")
{
    juce::PluginDescription description;
    description.name = name;
    description.pluginFormatName = format;
    description.fileOrIdentifier = "/plugins/" + name + ".vst3";
    description.uniqueId = name.hashCode();
    description.isInstrument = instrument;
    description.manufacturerName = "Maker";
    description.version = "1.0";
    return description;
}

juce::StringArray names (const juce::KnownPluginList& list)
{
    juce::StringArray result;
    for (const auto& description : list.getTypes())
        result.add (description.name);
    return result;
}

class KnownPluginListFileTest : public ::testing::Test
{
protected:
    const juce::File folder = tessivane::getPluginHostFolder();
    const juce::File listFile = folder.getChildFile ("plugins.xml");
    const juce::File foldersFile = folder.getChildFile ("paths.txt");

    void SetUp() override
    {
        listFile.deleteFile();
        foldersFile.deleteFile();
    }

    static juce::String listXml (const juce::String& root, const juce::StringArray& names, const juce::StringArray& failed)
    {
        juce::XmlElement xml (root);
        for (const auto& name : names)
            xml.addChildElement (type (name).createXml().release());
        for (const auto& entry : failed)
            xml.createNewChildElement ("BLACKLISTED")->setAttribute ("id", entry);
        return xml.toString();
    }
};

TEST_F (KnownPluginListFileTest, LoadingReversesTheTypesAndTheNextSaveKeepsThatOrder)
{
    listFile.replaceWithText (listXml ("KNOWNPLUGINS", {"A", "B", "C"}, {"/bad.vst3", "/bad.vst3"}));
    BrowserState state (true);
    tessivane::loadKnownPluginFiles (state);
    EXPECT_EQ (names (state.knownList), juce::StringArray ({"C", "B", "A"}));
    EXPECT_EQ (state.knownList.getBlacklistedFiles(), juce::StringArray ({"/bad.vst3", "/bad.vst3"}));

    tessivane::saveKnownPluginList (state);
    const auto saved = juce::parseXML (listFile);
    ASSERT_NE (saved, nullptr);
    EXPECT_TRUE (listFile.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    juce::StringArray tags;
    for (auto* child : saved->getChildIterator())
        tags.add (child->getTagName() + ":" + child->getStringAttribute ("name") + child->getStringAttribute ("id"));
    EXPECT_EQ (tags, juce::StringArray ({"PLUGIN:C", "PLUGIN:B", "PLUGIN:A", "BLACKLISTED:/bad.vst3", "BLACKLISTED:/bad.vst3"}));
}

TEST_F (KnownPluginListFileTest, RootTagDecidesAndBadFilesGiveAnEmptyList)
{
    struct Case
    {
        juce::String text;
        int types;
    };
    const Case cases[] = {
        {listXml ("knownplugins", {"A"}, {}), 1},
        {listXml ("LIST", {"A"}, {}), 0},
        {"<KNOWNPLUGINS><PLUGIN", 0},
        {"<!DOCTYPE x [<!ENTITY e \"A\">]><KNOWNPLUGINS/>", 0},
        // Nesting this deep once overflowed the parser's stack.
        {"<KNOWNPLUGINS>" + juce::String::repeatedString ("<x>", 100000), 0},
    };
    for (const auto& test : cases)
    {
        listFile.replaceWithText (test.text);
        BrowserState state (true);
        tessivane::loadKnownPluginFiles (state);
        EXPECT_EQ (state.knownList.getNumTypes(), test.types) << test.text.substring (0, 60);
    }
}

TEST_F (KnownPluginListFileTest, NonPersistentStateNeitherReadsNorWrites)
{
    listFile.replaceWithText (listXml ("KNOWNPLUGINS", {"A"}, {}));
    BrowserState state (false);
    tessivane::loadKnownPluginFiles (state);
    EXPECT_EQ (state.knownList.getNumTypes(), 0);
    state.knownList.addType (type ("B"));
    state.additionalFolders.add (juce::File ("/x"));
    tessivane::saveKnownPluginList (state);
    tessivane::saveAdditionalFolders (state);
    EXPECT_EQ (listFile.loadFileAsString(), listXml ("KNOWNPLUGINS", {"A"}, {}));
    EXPECT_FALSE (foldersFile.exists());
}

TEST_F (KnownPluginListFileTest, FoldersWithSemicolonsRoundTrip)
{
    BrowserState state (true);
    state.additionalFolders.add (juce::File ("/plug;ins"));
    state.additionalFolders.add (juce::File ("/more"));
    tessivane::saveAdditionalFolders (state);
    EXPECT_EQ (foldersFile.loadFileAsString(), "\"/plug;ins\";/more");

    foldersFile.replaceWithText (foldersFile.loadFileAsString() + "; ;  /last  ;");
    BrowserState reread (true);
    tessivane::loadKnownPluginFiles (reread);
    ASSERT_EQ (reread.additionalFolders.getNumPaths(), 3);
    EXPECT_EQ (reread.additionalFolders[0].getFullPathName(), "/plug;ins");
    EXPECT_EQ (reread.additionalFolders[2].getFullPathName(), "/last");
}

TEST_F (KnownPluginListFileTest, TwoWindowsKeepEachOthersResults)
{
    BrowserState first (true), second (true);
    tessivane::loadKnownPluginFiles (first);
    tessivane::loadKnownPluginFiles (second);

    first.knownList.addType (type ("A"));
    tessivane::saveKnownPluginList (first);
    second.knownList.addType (type ("B"));
    second.knownList.addToBlacklist ("/bad.vst3");
    tessivane::saveKnownPluginList (second);

    BrowserState reread (true);
    tessivane::loadKnownPluginFiles (reread);
    auto found = names (reread.knownList);
    found.sort (false);
    EXPECT_EQ (found, juce::StringArray ({"A", "B"}));
    EXPECT_EQ (reread.knownList.getBlacklistedFiles(), juce::StringArray ({"/bad.vst3"}));

    // What a window removes stays removed.
    reread.knownList.clear();
    reread.knownList.clearBlacklistedFiles();
    tessivane::saveKnownPluginList (reread);
    BrowserState cleared (true);
    tessivane::loadKnownPluginFiles (cleared);
    EXPECT_EQ (cleared.knownList.getNumTypes(), 0);
    EXPECT_EQ (juce::parseXML (listFile)->getNumChildElements(), 0);
}

TEST (PluginListRowsTest, SummaryCountsFoundFailedAndShownRows)
{
    EXPECT_EQ (tessivane::summaryText (0, 0, 0, {}), "0 plugin(s) found.");
    EXPECT_EQ (tessivane::summaryText (3, 2, 5, {}), "3 plugin(s) found,  2 plug-in(s) skipped or unavailable.");
    EXPECT_EQ (tessivane::summaryText (3, 2, 1, {}),
               "3 plugin(s) found,  2 plug-in(s) skipped or unavailable   (1 shown).");
    EXPECT_EQ (tessivane::summaryText (4, 0, 2, {}), "4 plugin(s) found   (2 shown).");
    EXPECT_EQ (tessivane::summaryText (4, 1, 2, "VST3: failed"), "VST3: failed");
}

TEST (PluginListRowsTest, FailedEntriesGetANameAndAFormatFromTheirText)
{
    juce::KnownPluginList list;
    for (const auto* entry : {"AudioUnit:Synths/aumu,abcd,wxyz/Big Synth", "/p/Thing.vst3/Contents/x/Thing.so",
                              "/p/Old.vst", "/p/odd.so"})
        list.addToBlacklist (entry);
    const auto rows = tessivane::buildRows (list);
    ASSERT_EQ (rows.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"aumu,abcd,wxyz/Big Synth", "AU"}, {"Thing", "VST3"}, {"Old", "VST2"}, {"odd", "?"}};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_TRUE (rows[i].failed);
        EXPECT_EQ (rows[i].name, expected[i].first);
        EXPECT_EQ (rows[i].format, expected[i].second);
    }
}

TEST (PluginListRowsTest, FilterAndNaturalSortKeepFailedRowsLast)
{
    juce::KnownPluginList list;
    for (const auto* name : {"Synth 10", "Synth 2", "Echo"})
        list.addType (type (name, juce::String (name).startsWith ("Synth")));
    list.addToBlacklist ("/p/Broken.vst3");

    tessivane::PluginListFilter filter;
    auto shownNames = [&] {
        juce::StringArray result;
        for (const auto& row : tessivane::filterAndSortRows (tessivane::buildRows (list), filter))
            result.add (row.name);
        return result;
    };
    EXPECT_EQ (shownNames(), juce::StringArray ({"Echo", "Synth 2", "Synth 10", "Broken"}));
    filter.sortForwards = false;
    EXPECT_EQ (shownNames(), juce::StringArray ({"Synth 10", "Synth 2", "Echo", "Broken"}));
    filter.sortForwards = true;
    filter.search = " vst3 ";
    EXPECT_EQ (shownNames().size(), 4);
    filter.search = {};
    filter.allTypes = false;
    filter.instruments = true;
    EXPECT_EQ (shownNames(), juce::StringArray ({"Synth 2", "Synth 10"}));
    filter.allTypes = true;
    filter.allFormats = false;
    filter.vst2 = true;
    EXPECT_TRUE (shownNames().isEmpty());
}

TEST (PluginListRowsTest, StaleSupportLibrariesAreRemoved)
{
    juce::KnownPluginList list;
    list.addType (type ("Keep"));
    auto stale = type ("Stale");
    stale.fileOrIdentifier = "/p/VST3/Stale.dll";
    list.addType (stale);
    list.addToBlacklist ("/p/x.vst3/helper.dll");
    list.addToBlacklist ("/p/other.so");
    EXPECT_EQ (tessivane::removeStaleEntries (list), 2);
    EXPECT_EQ (names (list), juce::StringArray ({"Keep"}));
    EXPECT_EQ (list.getBlacklistedFiles(), juce::StringArray ({"/p/other.so"}));
    EXPECT_EQ (tessivane::removeStaleEntries (list), 0);
}
} // namespace
