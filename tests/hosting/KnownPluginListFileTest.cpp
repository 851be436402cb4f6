/*
 * Tests how the plug-in list and the additional scan folders are read from and written to their
 * files, and how the list becomes rows for display. The file tests put text into plugins.xml or
 * paths.txt, load it into a BrowserState, and check the state, the files set aside and often a
 * save followed by a fresh load. They share the same two files, so the fixture removes these and
 * their set-aside copies before each test. The row tests need no files: they fill a KnownPlugins
 * list directly and check the summary, naming, filtering, sorting and removal of stale entries.
 */
#include "hosting/KnownPluginListFile.h"
#include "NotOwnFiles.h"
#include "hosting/DiagnosticLog.h"
#include "hosting/OwnFiles.h"
#include "hosting/PluginHostFolder.h"
#include "hosting/PluginListRows.h"
#include "hosting/ScanFolders.h"

#include <gtest/gtest.h>

namespace known_plugin_list_file_test
{
namespace
{
using tessivane::BrowserState;

// Makes a description whose file and unique id both follow from the name. Two calls with the same
// name and format describe the same type, and different names describe types in different files.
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

// Gives the names in the list's own order, which several tests check.
juce::StringArray names (const tessivane::KnownPlugins& list)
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

    // Cleans up before each test rather than after it, so leftovers of a run that was cut short do
    // no harm. Set-aside copies must go too, because tests count them.
    void SetUp() override
    {
        listFile.deleteFile();
        foldersFile.deleteFile();
        for (const auto& file : {listFile, foldersFile})
            for (const auto& aside : tessivane::filesSetAside (file))
                aside.deleteFile();
    }

