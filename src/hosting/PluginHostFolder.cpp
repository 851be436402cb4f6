#include "hosting/PluginHostFolder.h"

#include "settings/UserFolders.h"

#include <dlfcn.h>

namespace tessivane
{
juce::File getPluginHostFolder()
{
    const auto folder = productApplicationDataFolder().getChildFile ("Tessivane/PluginHost");
    createPrivateFolder (folder);
    return folder;
}

juce::File scanWorkerExecutableFor (const juce::File& image)
{
    for (auto folder = image.getParentDirectory();; folder = folder.getParentDirectory())
    {
        if (folder.getParentDirectory() == folder)
            return image.getSiblingFile ("TessivaneHost");
        if (folder.getFileName() == "Contents")
            return folder.getChildFile ("Helpers/TessivaneHost.app/Contents/MacOS/TessivaneHost");
    }
}

juce::File findScanWorkerExecutable()
{
    Dl_info info {};
    juce::File image;
    if (::dladdr (reinterpret_cast<const void*> (&findScanWorkerExecutable), &info) != 0 && info.dli_fname != nullptr
        && juce::File::isAbsolutePath (juce::String::fromUTF8 (info.dli_fname)))
        image = juce::File (juce::String::fromUTF8 (info.dli_fname));
    // A program started through a relative path reports it relative: the running executable is the
    // same file.
    if (image == juce::File())
        image = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    return scanWorkerExecutableFor (image);
}

void writeTextFileAtomically (const juce::File& target, const juce::String& text)
{
    juce::TemporaryFile temporary (target);
    {
        juce::FileOutputStream stream (temporary.getFile(), 16384);
        if (!stream.openedOk())
            return;
        stream.setPosition (0);
        stream.truncate();
        const auto utf8 = text.toStdString();
        if (!stream.write (utf8.data(), utf8.size()))
            return;
        stream.flush();
        if (stream.getStatus().failed())
            return;
    }
    if (temporary.getFile().loadFileAsString() == text)
        temporary.overwriteTargetFileWithTemporary();
}

bool isVst3SupportDll (const juce::String& path)
{
    const auto slashed = path.replaceCharacter ('\\', '/');
    if (!slashed.endsWithIgnoreCase (".dll"))
        return false;
    juce::StringArray parts;
    parts.addTokens (slashed, "/", "");
    for (int i = 0; i < parts.size() - 1; ++i)
        if (parts[i].equalsIgnoreCase ("VST3") || parts[i].endsWithIgnoreCase (".vst3"))
            return true;
    return false;
}

int countKnownTypes (const KnownPlugins& list) { return list.getNumTypes(); }
} // namespace tessivane
