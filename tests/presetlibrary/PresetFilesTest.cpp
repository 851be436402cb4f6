/*
 * Pins down how metadata is read from and written into preset files, and how the list of
 * favourites is kept. The file-level tests write a small XML document, run the read and write
 * functions on it and often parse the result again with JUCE's parser, so that a write is judged
 * by what is on disk. The library-level tests go through scans and toggles instead, with the
 * favourites file as the state that both share. The last test holds the quick metadata reader
 * against a full parse of the same documents.
 */
#include "presetlibrary/PresetFiles.h"
#include "PresetLibraryFixture.h"
#include "patchfile/SafeXml.h"

#include <sys/stat.h>

namespace preset_files_test
{
namespace
{
using namespace tessivane;
using presets::PresetMetadata;
using presets::readPresetMetadata;
using presets::writePresetMetadata;

class PresetFilesTest : public ::testing::Test
{
protected:
    // Puts `inside` under the root, after its GRAPH child. The name is fixed, so a second call in
    // a test overwrites the first file, and a File kept from the earlier call then shows the new
    // content.
    juce::File write (const juce::String& inside)
    {
        return test::writePresetFile (folder.getChildFile ("P.ovp"), inside);
    }

    // Goes past the reader under test: it shows attribute names in their exact case and values
    // before any clamping.
    std::unique_ptr<juce::XmlElement> reread (const juce::File& file) { return juce::parseXML (file); }

    const juce::File folder = test::makeTemporaryFolder ("preset-files");
};

TEST_F (PresetFilesTest, RatingsReadAsTheCLibraryReadsIntegersAndAreHeldToFiveStars)
{
    // Leading white space and a sign are accepted and reading stops at the first character that is
    // no digit: "3.9" gives 3, "2x" gives 2, "abc" and "" give 0. The result is then held to 0..5,
    // so "7" gives 5 and "-2" gives 0. The twenty-digit number must end at 5 too, and not wrap
    // round to a small or negative value.
    const std::pair<const char*, int> cases[] = {{"7", 5},    {"-2", 0},  {"3.9", 3},
                                                 {" 4", 4},   {"abc", 0}, {"", 0},
                                                 {"+2", 2},   {"2x", 2},  {"99999999999999999999", 5},
                                                 {"\t\n1", 1}};
    for (const auto& [text, rating] : cases)
    {
        SCOPED_TRACE (text);
        const auto file = write ("<PresetMetadata rating=\"" + juce::String (text) + "\"/>");
        EXPECT_EQ (readPresetMetadata (file).rating, rating);
    }

    const auto file = write ("<PresetMetadata/>");
    ASSERT_TRUE (writePresetMetadata (file, {9, "t", "a"}).wasOk());
    // Checked in the raw XML, because the reader would turn a stored 9 into 5 as well.
    EXPECT_EQ (reread (file)->getChildByName ("PresetMetadata")->getStringAttribute ("rating"), "5");
    ASSERT_TRUE (writePresetMetadata (file, {-3, "t", "a"}).wasOk());
    EXPECT_EQ (readPresetMetadata (file).rating, 0);
}

TEST_F (PresetFilesTest, TheFirstMetadataChildOfTheRootInAnyNameAndCaseIsTheOneReadAndWritten)
{
    // Three candidates: rating 1 lies a level too deep to count, rating 2 is the first metadata
    // child of the root, and rating 4 comes too late even though its element has the fuller name.
    const auto file = write ("<Inner><PresetMetadata rating=\"1\"/></Inner>"
                             "<metadata rating=\"2\" tags=\"warm\"/><PresetMetadata rating=\"4\" author=\"X\"/>");
    auto metadata = readPresetMetadata (file);
    EXPECT_EQ (metadata.rating, 2);
    EXPECT_EQ (metadata.tags, "warm");
    // The author "X" of the second element must not fill the gap in the first.
    EXPECT_EQ (metadata.author, "");

    ASSERT_TRUE (writePresetMetadata (file, {3, "cold", "Me"}).wasOk());
    const auto xml = reread (file);
    auto* first = xml->getChildByName ("metadata");
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getStringAttribute ("rating"), "3");
    EXPECT_EQ (first->getStringAttribute ("author"), "Me");
    auto* second = xml->getChildByName ("PresetMetadata");
    EXPECT_EQ (second->getStringAttribute ("rating"), "4");
    EXPECT_EQ (second->getStringAttribute ("author"), "X");
    EXPECT_EQ (xml->getChildByName ("Inner")->getChildByName ("PresetMetadata")->getStringAttribute ("rating"), "1");
    // GRAPH, Inner and the two metadata elements: the write changed the first one in place and
    // added none.
    EXPECT_EQ (xml->getNumChildElements(), 4);