    // Writes a list by hand, not through the code under test, so that it can have a wrong root tag
    // or repeated entries, which a save would not write.
    static juce::String listXml (const juce::String& root, const juce::StringArray& names,
                                 const juce::StringArray& failed)
    {
        juce::XmlElement xml (root);
        // The parent element takes ownership of the child, hence the release.
        for (const auto& name : names)
            xml.addChildElement (type (name).createXml().release());
        for (const auto& entry : failed)
            xml.createNewChildElement ("BLACKLISTED")->setAttribute ("id", entry);
        return xml.toString();
    }
};

TEST_F (KnownPluginListFileTest, LoadingKeepsTheFilesOrderAndTheNextSaveKeepsItToo)
{
    listFile.replaceWithText (listXml ("KNOWNPLUGINS", {"A", "B", "C", "A"}, {"/bad.vst3", "/bad.vst3"}));
    BrowserState state (true);
    tessivane::loadKnownPluginFiles (state);
    EXPECT_EQ (names (state.knownList), juce::StringArray ({"A", "B", "C"})) << "a repeated type keeps its first place";
    EXPECT_EQ (state.knownList.getBlacklistedFiles(), juce::StringArray ({"/bad.vst3"}));
    EXPECT_TRUE (state.listProblem.isEmpty());

    tessivane::saveKnownPluginList (state);
    const auto saved = juce::parseXML (listFile);
    ASSERT_NE (saved, nullptr);
    EXPECT_TRUE (listFile.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    juce::StringArray tags;
    // A PLUGIN element has a name and a BLACKLISTED one an id. The attribute that is missing reads
    // as empty, so joining both gives one label for either kind.
    for (auto* child : saved->getChildIterator())
        tags.add (child->getTagName() + ":" + child->getStringAttribute ("name") + child->getStringAttribute ("id"));
    EXPECT_EQ (tags, juce::StringArray ({"PLUGIN:A", "PLUGIN:B", "PLUGIN:C", "BLACKLISTED:/bad.vst3"}));

    // A newly found type goes in front.
    state.knownList.addType (type ("D"));
    EXPECT_EQ (names (state.knownList), juce::StringArray ({"D", "A", "B", "C"}));
}

TEST_F (KnownPluginListFileTest, RootTagDecidesAndBadFilesAreSetAsideAsTheyAre)
{
    struct Case
    {
        juce::String text;
        int types;
    };
    // A count of 0 marks a file that must be refused as a whole: a foreign root tag, broken XML, a
    // document type declaration with an entity, or extreme nesting. The root tag itself may be in
    // lower case.
    const Case cases[] = {
        {listXml ("knownplugins", {"A"}, {}), 1},
        // Types' tags are read in any case, as every tag is.
        {listXml ("KNOWNPLUGINS", {"A", "B"}, {}).replaceFirstOccurrenceOf ("<PLUGIN ", "<plugin "), 2},
        {listXml ("LIST", {"A"}, {}), 0},
        {"<KNOWNPLUGINS><PLUGIN", 0},
        {"<!DOCTYPE x [<!ENTITY e \"A\">]><KNOWNPLUGINS/>", 0},
        // Nesting this deep once overflowed the parser's stack.
        {"<KNOWNPLUGINS>" + juce::String::repeatedString ("<x>", 100000), 0},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.text.substring (0, 60));
        // Copies from the case before are removed, so the count below belongs to this case alone.
        for (const auto& aside : tessivane::test::setAsideFiles (listFile, "unreadable"))
            aside.deleteFile();
        listFile.replaceWithText (test.text);
        BrowserState state (true);
        tessivane::loadKnownPluginFiles (state);
        EXPECT_EQ (state.knownList.getNumTypes(), test.types);
        const auto aside = tessivane::test::setAsideFiles (listFile, "unreadable");
        // Exactly one copy is made for a refused file and none for a good one.
        EXPECT_EQ (aside.size(), test.types == 0 ? 1 : 0);
        EXPECT_EQ (state.listProblem.isEmpty(), test.types > 0);
        if (test.types == 0)
        {
            ASSERT_EQ (aside.size(), 1);
            EXPECT_EQ (aside[0].loadFileAsString(), test.text) << "kept byte for byte";
            // The bad file was moved, not copied, so the next save finds nothing in its way.
            EXPECT_FALSE (listFile.exists());
        }
    }
}

// One bad byte in a long list once lost the whole scan: nothing was read, and the next save wrote a
// list of one entry over it.
TEST_F (KnownPluginListFileTest, AListThatCannotBeReadIsKeptAndNeverOverwritten)
{
    juce::StringArray many;
    for (int i = 0; i < 10000; ++i)
        many.add ("T" + juce::String (i));
    // A bare ampersand is not allowed in an XML attribute, so the text breaks halfway through the
    // list, after thousands of good entries. None of those may be taken.
    const auto text = listXml ("KNOWNPLUGINS", many, {}).replace ("name=\"T5000\"", "name=\"T5000 & friends\"");
    listFile.replaceWithText (text);

    BrowserState state (true);
    tessivane::loadKnownPluginFiles (state);
    EXPECT_EQ (state.knownList.getNumTypes(), 0);
    const auto aside = tessivane::test::setAsideFiles (listFile, "unreadable");
    ASSERT_EQ (aside.size(), 1);
    // The pattern asks for eight characters, a dash and six more after the word "unreadable-". The
    // backslashes keep two question marks before a dash from being read as a trigraph.
    EXPECT_TRUE (aside[0].getFileName().matchesWildcard ("plugins.xml.unreadable-\?\?\?\?\?\?\?\?-\?\?\?\?\?\?", false))
        << aside[0].getFileName();
    EXPECT_EQ (state.listProblem, "The plug-in list could not be read. It was kept as " + aside[0].getFileName() +
                                      "; scan again to rebuild the list.");

    // Another window still holding the bad file saves: it is set aside again, never written over.
    const auto keptText = aside[0].loadFileAsString();
    // The broken text is put back under the list's name, as if the first load had never moved it.
    // The save must then make a second copy and leave the first one as it was.
    listFile.replaceWithText (text);
    state.knownList.addType (type ("New"));
    tessivane::saveKnownPluginList (state);
    EXPECT_EQ (tessivane::test::setAsideFiles (listFile, "unreadable").size(), 2);
    EXPECT_EQ (aside[0].loadFileAsString(), keptText);

    BrowserState reread (true);
    tessivane::loadKnownPluginFiles (reread);
    // The new list holds only what this window knew. Nothing was taken over from the broken file.
    EXPECT_EQ (names (reread.knownList), juce::StringArray ({"New"}));
    EXPECT_TRUE (reread.listProblem.isEmpty()) << "a list was saved since";
}

// 100,000 types once took minutes: each was compared with and moved past every type before it.
TEST_F (KnownPluginListFileTest, LargeListsLoadInOneLinearPassUpToTheCap)
{
    // Writes the text directly instead of building XML elements, with only the attributes name,
    // format and file. The failed entry comes after all the types.
    const auto minimalList = [] (int count)
    {
        std::string text = "<KNOWNPLUGINS>";
        for (int i = 0; i < count; ++i)
            text +=
                "<PLUGIN name=\"T" + std::to_string (i) + "\" format=\"VST3\" file=\"/p/" + std::to_string (i) + "\"/>";
        return text + "<BLACKLISTED id=\"/p/failed\"/></KNOWNPLUGINS>";
    };
    // Five types more than the cap, so the limit is really reached and the log has a number to
    // report.
    const auto text = minimalList (tessivane::maxKnownPluginTypes + 5);
    ASSERT_TRUE (listFile.replaceWithData (text.data(), text.size()));
    // The log is emptied first, so that the message checked below must come from this load.
    AppStorage::getLogFile().deleteFile();

    // One pass costs about twice the parse of the same text; one that moves every type past those
    // before it cost hundreds of times as much. Measured against the parse just before it, the bound
    // does not depend on how busy the machine is, which slows both alike (the speed itself is
    // bench_KnownPluginListBench's).
    const auto millisecondsOf = [] (auto&& work)
    {
        const auto started = juce::Time::getMillisecondCounterHiRes();
        work();
        return juce::Time::getMillisecondCounterHiRes() - started;
    };
    // The same text is parsed just before the load to give the measure that the load is compared
    // with.
    const auto parsing = millisecondsOf ([&] { EXPECT_NE (juce::parseXML (juce::String (text)), nullptr); });
    BrowserState state (true);
    const auto loading = millisecondsOf ([&] { tessivane::loadKnownPluginFiles (state); });
    EXPECT_LT (loading, 20.0 * parsing) << "loading took " << loading << " ms, parsing the same text " << parsing
                                        << " ms";

    ASSERT_EQ (state.knownList.getNumTypes(), tessivane::maxKnownPluginTypes);
    const auto types = state.knownList.getTypes();
    EXPECT_EQ (types.getFirst().name, "T0");
    // The first types in file order are kept. With the cap at 100000 the last one is T99999, and
    // T100000 to T100004 are dropped.
    EXPECT_EQ (types.getLast().name, "T" + juce::String (tessivane::maxKnownPluginTypes - 1));
    // The failed entry stands behind the types that were left out, so reading must go on past the
    // cap.
    EXPECT_EQ (state.knownList.getBlacklistedFiles(), juce::StringArray ({"/p/failed"}));
    EXPECT_TRUE (AppStorage::getLogFile().loadFileAsString().contains (
        "] Known plug-in list: read the first 100000 types; 5 more were left out\n"));
    // These entries carry no unique id, so the type is looked up with 0.
    EXPECT_TRUE (state.knownList.findType ("VST3", "/p/77777", 0).has_value());
}

// A shell plug-in holds many types in one file: they are told apart by their ids, a repeat of one
// keeps its place and takes the later description.
TEST_F (KnownPluginListFileTest, TypesSharingOneFileAreToldApartByTheirIds)
{
    juce::XmlElement xml ("KNOWNPLUGINS");
    const auto shellType = [] (const juce::String& name, int uniqueId, int deprecatedUid)
    {
        auto description = type (name);
        description.fileOrIdentifier = "/plugins/Shell.vst3";
        description.uniqueId = uniqueId;
        description.deprecatedUid = deprecatedUid;
        return description;
    };
    // "One again" repeats file and ids of "One" and so replaces it in the first place. "Old One"
    // has the same unique id but another deprecated one, which makes it a type of its own.
    for (const auto& description :
         {shellType ("One", 1, 0), shellType ("Two", 2, 0), shellType ("One again", 1, 0), shellType ("Old One", 1, 9)})
        xml.addChildElement (description.createXml().release());
    listFile.replaceWithText (xml.toString());

    BrowserState state (true);
    tessivane::loadKnownPluginFiles (state);
    EXPECT_EQ (names (state.knownList), juce::StringArray ({"One again", "Two", "Old One"}));
    EXPECT_EQ (state.knownList.findType ("VST3", "/plugins/Shell.vst3", 2)->name, "Two");

    // addType returns false when it only updates a known type, which stays where it is, and true
    // when the type is new and goes in front.
    EXPECT_FALSE (state.knownList.addType (shellType ("Two, updated", 2, 0)));
    EXPECT_TRUE (state.knownList.addType (shellType ("Three", 3, 0)));
    EXPECT_EQ (names (state.knownList), juce::StringArray ({"Three", "One again", "Two, updated", "Old One"}));
    // The name is empty here: removal goes by format, file and ids. "Old One" shares the unique id
    // 1 but stays, because its deprecated id is 9 and not 0.
    state.knownList.removeType (shellType ("", 1, 0));
    EXPECT_EQ (names (state.knownList), juce::StringArray ({"Three", "Two, updated", "Old One"}));
    EXPECT_TRUE (state.knownList.addType (shellType ("One back", 1, 0)));
    EXPECT_EQ (state.knownList.getNumTypes(), 4);
}

// The list decides which plug-ins may load and the folders which are scanned: neither is read unless
// it is the user's own file that nobody else may write.
TEST_F (KnownPluginListFileTest, FilesThatAreNotTheUsersOwnAreSetAsideUnread)
{
    // Goes through each way a file can fail to be the user's own, and applies it to both the list
    // and the folders file.
    for (const auto& way : tessivane::test::notOwnWays())
    {
        SCOPED_TRACE (way.name);
        // Removes what the round before left behind, including the "-target" file beside each of
        // the two.
        for (const auto& file : {listFile, foldersFile})
        {
            for (const auto& aside : tessivane::test::setAsideFiles (file, "untrusted"))
                aside.deleteFile();
            file.deleteFile();
            file.getSiblingFile (file.getFileName() + "-target").deleteFile();
        }
        // Both files have good content, so an empty result can only come from refusing to read
        // them.
        listFile.replaceWithText (listXml ("KNOWNPLUGINS", {"A"}, {}));
        foldersFile.replaceWithText ("/plugins/elsewhere");
        if (!way.make (listFile) || !way.make (foldersFile))
            continue; // another user's file needs root

        BrowserState state (true);
        tessivane::loadKnownPluginFiles (state);
        EXPECT_EQ (state.knownList.getNumTypes(), 0);
        EXPECT_EQ (state.additionalFolders.getNumPaths(), 0);
        for (const auto& file : {listFile, foldersFile})
        {
            // exists() follows a symbolic link and is false for one that leads nowhere, so the
            // link itself is checked as well.
            EXPECT_FALSE (file.exists() || file.isSymbolicLink()) << file.getFileName();
            EXPECT_EQ (tessivane::test::setAsideFiles (file, "untrusted").size(), 1) << file.getFileName();
        }
        EXPECT_TRUE (AppStorage::getLogFile().loadFileAsString().contains (
            "it is not this user's own file, or others may write it"));
    }
}

// A state made with false works in memory only: loading leaves it empty, and saving changes
// neither file although the list and the folders both have new entries.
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
    // A semicolon separates folders, so a name that contains one is put in quotes while a plain
    // one is not.
    EXPECT_EQ (foldersFile.loadFileAsString(), "\"/plug;ins\";/more");

