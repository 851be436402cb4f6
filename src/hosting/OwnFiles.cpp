/*
 * Reads small text files only after checking who owns them and who may write them. readOwnTextFile
 * asks checkOwnFile first, moves a refused file away through setFileAside, and checks size and
 * encoding before it returns text.
 */
#include "hosting/OwnFiles.h"

#include "base/Utf8Text.h"
#include "hosting/DiagnosticLog.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tessivane
{
OwnFile checkOwnFile (const juce::File& file)
{
    struct stat info
    {
    };
    // lstat looks at a link itself, so a symbolic link fails the regular-file test below. A path
    // that cannot be examined, for instance for lack of permission, counts as notOwn.
    if (file.getFullPathName().isEmpty() || ::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return errno == ENOENT ? OwnFile::missing : OwnFile::notOwn;
    // Mode 0644 passes, while 0664 fails on the group's write bit.
    const bool own = S_ISREG (info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    return own ? OwnFile::own : OwnFile::notOwn;
}

juce::File setFileAside (const juce::File& file, const juce::String& label, const juce::String& reason)
{
    const auto stem = file.getFileName() + "." + label + "-" + juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S");
    auto aside = file.getSiblingFile (stem);
    // A dangling link does not "exist", yet rename would replace it, so links are tested as well.
    for (int number = 2; aside.exists() || aside.isSymbolicLink(); ++number)
        aside = file.getSiblingFile (stem + "-" + juce::String (number));

    // rename moves a symbolic link itself, never what it points to.
    if (::rename (file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) != 0)
    {
        AppStorage::appendDiagnosticLog ("Could not set aside " + AppStorage::escapeForLog (file.getFullPathName()) +
                                         " (" + reason + "); it is left unread");
        return {};
    }
    AppStorage::appendDiagnosticLog ("Set aside " + AppStorage::escapeForLog (file.getFullPathName()) + " as " +
                                     AppStorage::escapeForLog (aside.getFileName()) + ": " + reason);
    return aside;
}

// The time in the name runs from year to second, so within one label the name order is the time
// order.
juce::Array<juce::File> filesSetAside (const juce::File& file)
{
    auto found = file.getParentDirectory().findChildFiles (juce::File::findFiles, false, file.getFileName() + ".*-*");
    found.sort();
    return found;
}

std::optional<juce::String> readOwnTextFile (const juce::File& file, juce::int64 maxBytes)
{
    switch (checkOwnFile (file))
    {
        case OwnFile::missing:
            return std::nullopt;
        case OwnFile::notOwn:
            setFileAside (file, "untrusted", "it is not this user's own file, or others may write it");
            return std::nullopt;
        case OwnFile::own:
            break;
    }
    // Checked before loading to keep a large file out of memory, and again on the bytes read in
    // case the file grew. Exactly maxBytes is accepted.
    if (file.getSize() > maxBytes)
        return std::nullopt;
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData (bytes) || (juce::int64)bytes.getSize() > maxBytes)
        return std::nullopt;
    // Bytes that are not UTF-8 never reach a string, whose functions could read past them.
    const auto text = withUncleanUtf8Replaced ({static_cast<const char*> (bytes.getData()), bytes.getSize()});
    return juce::String::fromUTF8 (text.data(), (int)text.size());
}
} // namespace tessivane
