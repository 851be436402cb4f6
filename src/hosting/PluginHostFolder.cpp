#include "hosting/PluginHostFolder.h"

#include "settings/UserFolders.h"

#include <climits>
#include <cstdlib>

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
#if JUCE_MAC
    // The innermost enclosing bundle holds the worker as a helper application of its own.
    for (auto folder = image.getParentDirectory(); folder.getParentDirectory() != folder;
         folder = folder.getParentDirectory())
        if (folder.getFileName() == "Contents")
            return folder.getChildFile ("Helpers/TessivaneHost.app/Contents/MacOS/TessivaneHost");
#endif
    // Here every program keeps the worker beside its binary: the standalone's executable, the .so in a
    // VST3 bundle's architecture folder, the library at the top of the LV2 bundle.
    return image.getSiblingFile ("TessivaneHost");
}

juce::File runningImageFile()
{
    Dl_info info{};
    juce::String path;
    if (::dladdr (reinterpret_cast<const void*> (&findScanWorkerExecutable), &info) != 0 && info.dli_fname != nullptr)
        path = juce::String::fromUTF8 (info.dli_fname);
    // The program itself is named as it was started (possibly relative, or found on the search path):
    // the kernel knows the file it runs.
    if (!juce::File::isAbsolutePath (path))
        return juce::File ("/proc/self/exe").getLinkedTarget();
    // Links are followed, so a program or bundle linked from elsewhere finds the worker installed with it.
    char resolved[PATH_MAX];
    if (::realpath (path.toRawUTF8(), resolved) != nullptr)
        return juce::File (juce::String::fromUTF8 (resolved));
    return juce::File (path);
}

juce::File findScanWorkerExecutable()
{
    return scanWorkerExecutableFor (runningImageFile());
}

juce::String scanWorkerMissingText (const juce::File& worker)
{
    if (worker.existsAsFile())
        return {};
    return "Plug-in scanning is unavailable because TessivaneHost was not found at " + worker.getFullPathName() + ".";
}

bool writeTextFileAtomically (const juce::File& target, const juce::String& text)
{
    return replaceFilePrivately (target, text);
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

int countKnownTypes (const KnownPlugins& list)
{
    return list.getNumTypes();
}
} // namespace tessivane
