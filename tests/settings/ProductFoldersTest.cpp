/*
 * Exercises ProductFolders against real files in temporary folders: which folders it makes, how it
 * reads and saves the settings file, and which links it follows. A typical test puts a file or
 * link in place, lets an instance load or set a value, then parses the saved file separately, so
 * the check is on what reached the disk. The fixture sets up the user folders before the test body
 * runs, so instances belong inside a test.
 */
#include "settings/ProductFolders.h"
#include "settings/UserFolders.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace product_folders_test
{
namespace
{
using tessivane::Edition;

// Each test gets its own data, cache and state folders, so no test sees another's files.
class ProductFoldersTest : public ::testing::Test
{
protected:
    juce::File settingsFile() const { return root.getChildFile ("data/Orvanta/Settings/Tessivane.ovs"); }

    // Follows links, since it uses stat. The mask drops the file type and keeps the permission,
    // set-id and sticky bits, so 040700 becomes 0700.
    static int modeOf (const juce::File& folder)
    {
        struct stat info
        {
        };
        ::stat (folder.getFullPathName().toRawUTF8(), &info);
        return (int)(info.st_mode & 07777);
    }

    // Has to stay declared before root, which is initialised from it; members are built in
    // declaration order.
    tessivane::test::ScopedUserFolders user{"folders"};
    const juce::File root = user.root;
};

// Loading alone makes the folders and a settings file of 0 bytes, and that empty file still gives
// a root element to work with. The XML declaration, the product's tag and the CRLF line ends reach
// the disk with the first saved value.
TEST_F (ProductFoldersTest, FirstStartMakesPrivateFoldersAndAnEmptySettingsFileThenSavesTheProductRoot)
{
    ProductFolders product (Edition::standalone);
    product.loadProductSettings();

    const auto base = root.getChildFile ("data/Orvanta");
    EXPECT_EQ (product.getBaseFolder(), base);
    EXPECT_EQ (modeOf (base), 0700);
    EXPECT_EQ (modeOf (base.getChildFile ("Settings")), 0700);
    ASSERT_TRUE (settingsFile().existsAsFile());
    EXPECT_EQ (settingsFile().getSize(), 0);
    ASSERT_NE (product.productSettings(), nullptr);
    EXPECT_EQ (product.productSettings()->getNumAttributes(), 0);

    product.setIntSetting ("RenderQuality", 2, true);
    const auto text = settingsFile().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Tessivane_GLOBAL_SETTINGS"));
    EXPECT_TRUE (text.contains ("RenderQuality=\"2\""));
    EXPECT_TRUE (text.endsWith ("\r\n"));
}

// A settings file the reader refuses is kept aside whole before anything is written in its place.
TEST_F (ProductFoldersTest, ARefusedSettingsFileIsKeptAsideAndNeverReplacedByASaveFromEmpty)
{
    const std::string good = "<Tessivane_GLOBAL_SETTINGS RenderQuality=\"2\" TextSize=\"1\"/>";
    auto withNul = good;
    withNul[good.find ("TextSize")] = '\0';
    // Three kinds of damage: a cut after 30 bytes, inside the first attribute name; a zero byte in
    // place of the T of TextSize; and a root that is never closed.
    for (const auto& bytes : {good.substr (0, 30), withNul, std::string ("<Tessivane_GLOBAL_SETTINGS a=\"1\">")})
    {
        const auto kept = settingsFile().getSiblingFile ("Tessivane.ovs.damaged");
        kept.deleteFile();
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (settingsFile().replaceWithData (bytes.data(), bytes.size()));

        ProductFolders product (Edition::standalone);
        // No load comes first: setting a value must itself notice the refused file and move it
        // aside before saving.
        product.setIntSetting ("ToolboxSize", 1, true);
        ASSERT_TRUE (kept.existsAsFile());
        // Compared as raw bytes with a length, because text handling would stop at the zero byte.
        juce::MemoryBlock still;
        ASSERT_TRUE (kept.loadFileAsData (still));
        EXPECT_EQ (std::string (static_cast<const char*> (still.getData()), still.getSize()), bytes);
        const auto saved = juce::parseXML (settingsFile());
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getIntAttribute ("ToolboxSize"), 1);
    }

    // A refused file written by another program after this one read: kept aside by the save too.
    ProductFolders product (Edition::standalone);
    // This reads the good file saved in the last round, so the instance holds valid settings when
    // the damage appears. The save has to look at the file again to find it.
    product.loadProductSettings();
    settingsFile().getSiblingFile ("Tessivane.ovs.damaged").deleteFile();
    ASSERT_TRUE (settingsFile().replaceWithText ("<Tessivane_GLOBAL_SETTINGS"));
    product.setIntSetting ("TextSize", 2, true);
    EXPECT_EQ (settingsFile().getSiblingFile ("Tessivane.ovs.damaged").loadFileAsString(),
               "<Tessivane_GLOBAL_SETTINGS");
    EXPECT_EQ (juce::parseXML (settingsFile())->getIntAttribute ("TextSize"), 2);
}

TEST_F (ProductFoldersTest, AttributesAreHeldAndSavedInNameOrderIgnoringCase)
{
    ProductFolders folders;
    // Called for the folder it makes: the file written next needs it, and nothing has been loaded
    // yet.
    folders.getSettingsFolder();
    settingsFile().replaceWithText ("<Tessivane_GLOBAL_SETTINGS b=\"1\" A=\"2\" c=\"3\"/>");
    folders.loadProductSettings();
    folders.saveProductSettings();

    const auto saved = juce::XmlDocument::parse (settingsFile());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getTagName(), "Tessivane_GLOBAL_SETTINGS");
    ASSERT_EQ (saved->getNumAttributes(), 3);
    EXPECT_EQ (saved->getAttributeName (0), "A");
    EXPECT_EQ (saved->getAttributeName (1), "b");
    EXPECT_EQ (saved->getAttributeName (2), "c");
}