    // Empty entries and the spaces around an unquoted name are dropped when read: of "; ;  /last
    // ;" only "/last" remains, which makes three folders with the two before it.
    foldersFile.replaceWithText (foldersFile.loadFileAsString() + "; ;  /last  ;");
    BrowserState reread (true);
    tessivane::loadKnownPluginFiles (reread);
    ASSERT_EQ (reread.additionalFolders.getNumPaths(), 3);
    EXPECT_EQ (reread.additionalFolders[0].getFullPathName(), "/plug;ins");
    EXPECT_EQ (reread.additionalFolders[2].getFullPathName(), "/last");
}

// Names the text form cannot hold are left out, so that what is read saves and reads back the same.
TEST_F (KnownPluginListFileTest, FoldersTheTextFormCannotHoldAreLeftOut)
{
    // There are four entries here: a plain path, one with quotes in its middle that enclose a
    // semicolon, a quoted path with spaces around it, and a relative one. Only the first and the
    // third are kept.
    foldersFile.replaceWithText ("/ok;~/m\"/odd;\"/x;\"  /padded  \";relative");
    BrowserState state (true);
    tessivane::loadKnownPluginFiles (state);
    ASSERT_EQ (state.additionalFolders.getNumPaths(), 2);
    EXPECT_EQ (state.additionalFolders[0].getFullPathName(), "/ok");
    // A quoted name is taken as written, but for the white space before it that no absolute path has.
    EXPECT_EQ (state.additionalFolders[1].getFullPathName(), "/padded  ");

    tessivane::saveAdditionalFolders (state);
    BrowserState reread (true);
    tessivane::loadKnownPluginFiles (reread);
    EXPECT_EQ (reread.additionalFolders.toString(), state.additionalFolders.toString());
}