    for (const auto* name : {"ORVANTAPRESETMETADATA", "presetmetadata", "Metadata"})
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (readPresetMetadata (write ("<" + juce::String (name) + " rating=\"5\"/>")).rating, 5);
    }
}

TEST_F (PresetFilesTest, AttributesOfOtherLetterCaseAreReadButWrittenBesideUnderTheirOwnName)
{
    const auto file = write ("<PresetMetadata Rating=\"3\" TAGS=\"dark\"/>");
    EXPECT_EQ (readPresetMetadata (file).rating, 3);
    EXPECT_EQ (readPresetMetadata (file).tags, "dark");

    ASSERT_TRUE (writePresetMetadata (file, {1, "lit", ""}).wasOk());
    // XML names are case-sensitive, so "Rating" and "rating" can stand on one element. The write
    // sets the lower-case ones and leaves the others with their old values.
    const auto xml = reread (file);
    const auto* element = xml->getChildByName ("PresetMetadata");
    EXPECT_EQ (element->getStringAttribute ("Rating"), "3");
    EXPECT_EQ (element->getStringAttribute ("rating"), "1");
    EXPECT_EQ (element->getStringAttribute ("TAGS"), "dark");
    EXPECT_EQ (element->getStringAttribute ("tags"), "lit");
    // An empty author is written as an empty attribute, not left out.
    EXPECT_TRUE (element->hasAttribute ("author"));
    // "Rating" with 3 was there first, so an exact match has to win over a match in another case.
    // Otherwise the old rating would come back after the write.
    EXPECT_EQ (presets::getAttributeAnyCase (*element, "rating"), "1");
}

TEST_F (PresetFilesTest, RootAttributesCountOnlyWithoutAMetadataElementAndAreNeverWritten)
{
    const auto file = test::writePresetFile (folder.getChildFile ("Old.ovp"));
    auto xml = reread (file);
    xml->setAttribute ("presetRating", 2);
    xml->setAttribute ("presetAuthor", "Old Hand");
    ASSERT_TRUE (xml->writeTo (file));
    // With no metadata element in the file, the attributes on the root are the fallback.
    EXPECT_EQ (readPresetMetadata (file).rating, 2);
    EXPECT_EQ (readPresetMetadata (file).author, "Old Hand");

    ASSERT_TRUE (writePresetMetadata (file, {4, "", ""}).wasOk());
    xml = reread (file);
    // The write leaves the root's old value of 2 alone. The new element hides it, which is why the
    // rating reads as 4 further down.
    EXPECT_EQ (xml->getStringAttribute ("presetRating"), "2");
    auto* last = xml->getChildElement (xml->getNumChildElements() - 1);
    EXPECT_EQ (last->getTagName(), "PresetMetadata");
    // A new element holds its three attributes in this order.
    ASSERT_EQ (last->getNumAttributes(), 3);
    EXPECT_EQ (last->getAttributeName (0), "rating");
    EXPECT_EQ (last->getAttributeName (1), "tags");
    EXPECT_EQ (last->getAttributeName (2), "author");
    EXPECT_EQ (readPresetMetadata (file).rating, 4);
    // The empty author of the new element counts as the answer; "Old Hand" on the root does not
    // show through.
    EXPECT_EQ (readPresetMetadata (file).author, "");

    // The fallback is all or nothing. An element that holds only tags is enough to hide the root's
    // rating of 3 and its author, so these read as 0 and empty.
    const auto partial = write ("<PresetMetadata tags=\"x\"/>");
    xml = reread (partial);
    xml->setAttribute ("presetRating", 3);
    xml->setAttribute ("presetAuthor", "Someone");
    ASSERT_TRUE (xml->writeTo (partial));
    EXPECT_EQ (readPresetMetadata (partial).rating, 0);
    EXPECT_EQ (readPresetMetadata (partial).author, "");
}

