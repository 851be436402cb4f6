#pragma once

#include "presetlibrary/FileStamp.h"
#include "presetlibrary/PresetLibrary.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace tessivane::test
{
// The library with its protected state in reach of the tests, counting its rebuilds.
class TestLibrary : public presets::PresetLibrary
{
public:
    using PresetLibrary::artwork;
    using PresetLibrary::favouriteKeys;
    using PresetLibrary::folderItems;
    using PresetLibrary::getScanHandOver;
    using PresetLibrary::places;
    using PresetLibrary::presetItems;
    using PresetLibrary::rescanRequested;
    using PresetLibrary::scanEntries;
    using PresetLibrary::scanGeneration;

    ~TestLibrary() override { stopScan(); }

    // Lets the scanner's hand-overs arrive until the scan has finished (false after 30 s).
    bool waitForScan()
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 30000;
        while (isScanning() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        return !isScanning();
    }

    // Lets the bank pictures being looked at arrive (false after 30 s).
    bool waitForArtwork()
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 30000;
        while (isLoadingArtwork() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        return !isLoadingArtwork();
    }

    void scanAndWait()
    {
        startScan();
        ASSERT_TRUE (waitForScan());
    }

    // Indices of items, by preset name, in the order of the visible rows.
    juce::StringArray visibleNames() const
    {
        juce::StringArray names;
        for (auto index : getVisibleRows())
            names.add (getPresetItems()[index].name);
        return names;
    }

    int indexOf (const juce::String& name) const
    {
        for (int i = 0; i < getPresetItems().size(); ++i)
            if (getPresetItems()[i].name == name)
                return i;
        return -1;
    }

    bool pollGuardSet() const { return pollGuard; }
    const juce::String& lastPolled() const { return lastPolledPath; }

    int rebuilds = 0;
    int queuedStepRuns = 0;

protected:
    void presetListsChanged() override { ++rebuilds; }
    void runQueuedPresetSteps() override { ++queuedStepRuns; }
};

// A file's modification time to the nanosecond, to put back after a change that should go unnoticed.
inline timespec modificationTimeOf (const juce::File& file)
{
    tessivane::presets::FileStatus info{};
    ::stat (file.getFullPathName().toRawUTF8(), &info);
    return info.st_mtim;
}

inline bool setModificationTime (const juce::File& file, timespec time)
{
    const timespec times[2] = {time, time};
    return ::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0) == 0;
}

// A patch file as the editor writes it, with optional metadata attributes and children.
inline juce::File writePresetFile (const juce::File& file, const juce::String& inside = {})
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tessivane schema=\"1\" version=\"0.1.0\">"
                          "<GRAPH/>" +
                          inside + "</Tessivane>\n");
    return file;
}

inline juce::File writePresetFile (const juce::File& file, int rating, const juce::String& tags,
                                   const juce::String& author)
{
    juce::XmlElement metadata ("PresetMetadata");
    metadata.setAttribute ("rating", rating);
    metadata.setAttribute ("tags", tags);
    metadata.setAttribute ("author", author);
    return writePresetFile (file, metadata.toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()));
}

// A preset root in a private user folder, with the favourites and settings folder of that user.
class PresetLibraryTest : public ::testing::Test
{
protected:
    juce::File preset (const juce::String& pathInRoot) { return writePresetFile (root.getChildFile (pathInRoot)); }

    ScopedUserFolders user{"presets"};
    const juce::File root = user.root.getChildFile ("R");
    TestLibrary library;

    void SetUp() override
    {
        root.createDirectory();
        library.setRootFolder (root.getFullPathName());
    }
};
} // namespace tessivane::test

namespace tessivane::test
{
// Adds an item as a scan would find it at `pathInRoot` under the library's root (nothing on disk).
inline int addLibraryItem (TestLibrary& library, const juce::String& pathInRoot, int rating = 0,
                           const juce::String& tags = {}, const juce::String& author = {}, bool favourite = false)
{
    presets::PresetItem item;
    item.file = library.getRoots()[0].folder.getChildFile (pathInRoot + ".ovp");
    item.name = item.file.getFileNameWithoutExtension();
    item.key = library.getPresetKey (item.file);
    item.rating = rating;
    item.tags = tags;
    item.author = author;
    item.favourite = favourite;
    library.classifyPreset (item);
    library.presetItems.add (item);
    return library.presetItems.size() - 1;
}

inline void addLibraryFolder (TestLibrary& library, const juce::String& pathInRoot)
{
    presets::FolderItem item;
    item.folder = library.getRoots()[0].folder.getChildFile (pathInRoot);
    if (library.classifyFolder (item))
        library.folderItems.add (item);
}
} // namespace tessivane::test

namespace tessivane::test
{
// A small picture in the framework's encoding of the format.
inline juce::MemoryBlock encodePicture (juce::ImageFileFormat&& format, int width, int height)
{
    juce::Image image (juce::Image::RGB, width, height, true);
    image.clear (image.getBounds(), juce::Colours::orange);
    juce::MemoryOutputStream out;
    format.writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// Pictures named like PNG or JPEG files that must never be decoded into a picture: files cut short or
// damaged inside (the system's decoders carry on after such errors when asked through the framework),
// a GIF and a text.
inline std::vector<std::pair<const char*, juce::MemoryBlock>> damagedPictures()
{
    const auto png = encodePicture (juce::PNGImageFormat(), 64, 48);
    const auto jpeg = encodePicture (juce::JPEGImageFormat(), 64, 48);
    const auto cut = [] (const juce::MemoryBlock& bytes, std::size_t size)
    { return juce::MemoryBlock (bytes.getData(), size); };
    const auto scrambled = [] (juce::MemoryBlock bytes, std::size_t from)
    {
        for (auto i = from; i < bytes.getSize() - 2; i += 3)
            bytes[i] = (char)(bytes[i] ^ 0x5a);
        return bytes;
    };
    // A 1 x 1 GIF, whose decoder in the framework reads before its buffer on damaged input.
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04,
                                 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
                                 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    return {{"a PNG cut short", cut (png, png.getSize() - 20)},
            {"a PNG damaged inside", scrambled (png, 41)},
            {"a JPEG cut short", cut (jpeg, jpeg.getSize() / 2)},
            {"a JPEG damaged inside", scrambled (jpeg, jpeg.getSize() / 2)},
            {"a GIF", juce::MemoryBlock (gif, sizeof (gif))},
            {"a text", juce::MemoryBlock ("<html>not a picture</html>", 26)}};
}
} // namespace tessivane::test
