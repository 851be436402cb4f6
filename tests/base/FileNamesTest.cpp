/*
 * Checks how file names are split, joined to folders, numbered and stripped of control characters.
 * Most cases concern names that juce::File would interpret, such as a leading tilde, and names
 * that would lead out of the chosen folder. Placement is expected to keep a name literally or to
 * return nothing, never to alter it silently. Only the numbering test touches the disk.
 */
#include "base/FileNames.h"

#include <gtest/gtest.h>

namespace tessivane::file_names_test
{
namespace
{
TEST (NameBeforeExtension, CutsBeforeTheLastDotOnly)
{
    struct Case
    {
        const char* fileName;
        const char* name;
    };
    // The last dot counts even at the start or end of a name, so \".wav\" leaves nothing.
    for (const auto& test :
         {Case{"Bass.ovp", "Bass"}, Case{"archive.tar.gz", "archive.tar"}, Case{"No Extension", "No Extension"},
          Case{".wav", ""}, Case{"Trailing.", "Trailing"}, Case{"", ""}})
    {
        SCOPED_TRACE (test.fileName);
        EXPECT_EQ (nameBeforeExtension (test.fileName), juce::String (test.name));
    }
}

TEST (PlaceInFolder, JoinsANameAsWrittenOrRefusesIt)
{
    const juce::File folder ("/library/Bank");
    struct Case
    {
        const char* name;
        const char* placed; // empty: refused
    };
    // juce::File::getChildFile takes a name starting with a tilde for an absolute path and would
    // leave the folder. Three dots are an ordinary name, unlike one or two. A backslash is refused
    // although POSIX allows it in names.
    for (const auto& test :
         {Case{"Pad.ovp", "/library/Bank/Pad.ovp"}, Case{"~", "/library/Bank/~"}, Case{"~root", "/library/Bank/~root"},
          Case{"~/x", ""}, Case{".hidden", "/library/Bank/.hidden"}, Case{"...", "/library/Bank/..."}, Case{".", ""},
          Case{"..", ""}, Case{"", ""}, Case{"a/b", ""}, Case{"a\\b", ""}, Case{"/abs", ""}})
    {
        SCOPED_TRACE (test.name);
        const auto placed = placeInFolder (folder, juce::String::fromUTF8 (test.name));
        // An empty expected text stands for a refusal, and the path of a default juce::File is
        // empty too, so the next check holds for both outcomes.
        EXPECT_EQ (placed.has_value(), *test.placed != 0);
        EXPECT_EQ (placed.value_or (juce::File()).getFullPathName(), test.placed);
    }
    EXPECT_FALSE (placeInFolder (juce::File(), "Pad")) << "a folder without a path would make the name absolute";
    // The root already ends in a slash, which must not be doubled.
    EXPECT_EQ (placeInFolder (juce::File ("/"), "~")->getFullPathName(), "/~");
}

TEST (PlaceInFolder, ExportTargetsKeepTheTypedNameInTheChosenFolder)
{
    struct Case
    {
        const char* chosen;
        bool replaceOwnExtension;
        const char* placed;
    };
    // The flag decides whether a foreign extension is replaced or kept in front of the new one. An
    // extension that already matches stays as typed, whatever its case. A leading dot starts a
    // name, not an extension: \".x\" becomes \".x.zip\".
    for (const auto& test :
         {Case{"/out/~x", true, "/out/~x.zip"}, Case{"/out/~draft.wav", true, "/out/~draft.zip"},
          Case{"/out/~x.zip", true, "/out/~x.zip"}, Case{"/out/~x.ZIP", true, "/out/~x.ZIP"},
          Case{"/out/~draft.wav", false, "/out/~draft.wav.zip"}, Case{"/out/.zip", true, "/out/.zip"},
          Case{"/out/.x", true, "/out/.x.zip"}, Case{"/~root", true, "/~root.zip"}})
    {
        SCOPED_TRACE (test.chosen);
        const auto placed = placeExportTarget (juce::File (test.chosen), ".zip", test.replaceOwnExtension);
        EXPECT_EQ (placed.value_or (juce::File()).getFullPathName(), test.placed);
    }
    EXPECT_FALSE (placeExportTarget (juce::File(), ".zip", true));
}

TEST (PlaceInFolder, PathsBelowAFolderArePlacedPartByPart)
{
    const juce::File folder ("/work");
    // A tilde stays literal in every part, not just the last.
    EXPECT_EQ (placeBelowFolder (folder, "~/Deep/~x.ovp")->getFullPathName(), "/work/~/Deep/~x.ovp");
    // One empty, dotted or backslashed part refuses the whole path.
    for (const auto* refused : {"a/../b.ovp", "a//b.ovp", "./b.ovp", "", "a\\b/c.ovp"})
        EXPECT_FALSE (placeBelowFolder (folder, refused)) << refused;
}

TEST (PlaceInFolder, FreeNamesAreNumberedAsTheFrameworkNumbersThem)
{
    const auto folder = juce::File::createTempFile ("names");
    ASSERT_TRUE (folder.createDirectory());
    // The path is joined as text because getChildFile would resolve \"~.g\" against the home
    // folder.
    for (const auto* taken : {"Drums.g", "Drums2.g", "Kit 9.g", "Pad (2).g", "Scale.scl", "~.g"})
        juce::File (folder.getFullPathName() + "/" + taken).create();
    struct Case
    {
        const char* stem;
        const char* extension;
        bool brackets;
        const char* chosen;
    };
    // Numbering starts at 2 and skips taken names, so Drums gets 3. A stem ending in a digit gets
    // an underscore, or \"Kit 9\" would read as 92. A bracketed number is counted up, and a free
    // name stays unnumbered.
    for (const auto& test : {Case{"Drums", ".g", false, "Drums3.g"}, Case{"Kit 9", ".g", false, "Kit 9_2.g"},
                             Case{"Pad (2)", ".g", false, "Pad (3).g"}, Case{"Scale", ".scl", true, "Scale(2).scl"},
                             Case{"New", ".g", false, "New.g"}, Case{"~", ".g", false, "~2.g"}})
    {
        SCOPED_TRACE (test.stem);
        const auto chosen = placeUnusedInFolder (folder, test.stem, test.extension, test.brackets);
        ASSERT_TRUE (chosen.has_value());
        EXPECT_EQ (chosen->getParentDirectory(), folder);
        EXPECT_EQ (chosen->getFileName(), test.chosen);
    }
    EXPECT_FALSE (placeUnusedInFolder (folder, "a/b", ".g"));
    folder.deleteRecursively();
}

TEST (ControlCharacters, AreDroppedFromNames)
{
    // Covers ASCII controls, delete, the C1 range and the Unicode paragraph separator; each is
    // removed without a space in its place. The last pair must pass unchanged. Its literal is
    // split because the e after \\x9f would be read as another hex digit.
    const std::pair<juce::String, juce::String> cases[] = {
        {"Bass\nLine", "BassLine"},
        {juce::String ("Esc") + juce::String::charToString (0x1b) + "ape", "Escape"},
        {juce::String ("Del") + juce::String::charToString (0x7f), "Del"},
        {juce::String ("Next") + juce::String::charToString (0x85) + "Line", "NextLine"},
        {juce::String ("Para") + juce::String::charToString (0x2029), "Para"},
        {juce::String::fromUTF8 ("Gro\xc3\x9f"
                                 "e Caf\xc3\xa9"),
         juce::String::fromUTF8 ("Gro\xc3\x9f"
                                 "e Caf\xc3\xa9")},
    };
    for (const auto& [text, kept] : cases)
        EXPECT_EQ (withoutControlCharacters (text), kept);
}
} // namespace
} // namespace tessivane::file_names_test