// Every folder the file was given reads back as the same folder, whatever its name holds; "~" is the
// user's home only alone or before a "/".
TEST_F (KnownPluginListFileTest, EveryFolderWrittenReadsBackTheSameAndTildeIsOnlyTheHomeAtTheStart)
{
    // These names hold what the text form could trip over: tabs, spaces at either end of a name,
    // semicolons and characters beyond ASCII.
    const char* written[] = {"/\t/",   "/tab\tinside",  "/trailing space ",   "/semi;colon",
                             "/ lead", "/plain/folder", "/\xc3\xa9t\xc3\xa9", "/semi; and space "};
    BrowserState state (true);
    for (const auto* path : written)
        state.additionalFolders.add (juce::File (juce::String::fromUTF8 (path)));
    // If two of the names had been taken as one folder, the comparison below would check fewer
    // than intended.
    ASSERT_EQ (state.additionalFolders.getNumPaths(), (int)std::size (written));
    tessivane::saveAdditionalFolders (state);
    BrowserState reread (true);
    tessivane::loadKnownPluginFiles (reread);
    juce::StringArray read;
    for (int i = 0; i < reread.additionalFolders.getNumPaths(); ++i)
        read.add (reread.additionalFolders[i].getFullPathName());
    // The expected names come from the state and not from the array above, since juce::File may
    // change a path when it is made, such as by dropping a trailing slash.
    juce::StringArray expected;
    for (int i = 0; i < state.additionalFolders.getNumPaths(); ++i)
        expected.add (state.additionalFolders[i].getFullPathName());
    EXPECT_EQ (read, expected);

    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    // An empty string as the second value means that the text names no folder. A name right after
    // the tilde, as in "~root", is not looked up as another user's home, while in "~/~root/x" the
    // second tilde is an ordinary character.
    const std::pair<const char*, juce::String> cases[] = {
        {"~", home},
        {"~/lv2", home + "/lv2"},
        {"~/~root/x", home + "/~root/x"},
        {"~nosuchuser/x", {}},
        {"~root", {}},
        {"~\\", {}},
        {"relative/x", {}},
        {"/abs", "/abs"},
    };
    for (const auto& [text, folder] : cases)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (PluginScan::expandHome (text).getFullPathName(), folder);
        // "/kept" follows each text, so a refused entry must not take the one after it along. One
        // folder is left when the text is refused, two when it is accepted.
        foldersFile.replaceWithText (juce::String (text) + ";/kept");
        BrowserState fromText (true);
        tessivane::loadKnownPluginFiles (fromText);
        EXPECT_EQ (fromText.additionalFolders.getNumPaths(), folder.isEmpty() ? 1 : 2);
        EXPECT_EQ (fromText.additionalFolders[fromText.additionalFolders.getNumPaths() - 1].getFullPathName(), "/kept");
    }
}