TEST_F (PresetFilesTest, AFailedWriteLeavesTheFileAsItWasAndSaysWhy)
{
    const auto notXml = folder.getChildFile ("Broken.ovp");
    notXml.replaceWithText ("this is no patch");
    auto result = writePresetMetadata (notXml, {3, "", ""});
    EXPECT_EQ (result.getErrorMessage(), "Preset is not valid XML");
    EXPECT_EQ (notXml.loadFileAsString(), "this is no patch");
    EXPECT_EQ (readPresetMetadata (notXml).rating, 0);

    // A missing file gives the same message as a broken one, and the attempt must not create it.
    EXPECT_EQ (writePresetMetadata (folder.getChildFile ("Missing.ovp"), {}).getErrorMessage(),
               "Preset is not valid XML");
    EXPECT_FALSE (folder.getChildFile ("Missing.ovp").exists());

    // Declarations go no further than the untrusted-XML door.
    const auto declared = folder.getChildFile ("Declared.ovp");
    // If the entity were expanded the rating would read as 5. The document is refused as a whole
    // instead, for reading and for writing.
    declared.replaceWithText (
        "<!DOCTYPE x [<!ENTITY e \"5\">]><Tessivane><PresetMetadata rating=\"&e;\"/></Tessivane>");
    EXPECT_EQ (readPresetMetadata (declared).rating, 0);
    EXPECT_FALSE (writePresetMetadata (declared, {1, "", ""}).wasOk());

    // A folder that cannot take the work file: the preset keeps its bytes and mode.
    const auto locked = folder.getChildFile ("Locked");
    const auto file = test::writePresetFile (locked.getChildFile ("P.ovp"), 2, "t", "a");
    const auto before = file.loadFileAsString();
    ::chmod (locked.getFullPathName().toRawUTF8(), 0500);
    // Mode 0500 lets the folder be listed and entered but not take a new file. The old mode is put
    // back right after the call, before the checks.
    result = writePresetMetadata (file, {5, "", ""});
    ::chmod (locked.getFullPathName().toRawUTF8(), 0700);
    // Root is not held back by permission bits, so the write may succeed there and these two
    // checks would not apply. The file count below must be 1 in either case.
    if (::geteuid() != 0)
    {
        EXPECT_EQ (result.getErrorMessage(), "Could not write preset metadata");
        EXPECT_EQ (file.loadFileAsString(), before);
    }
    EXPECT_EQ (locked.findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

TEST_F (PresetFilesTest, WritesUseCrLfAWrapOf60AndReplaceTheFileInOneStepKeepingItsMode)
{
    const auto file = write ("<Module a=\"1\"/>");
    ::chmod (file.getFullPathName().toRawUTF8(), 0640);
    // These tags have 63 characters and pass the 60 columns by themselves, so the break has to
    // fall between tags and author.
    const juce::String longTags = "a long run of tags that certainly does not fit in sixty columns";
    ASSERT_TRUE (writePresetMetadata (file, {2, longTags, "Author Name"}).wasOk());

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // Once the CR LF pairs are gone, a line feed that remains would be one written without its
    // carriage return.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfChar ('\n'), -1);
    EXPECT_TRUE (text.contains ("\r\n"));
    // Once an element's attributes pass 60 columns, the next one starts a line of its own.
    const auto lines = juce::StringArray::fromLines (text);
    // Both start at -1, so if neither attribute is found the comparison below still fails: -1 is
    // not -1 + 1.
    int tagsLine = -1;
    int authorLine = -1;
    for (int i = 0; i < lines.size(); ++i)
    {
        tagsLine = lines[i].contains ("tags=\"" + longTags) ? i : tagsLine;
        authorLine = lines[i].contains ("author=\"Author Name\"") ? i : authorLine;
    }
    EXPECT_EQ (authorLine, tagsLine + 1);
    EXPECT_TRUE (lines[authorLine].trimStart().startsWith ("author="));
    EXPECT_EQ (reread (file)->getChildByName ("Module")->getStringAttribute ("a"), "1");

    presets::FileStatus info{};
    ::stat (file.getFullPathName().toRawUTF8(), &info);
    // The replacement is a new file, which would get the process's default mode if the old one
    // were not carried over. The mask drops the file type bits from st_mode.
    EXPECT_EQ (info.st_mode & 0777, 0640u);
    // Nothing is left beside it.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

TEST_F (PresetFilesTest, AWriteThroughALinkChangesTheLinkedPresetAndKeepsTheLink)
{
    const auto target = write ("");
    // A replacement at the link's own path would turn the link into an ordinary file, so the write
    // has to follow it to the target first. createSymbolicLink is called on the target and takes
    // the place of the link as its argument.
    const auto link = folder.getChildFile ("Link.ovp");
    ASSERT_TRUE (target.createSymbolicLink (link, true));
    ASSERT_TRUE (writePresetMetadata (link, {4, "", ""}).wasOk());
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (readPresetMetadata (target).rating, 4);
}

TEST_F (PresetFilesTest, FavouritesAreReadFromPresetChildrenOfAnyRootAndWrittenUnderTheirOwnRoot)
{
    const auto file = folder.getChildFile ("Tessivane.fav");
    file.replaceWithText ("<Something><Preset path=\"Bass/A.ovp\"/><preset path=\"Keys/B.ovp\"/>"
                          "<Preset Path=\"Other/C.ovp\"/><Preset path=\"\"/><Preset path=\"Bass/A.ovp\"/>"
                          "<Item path=\"Pads/D.ovp\"/></Something>");
    // Two of the six entries count. The tag matches in either case, but the attribute must be
    // spelt "path" exactly, which drops Other/C.ovp; the empty path, the repeated Bass/A.ovp and
    // the Item element go as well.
    EXPECT_EQ (presets::readFavouritesFile (file), juce::StringArray ({"Bass/A.ovp", "Keys/B.ovp"}));
    EXPECT_TRUE (presets::readFavouritesFile (folder.getChildFile ("None.fav")).isEmpty());

    // The root read before was "Something"; a write replaces it with the fixed name. An absolute
    // path is stored as given.
    ASSERT_TRUE (presets::writeFavouritesFile (file, {"Bass/A.ovp", "/abs/C.ovp"}));
    const auto xml = juce::parseXML (file);
    EXPECT_EQ (xml->getTagName(), "OrvantaPresetFavorites");
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "Preset");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("path"), "/abs/C.ovp");
    EXPECT_TRUE (file.loadFileAsString().contains ("\r\n"));

    juce::StringArray keys;
    // Empty keys and repeats are dropped and the order of first arrival is kept. The comparison
    // minds letter case, so "A" is added beside "a".
    for (const auto* key : {"a", "", "b", "a", "A"})
        presets::addFavouriteKey (keys, key);
    EXPECT_EQ (keys, juce::StringArray ({"a", "b", "A"}));
}

class FavouritesTest : public test::PresetLibraryTest
{
};

TEST_F (FavouritesTest, TogglingAFavouriteOnAndOffLeavesOnlyTheRootAndAFileEditedByHandCountsAtTheNextScan)
{
    preset ("Bass/Growl.ovp");
    preset ("Keys/Rhodes.ovp");
    library.scanAndWait();
    const auto favourites = library.getFavouritesFile();
    EXPECT_EQ (favourites.getFileName(), "Tessivane.fav");
    EXPECT_EQ (favourites.getParentDirectory(), user.data().getChildFile ("Orvanta/Settings"));

    const auto growl = library.indexOf ("Growl");
    library.toggleFavourite (growl);
    EXPECT_TRUE (library.getPresetItems()[growl].favourite);
    // The key is the path relative to the preset root, and the toggle has saved it without a
    // further call.
    EXPECT_EQ (presets::readFavouritesFile (favourites), juce::StringArray ({"Bass/Growl.ovp"}));
    EXPECT_EQ (library.getBankEntries()[library.findBankRow ("Favorites")].presetCount, 1);

    library.toggleFavourite (growl);
    EXPECT_FALSE (library.getPresetItems()[growl].favourite);
    // Removing the last favourite leaves a valid file with an empty root; the file is not deleted.
    const auto xml = juce::parseXML (favourites);
    EXPECT_EQ (xml->getTagName(), "OrvantaPresetFavorites");
    EXPECT_EQ (xml->getNumChildElements(), 0);

    favourites.replaceWithText ("<OrvantaPresetFavorites><Preset path=\"Keys/Rhodes.ovp\"/></OrvantaPresetFavorites>");
    library.scanAndWait();
    // The index is looked up again because a scan may order the items differently.
    EXPECT_TRUE (library.getPresetItems()[library.indexOf ("Rhodes")].favourite);
    EXPECT_EQ (library.getFavouriteKeys(), juce::StringArray ({"Keys/Rhodes.ovp"}));
}

TEST_F (FavouritesTest, ARefusedFavouritesFileIsKeptAsideToldOnceAndNeverReplacedByASaveFromEmpty)
{
    preset ("Bass/Growl.ovp");
    const auto favourites = library.getFavouritesFile();
    const std::string good = "<OrvantaPresetFavorites><Preset path=\"Keys/A.ovp\"/><Preset path=\"Keys/B.ovp\"/>"
                             "<Preset path=\"Bass/Growl.ovp\"/></OrvantaPresetFavorites>";
    auto withNul = good;
    // Overwrites the "B" of B.ovp and keeps the length. std::string holds the bytes because the
    // text goes on after the NUL.
    withNul[good.find ("B.ovp")] = '\0';
    const std::pair<const char*, std::string> cases[] = {
        {"end tag missing", good.substr (0, good.find ("</OrvantaPresetFavorites>"))},
        {"one NUL byte", withNul},
    };
    // Each round plants a damaged file, scans, saves a new favourite and scans again. The copy set
    // aside has to come through the save and still hold the damaged bytes.
    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE (what);
        const auto kept = favourites.getSiblingFile ("Tessivane.fav.damaged");
        // A copy left by the round before would make the checks pass without a new one being made.
        kept.deleteFile();
        ASSERT_TRUE (favourites.getParentDirectory().createDirectory());
        ASSERT_TRUE (favourites.replaceWithData (bytes.data(), bytes.size()));

        library.scanAndWait();
        // Readable entries before the damage are not rescued: the list is empty, not cut short.
        EXPECT_TRUE (library.getFavouriteKeys().isEmpty());
        const auto problem = library.takeFileProblem();
        EXPECT_TRUE (problem.contains (kept.getFullPathName())) << problem;
        EXPECT_TRUE (library.takeFileProblem().isEmpty()) << "told once";
        ASSERT_TRUE (kept.existsAsFile());
        EXPECT_EQ (kept.getSize(), (juce::int64)bytes.size());

        // Growl was named in the damaged file but counts as off after the refusal, so this toggle
        // turns it on and saves a list with that one key.
        library.toggleFavourite (library.indexOf ("Growl"));
        EXPECT_EQ (presets::readFavouritesFile (favourites), juce::StringArray ({"Bass/Growl.ovp"}));
        juce::MemoryBlock still;
        ASSERT_TRUE (kept.loadFileAsData (still));
        EXPECT_EQ (std::string (static_cast<const char*> (still.getData()), still.getSize()), bytes);

        library.scanAndWait();
        EXPECT_TRUE (library.takeFileProblem().isEmpty()) << "the new file reads";
        // Turns Growl off again, so the next round does not start with this one's favourite.
        library.toggleFavourite (library.indexOf ("Growl"));
    }
}
} // namespace

