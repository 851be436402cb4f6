/*
 * Checks the paths and file helpers of the plug-in host: its data folder, the worker executable
 * beside the running binary, the rule for VST3 support libraries, and the atomic text write. The
 * path rules run over tables of literal names, which need not exist. The other tests work on the
 * real file system, under the test home or a temporary folder.
 */
#include "hosting/PluginHostFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace plugin_host_folder_test
{
namespace
{
TEST (PluginHostFolderTest, FolderIsTheSharedApplicationDataFolderAndIsCreated)
{
    const auto folder = tessivane::getPluginHostFolder();
    EXPECT_EQ (folder, tessivane::test::testHome().getChildFile (".config/Orvanta/Tessivane/PluginHost"));
    // Nothing else in this test makes the folder, so asking for its path has to create it.
    EXPECT_TRUE (folder.isDirectory());
}

TEST (PluginHostFolderTest, TheWorkerIsBesideTheBinaryOfEveryProgram)
{
    struct Case
    {
        const char* image;
        const char* worker;
    };
    // Just the last path component changes, even deep inside a bundle: libTessivaneFX.so gives
    // TessivaneHost in the same folder.
    const Case cases[] = {
        {"/usr/local/bin/Tessivane", "/usr/local/bin/TessivaneHost"},
        {"/home/u/.vst3/TessivaneFX.vst3/Contents/x86_64-linux/TessivaneFX.so",
         "/home/u/.vst3/TessivaneFX.vst3/Contents/x86_64-linux/TessivaneHost"},
        {"/home/u/.lv2/TessivaneFX.lv2/libTessivaneFX.so", "/home/u/.lv2/TessivaneFX.lv2/TessivaneHost"},
        {"/Tessivane", "/TessivaneHost"},
    };
    for (const auto& test : cases)
        EXPECT_EQ (tessivane::scanWorkerExecutableFor (juce::File (test.image)).getFullPathName(), test.worker);
}

TEST (PluginHostFolderTest, TheRunningImageIsFoundThroughLinks)
{
    // The test program itself: the kernel's name for it, whatever path started it.
    const auto self = juce::File ("/proc/self/exe").getLinkedTarget();
    EXPECT_EQ (tessivane::runningImageFile(), self);
    EXPECT_EQ (tessivane::findScanWorkerExecutable(), self.getSiblingFile ("TessivaneHost"));
}

TEST (PluginHostFolderTest, SupportLibrariesOfVst3BundlesAreRecognised)
{
    struct Case
    {
        const char* path;
        bool support;
    };
    // A .dll counts when a folder above it is named VST3 or ends in .vst3, in either case and with
    // either slash. In /a/VST3.dll the name belongs to the file itself, so it does not.
    const Case cases[] = {
        {"/a/VST3/helper.dll", true},
        {"/a/vst3/helper.DLL", true},
        {"/a/Synth.VST3/Contents/helper.dll", true},
        {"C:\\Program Files\\Common Files\\VST3\\helper.dll", true},
        {"/a/plugins/helper.dll", false},
        {"/a/VST3/Synth.vst3", false},
        {"/a/VST3.dll", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ (tessivane::isVst3SupportDll (test.path), test.support) << test.path;
}

TEST (PluginHostFolderTest, AtomicWriteReplacesTheWholeFileOrNothing)
{
    const auto folder = tessivane::test::makeTemporaryFolder ("atomic");
    const auto target = folder.getChildFile ("plugins.xml");
    // Longer than the new text, so overwriting in place without truncating would leave a tail and
    // fail the comparison.
    target.replaceWithText ("a much longer earlier content");
    EXPECT_TRUE (tessivane::writeTextFileAtomically (target, juce::String::fromUTF8 ("new \xc3\xa9")));
    EXPECT_EQ (target.loadFileAsString(), juce::String::fromUTF8 ("new \xc3\xa9"));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file is left";

    // A target whose folder cannot be written keeps its content (root writes anywhere).
    if (::geteuid() == 0)
        return;
    // The file itself stays writable, so falling back to writing straight into it would show up as
    // changed content.
    folder.setReadOnly (true);
    EXPECT_FALSE (tessivane::writeTextFileAtomically (target, "lost"));
    folder.setReadOnly (false);
    EXPECT_EQ (target.loadFileAsString(), juce::String::fromUTF8 ("new \xc3\xa9"));
}
} // namespace
} // namespace plugin_host_folder_test