TEST_F (KnownPluginListFileTest, WorkFilesAKilledSaveLeftGoWhenTheListsAreRead)
{
    const auto leftByList = folder.getChildFile (".plugins.xml.tmp-9a8b7c6d5e4f3021");
    const auto leftByFolders = folder.getChildFile (".paths.txt.tmp-00ff");
    const auto young = folder.getChildFile (".plugins.xml.tmp-0123");
    for (const auto& work : {leftByList, leftByFolders, young})
        ASSERT_TRUE (work.replaceWithText ("<KNOWNPLUGINS>"));
    // Only these two are made an hour old. The third keeps the time at which it was just written,
    // and age is what decides: a fresh work file may belong to a save still under way.
    for (const auto& work : {leftByList, leftByFolders})
        ASSERT_TRUE (work.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));
    BrowserState state (true);
    tessivane::loadKnownPluginFiles (state);
    EXPECT_FALSE (leftByList.exists());
    EXPECT_FALSE (leftByFolders.exists());
    EXPECT_TRUE (young.exists()) << "another window may be saving now";
    // The load leaves the young file in place, so the test has to remove it itself.
    young.deleteFile();
}

TEST_F (KnownPluginListFileTest, TwoWindowsKeepEachOthersResults)
{
    // Both windows load before either one saves, so the second does not know of "A" when it
    // writes. Its save has to take over what the file gained in the meantime instead of replacing
    // it.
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
    // Sorted because only the content matters here, not the order in which the two results were
    // joined.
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

// The arguments are the types found, the entries failed, the rows shown and a message. The shown
// part appears only when rows are hidden: 3 found and 2 failed with 5 shown hides none, with 1
// shown it does. A message that is not empty replaces the whole summary.
TEST (PluginListRowsTest, SummaryCountsFoundFailedAndShownRows)
{
    EXPECT_EQ (tessivane::summaryText (0, 0, 0, {}), "0 plugin(s) found.");
    EXPECT_EQ (tessivane::summaryText (3, 2, 5, {}), "3 plugin(s) found,  2 plug-in(s) skipped or unavailable.");
    EXPECT_EQ (tessivane::summaryText (3, 2, 1, {}),
               "3 plugin(s) found,  2 plug-in(s) skipped or unavailable   (1 shown).");
    EXPECT_EQ (tessivane::summaryText (4, 0, 2, {}), "4 plugin(s) found   (2 shown).");
    EXPECT_EQ (tessivane::summaryText (4, 1, 2, "VST3: failed"), "VST3: failed");
}

// A failed entry is only a path or an identifier, so its name and format must be worked out from
// that text. A file deep inside a bundle is named after the bundle, as "Thing" is, a URI after its
// last part without the "#", and a format that cannot be told shows as "?".
TEST (PluginListRowsTest, FailedEntriesGetANameAndAFormatFromTheirText)
{
    tessivane::KnownPlugins list;
    for (const auto* entry :
         {"AudioUnit:Synths/aumu,abcd,wxyz/Big Synth", "/p/Thing.vst3/Contents/x/Thing.so", "/p/Old.vst", "/p/odd.so",
          "http://example.org/plugins/reverb#", "urn:maker:Echo", "/p/Bundle.lv2", "C:/p/Win.vst3"})
        list.addToBlacklist (entry);
    const auto rows = tessivane::buildRows (list);
    ASSERT_EQ (rows.size(), 8u);
    const std::pair<const char*, const char*> expected[] = {{"aumu,abcd,wxyz/Big Synth", "AU"},
                                                            {"Thing", "VST3"},
                                                            {"Old", "VST2"},
                                                            {"odd", "?"},
                                                            {"reverb", "LV2"},
                                                            {"Echo", "LV2"},
                                                            {"Bundle", "LV2"},
                                                            {"Win", "VST3"}};
    // The rows come in the order in which the entries were added, so both arrays can be compared
    // index by index.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_TRUE (rows[i].failed);
        EXPECT_EQ (rows[i].name, expected[i].first);
        EXPECT_EQ (rows[i].format, expected[i].second);
    }
}