namespace
{
// The reader parses only the root's start tag and its metadata child's; it must read what a parse of
// the whole document gives, whatever lies around them.
TEST (PresetMetadataOutline, ReadsWhatTheWholeDocumentSays)
{
    // Some cases hold decoys: in the first, the rating of 5 is only text inside CDATA and the
    // answer is 2; in the fourth, "/>" inside an attribute value must not end the tag, and the
    // nested rating of 4 must give way to 3. Others vary entities and character references, letter
    // case, names that merely begin like a metadata name, and end tags that are missing or do not
    // match.
    const char* documents[] = {
        "<R><![CDATA[<PresetMetadata rating='5'/>]]><PresetMetadata rating='2'/></R>",
        "<R><![CDATA[</R>]]><!-- </R> --><PresetMetadata rating='2'/></R>",
        "<R><!-- <PresetMetadata rating='5'/> --><Metadata rating='1'/></R>",
        "<R><M a=\"x/>y\" b='q>r'><PresetMetadata rating='4'/></M><PresetMetadata rating='3' tags='t'/></R>",
        "<R presetRating='2' presetAuthor='Old'><M/><M></M></R>",
        "<R presetRating='4'/>",
        "\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- note -->\n<?pi x?><R><metadata tags='a' /></R>",
        "<R><PresetMetadata rating='3'>text<Child rating='5'/></PresetMetadata></R>",
        "<R><PresetMetadata tags='a &amp; b &#x263A; &lt;c&gt;' author=\"O'Neil\"/></R>",
        "<R><A><B><C/></B></A><PRESETMETADATA Rating='5'/><Metadata rating='1'/></R>",
        "<R><PresetMetadata\n\trating = \"3\"\n\tauthor='x'\n/></R>",
        "<R>a &gt; b<X>></X><OrvantaPresetMetadata rating='1'></OrvantaPresetMetadata></R>",
        "<R presetTags='\xC3\xA9t\xC3\xA9'><Autre/></R>",
        "<R><PresetMetadataExtra rating='5'/><Meta rating='5'/></R>",
        "<R><PresetMetadata rating='3'/>",
        "<R><PresetMetadata rating='3'/></Q>",
        "<R><PresetMetadata RATING='4' rating='2' TAGS='x' Tags='y' tags2='z'/></R>",
        "<R><PresetMetadata tags='&#233;t&#xE9; &quot;q&quot; &apos;a&apos; a=b' author='line&#10;two'/></R>",
        "<R presetrating='3' presetRating='1' PRESETAUTHOR='Up'/>",
        "<R><PresetMetadata author=\"&#X41;bc\" tags='&#x41;&#65;&#0065;&#x0042;&#X1F600;'/></R>",
        "<R><PresetMetadata author='&lt;&gt;&amp;&quot;&apos;&amp;amp;' tags='&#1114111;&#x10FFFF;&#xe9;&#XE9;'/></R>",
        "<R presetAuthor='&#X263a; &#x263A; &#9786;' presetTags='&#9;&#13;&#32;'/>",
        "not xml at all",
    };
    const auto folder = test::makeTemporaryFolder ("outline");
    for (const auto* document : documents)
    {
        SCOPED_TRACE (document);
        const auto file = folder.getChildFile ("P.ovp");
        file.replaceWithText (juce::String::fromUTF8 (document));
        const auto whole = parseUntrustedXmlFile (file);
        // Where the full parse refuses a document, default metadata is expected. The quick reader
        // must then not return values it met before it came to the fault.
        const auto expected =
            whole.element != nullptr ? presets::readPresetMetadata (*whole.element) : PresetMetadata{};
        const auto read = readPresetMetadata (file);
        EXPECT_EQ (read.rating, expected.rating);
        EXPECT_EQ (read.tags, expected.tags);
        EXPECT_EQ (read.author, expected.author);
    }
}
} // namespace
} // namespace preset_files_test