TEST_F (ProductFoldersTest, ChildElementsAreDroppedAndAForeignRootTagIsKept)
{
    ProductFolders folders;
    folders.getSettingsFolder();
    settingsFile().replaceWithText ("<Other x=\"1\"><child/></Other>");
    folders.loadProductSettings();
    folders.saveProductSettings();

    const auto saved = juce::XmlDocument::parse (settingsFile());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getTagName(), "Other");
    EXPECT_EQ (saved->getNumChildElements(), 0);
}

TEST_F (ProductFoldersTest, UnusableFilesReadAsAnEmptyRootAndAreReplacedAtTheNextSave)
{
    // Nesting this deep once overflowed the parser's stack.
    const auto deeplyNested = juce::String::repeatedString ("<x>", 100000);
    // The third text is well-formed XML and is refused for its document type declaration; the last
    // opens 100,000 elements and closes none.
    for (juce::String content : {juce::String ("not xml at all"), juce::String(),
                                 juce::String ("<!DOCTYPE x [<!ENTITY e \"v\">]><x a=\"&e;\"/>"), deeplyNested})
    {
        ProductFolders folders;
        folders.getSettingsFolder();
        settingsFile().replaceWithText (content);
        folders.loadProductSettings();
        SCOPED_TRACE (content.substring (0, 60));
        ASSERT_NE (folders.productSettings(), nullptr);
        EXPECT_EQ (folders.productSettings()->getTagName(), "Tessivane_GLOBAL_SETTINGS");
        EXPECT_EQ (folders.productSettings()->getNumAttributes(), 0);

        folders.setIntSetting ("TextSize", 1, true);
        const auto saved = juce::XmlDocument::parse (settingsFile());
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getIntAttribute ("TextSize"), 1);
    }
}

TEST_F (ProductFoldersTest, AWriterReloadsFirstSoAnotherInstancesValueIsKept)
{
    ProductFolders first;
    ProductFolders second;
    first.loadProductSettings();
    second.loadProductSettings();

    first.setIntSetting ("RenderQuality", 0, true);
    // The second instance read the file before the first one saved, so it holds no RenderQuality
    // yet. Reloading takes that value in before its own is set and saved.
    second.loadProductSettings();
    second.setIntSetting ("TextSize", 2, true);

    const auto saved = juce::XmlDocument::parse (settingsFile());
    ASSERT_NE (saved, nullptr);
    // The stored value is 0, which is also what a plain getIntAttribute returns for a missing
    // attribute; the default -5 tells the two apart.
    EXPECT_EQ (saved->getIntAttribute ("RenderQuality", -5), 0);
    EXPECT_EQ (saved->getIntAttribute ("TextSize"), 2);
}

// Asking for the presets or news path also makes the folder, as the isDirectory checks show.
TEST_F (ProductFoldersTest, EditionsShareTheSettingsFileButNotThePresetsFolder)
{
    ProductFolders standalone (Edition::standalone);
    ProductFolders effect (Edition::effect);
    EXPECT_EQ (standalone.getProductSettingsFile(), effect.getProductSettingsFile());
    EXPECT_TRUE (effect.getPresetsFolder().getFullPathName().endsWith ("/TessivaneFX"));
    EXPECT_TRUE (standalone.getPresetsFolder().getFullPathName().endsWith ("/Tessivane"));
    EXPECT_TRUE (effect.getPresetsFolder().isAChildOf (effect.getBaseFolder()));
    EXPECT_TRUE (effect.getPresetsFolder().isDirectory());
    EXPECT_TRUE (juce::File (effect.getNewsFile()).getParentDirectory().isDirectory());
    EXPECT_TRUE (effect.getNewsFile().endsWith ("/News/Tessivane.ovn"));
}

TEST_F (ProductFoldersTest, OurOwnBaseFolderLinkIsFollowed)
{
    const auto target = root.getChildFile ("elsewhere");
    target.createDirectory();
    root.getChildFile ("data").createDirectory();
    // The file the method is called on becomes the link's target and the argument is the new link.
    // It must be in place before an instance first looks for its base folder.
    ASSERT_TRUE (target.createSymbolicLink (root.getChildFile ("data/Orvanta"), true));

    ProductFolders folders;
    folders.setIntSetting ("TextSize", 1, true);
    EXPECT_TRUE (target.getChildFile ("Settings/Tessivane.ovs").existsAsFile());
}

TEST_F (ProductFoldersTest, ALinkOwnedByAnotherUserIsNeverFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";

    const auto target = root.getChildFile ("theirs");
    target.createDirectory();
    root.getChildFile ("data").createDirectory();
    const auto link = root.getChildFile ("data/Orvanta");
    ASSERT_TRUE (target.createSymbolicLink (link, true));
    // lchown changes the link itself where chown would follow it, so it takes both calls to make
    // link and target belong to another user.
    ASSERT_EQ (::lchown (link.getFullPathName().toRawUTF8(), 12345, 12345), 0);
    ASSERT_EQ (::chown (target.getFullPathName().toRawUTF8(), 12345, 12345), 0);

    EXPECT_FALSE (tessivane::isTrustedFolder (link));
    ProductFolders folders;
    folders.setIntSetting ("TextSize", 1, true);
    // Nothing may land in the other user's folder, yet the value stays readable in memory:
    // refusing the folder costs the saving, not the settings of the running instance.
    EXPECT_EQ (target.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    ASSERT_NE (folders.productSettings(), nullptr);
    EXPECT_EQ (folders.productSettings()->getIntAttribute ("TextSize"), 1);
}
} // namespace
} // namespace product_folders_test