TEST (PluginListRowsTest, FilterAndNaturalSortKeepFailedRowsLast)
{
    tessivane::KnownPlugins list;
    // The two synths are instruments and "Echo" is not, which the filter by kind below relies on.
    for (const auto* name : {"Synth 10", "Synth 2", "Echo"})
        list.addType (type (name, juce::String (name).startsWith ("Synth")));
    list.addToBlacklist ("/p/Broken.vst3");

    tessivane::PluginListFilter filter;
    // The lambda refers to the filter and the list, so each call rebuilds the rows with the
    // settings of that moment.
    auto shownNames = [&]
    {
        juce::StringArray result;
        for (const auto& row : tessivane::filterAndSortRows (tessivane::buildRows (list), filter))
            result.add (row.name);
        return result;
    };
    // Numbers in names compare by value, so "Synth 2" comes before "Synth 10", where a comparison
    // by characters would turn them round. "Broken" comes last although its letter is first.
    EXPECT_EQ (shownNames(), juce::StringArray ({"Echo", "Synth 2", "Synth 10", "Broken"}));
    filter.sortForwards = false;
    // Turning the order round affects only the plug-ins that were found; the failed row does not
    // move to the front.
    EXPECT_EQ (shownNames(), juce::StringArray ({"Synth 10", "Synth 2", "Echo", "Broken"}));
    filter.sortForwards = true;
    // The spaces around the search text and its lower case must not matter. All four rows match by
    // their format.
    filter.search = " vst3 ";
    EXPECT_EQ (shownNames().size(), 4);
    filter.search = {};
    filter.allTypes = false;
    filter.instruments = true;
    // With only instruments chosen, the failed row goes as well as "Echo".
    EXPECT_EQ (shownNames(), juce::StringArray ({"Synth 2", "Synth 10"}));
    // The instruments setting stays on from here, but allTypes overrides it, so "Echo" is back in
    // the last check.
    filter.allTypes = true;
    filter.format = "VST2";
    EXPECT_TRUE (shownNames().isEmpty());
    filter.format = "VST3";
    EXPECT_EQ (shownNames(), juce::StringArray ({"Echo", "Synth 2", "Synth 10", "Broken"}));
}

TEST (PluginListRowsTest, StaleSupportLibrariesAreRemoved)
{
    tessivane::KnownPlugins list;
    list.addType (type ("Keep"));
    auto stale = type ("Stale");
    // A DLL in a VST3 folder that does not have the plug-in's own ending counts as a support
    // library. The failed DLL inside a bundle below is treated alike, while the failed
    // "/p/other.so" stays.
    stale.fileOrIdentifier = "/p/VST3/Stale.dll";
    list.addType (stale);
    list.addToBlacklist ("/p/x.vst3/helper.dll");
    list.addToBlacklist ("/p/other.so");
    // The result counts both kinds of entry: one type and one failed file.
    EXPECT_EQ (tessivane::removeStaleEntries (list), 2);
    EXPECT_EQ (names (list), juce::StringArray ({"Keep"}));
    EXPECT_EQ (list.getBlacklistedFiles(), juce::StringArray ({"/p/other.so"}));
    // A second pass finds nothing more to remove.
    EXPECT_EQ (tessivane::removeStaleEntries (list), 0);
}
} // namespace
} // namespace known_plugin_list_file_test
