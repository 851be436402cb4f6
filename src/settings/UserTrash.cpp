/*
 * Moves an item into the desktop trash by writing a small record of its origin and then renaming
 * the item beside it. The record always comes first, because creating it reserves the name; the
 * item follows only once that has worked. When the move fails, both the record and any partial
 * copy are removed again, so the trash lists nothing it does not hold.
 */
#include "settings/UserTrash.h"

#include "base/FileNames.h"
#include "settings/UserFolders.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tessivane
{
namespace
{
// The info file is created exclusively, so two moves of items with one name never share it.
bool createInfoFile (const juce::File& info, const juce::String& contents)
{
    const auto descriptor = ::open (info.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    const auto bytes = contents.toStdString();
    const auto written = ::write (descriptor, bytes.data(), bytes.size());
    const auto closed = ::close (descriptor) == 0;
    // A short write counts as a failure too, and the half-written record is deleted so that its
    // name becomes free again.
    if (written != (ssize_t)bytes.size() || !closed)
    {
        info.deleteFile();
        return false;
    }
    return true;
}

// Escaping turns a percent sign into "%25", so a name that really contains "%2F" becomes "%252F"
// and the slash replacement leaves it alone.
juce::String trashInfoText (const juce::File& item)
{
    // Paths are percent-encoded as URLs are; the slashes stay.
    const auto path = juce::URL::addEscapeChars (item.getFullPathName(), false).replace ("%2F", "/");
    const auto now = juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S");
    return "[Trash Info]\nPath=" + path + "\nDeletionDate=" + now + "\n";
}
} // namespace

juce::File userTrashFolder()
{
    return productDataFolder().getParentDirectory().getChildFile ("Trash");
}

bool moveToUserTrash (const juce::File& item)
{
    if (item.getFullPathName().isEmpty() || !item.exists())
        return false;
    const auto trash = userTrashFolder();
    const auto files = trash.getChildFile ("files");
    const auto infos = trash.getChildFile ("info");
    if (!createPrivateFolder (files) || !createPrivateFolder (infos))
        return false;

    const auto name = item.getFileName();
    for (int attempt = 1; attempt < 10000; ++attempt)
    {
        // The first try uses the plain name, later ones a number: "take.wav", then "take.wav.2",
        // then "take.wav.3".
        const auto trashName = attempt == 1 ? name : name + "." + juce::String (attempt);
        const auto placedInfo = placeInFolder (infos, trashName + ".trashinfo");
        const auto placedDestination = placeInFolder (files, trashName);
        if (!placedInfo || !placedDestination)
            return false;
        const auto& info = *placedInfo;
        const auto& destination = *placedDestination;
        if (destination.exists() || !createInfoFile (info, trashInfoText (item)))
            continue;
        if (std::rename (item.getFullPathName().toRawUTF8(), destination.getFullPathName().toRawUTF8()) == 0)
            return true;
        // Across file systems the item is copied and only then deleted.
        const auto crossesDevices = errno == EXDEV;
        // Only single files are copied across file systems; a folder there is refused and stays
        // where it was.
        if (crossesDevices && item.existsAsFile() && item.copyFileTo (destination) && item.deleteFile())
            return true;
        destination.deleteFile();
        info.deleteFile();
        return false;
    }
    return false;
}
} // namespace tessivane
