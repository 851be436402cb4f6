// Probing one file or identifier for the plug-in types it holds.

#include "scanworker/PluginScanWorker.h"

#include "hosting/DiagnosticLog.h"
#include "hosting/ScanFolders.h"
#include "patchfile/Lv2Text.h"

#include <cstring>
#include <dlfcn.h>
#include <sys/utsname.h>

namespace
{
// An LV2 instance is created with this rate and block size only to be described; no audio is
// processed with it.
constexpr double probeSampleRate = 44100.0;
constexpr int probeBlockSize = 512;

juce::String fileField (const juce::String& file)
{
    return "; file=" + AppStorage::escapeForLog (file);
}

// The shared object inside a VST3 bundle on this system: Contents/<architecture>-linux/<name>.so.
juce::File vst3Executable (const juce::File& bundle)
{
    utsname system{};
    ::uname (&system);
    // On x86_64, a bundle Foo.vst3 gives Foo.vst3/Contents/x86_64-linux/Foo.so.
    return bundle.getChildFile ("Contents")
        .getChildFile (juce::String (system.machine) + "-linux")
        .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
}

// Loads the bundle's executable before the format examines it, so that the loader's reason reaches
// the log when it fails. A loaded executable stays loaded until the process ends. False when the
// loader refused the executable: the format would only fail the same way.
bool preloadVst3 (const juce::String& file)
{
    const auto bundle = PluginScan::expandHome (file);
    const auto executable = vst3Executable (bundle);
    // A missing bundle or executable is logged but still returns true, which leaves the decision
    // to the format's own check; only a refusal by dlopen stops the probe here.
    if (!bundle.isDirectory() || !executable.existsAsFile())
    {
        AppStorage::appendDiagnosticLog ("VST3 loader: could not create bundle" + fileField (file));
        return true;
    }
    // RTLD_NOW resolves all symbols at once, so a missing function fails here with a reason and
    // not later at its first call. RTLD_LOCAL keeps the executable's symbols from serving
    // libraries loaded after it.
    if (::dlopen (executable.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL) != nullptr)
    {
        AppStorage::appendDiagnosticLog ("VST3 loader: executable loaded" + fileField (file));
        return true;
    }
    // The loader's text names symbols and paths byte for byte: it need not be UTF-8.
    const char* reason = ::dlerror();
    AppStorage::appendDiagnosticLog ("VST3 loader failed: " +
                                     (reason != nullptr ? AppStorage::escapeForLog (reason, std::strlen (reason))
                                                        : juce::String ("unknown loader error")) +
                                     fileField (file));
    return false;
}

// Probes load nothing outside the folders that the format searches for this request: a VST3 file
// must lie inside them, an LV2 identifier must be one of the plug-ins found there.
bool isInsideScanFolders (juce::AudioPluginFormat& format, const juce::String& file,
                          const juce::String& additionalFolders)
{
    const auto folders = PluginScan::combinedSearchPath (format, additionalFolders);
    // LV2 candidates are URIs, not paths, so liesInside could not judge them; each LV2 probe
    // repeats the recursive search and looks for the exact identifier in it.
    if (format.getName() == "LV2")
        return format.searchPathsForPlugins (folders, true, true).contains (file);
    return PluginScan::liesInside (file, folders);
}
} // namespace

// Runs on the message thread, called by handleAsyncUpdate. A refused file, an unknown format name
// or an exception from a format still ends in a reply, with an empty list or the types found so
// far, because each request is owed one. Only the LV2 path leaves the reply to probeByInstance.
void PluginScanWorker::probe (const juce::String& formatName, const juce::String& file,
                              const juce::String& additionalFolders)
{
    AppStorage::appendDiagnosticLog (
        "Scan worker: findAllTypesForFile begin; format=" + AppStorage::escapeForLog (formatName) +
        ", file=" + AppStorage::escapeForLog (file) + ", thread=message");

    // Outside the try, so that types added before an exception still reach the reply.
    juce::OwnedArray<juce::PluginDescription> results;
    juce::Array<juce::AudioPluginFormat*> candidates;
    for (auto* format : formats)
        if (format->getName() == formatName)
            candidates.add (format);

    try
    {
        for (auto* format : candidates)
        {
            // Must stay ahead of preloadVst3 and the format's own calls on the file: dlopen
            // already runs a library's initialisers.
            if (!isInsideScanFolders (*format, file, additionalFolders))
            {
                AppStorage::appendDiagnosticLog ("Probe refused: not inside the scan folders" + fileField (file));
                continue;
            }
            if (formatName == "VST3" && (file.startsWithChar ('/') || file.startsWithChar ('~')) && !preloadVst3 (file))
                continue;

            if (!format->fileMightContainThisPluginType (file))
            {
                AppStorage::appendDiagnosticLog ("Probe rejected by worker metadata check" + fileField (file) +
                                                 ", reason=");
                continue;
            }
            if (formatName == "LV2")
            {
                probeByInstance (*format, file);
                // Leaves the method, not just the loop: the reply at the end would be a second one
                // for this request.
                return;
            }
            format->findAllTypesForFile (results, file);
        }
    }
    catch (const std::exception& failure)
    {
        AppStorage::appendDiagnosticLog ("Scan worker C++ exception: " +
                                         AppStorage::escapeForLog (juce::String (failure.what())) + fileField (file));
    }
    catch (...)
    {
        AppStorage::appendDiagnosticLog ("Scan worker: unknown C++ exception" + fileField (file));
    }
    replyToProbe (formatName, file, results);
}

void PluginScanWorker::probeByInstance (juce::AudioPluginFormat& format, const juce::String& identifier)
{
    juce::PluginDescription description;
    description.pluginFormatName = format.getName();
    description.fileOrIdentifier = identifier;

    // Set before creation starts: handleAsyncUpdate then takes no further request until this one
    // is answered, which keeps replies in the order of the requests.
    instanceProbePending = true;
    // The destructor resets aliveToken, so a message still queued after it finds the token expired
    // and touches no member.
    const std::weak_ptr<int> alive = aliveToken;
    const auto formatName = format.getName();
    format.createPluginInstanceAsync (
        description, probeSampleRate, probeBlockSize,
        [this, alive, identifier, formatName] (std::unique_ptr<juce::AudioPluginInstance> created,
                                               const juce::String& error)
        {
            // callAsync takes a std::function, which must be copyable, and a unique_ptr is not;
            // the shared holder carries the instance into the second message.
            auto holder = std::make_shared<std::unique_ptr<juce::AudioPluginInstance>> (std::move (created));
            juce::MessageManager::callAsync (
                [this, alive, identifier, formatName, holder, error]
                {
                    if (alive.expired())
                        return;
                    juce::OwnedArray<juce::PluginDescription> results;
                    if (*holder != nullptr)
                    {
                        try
                        {
                            // Owned here until it is filled, so a throwing plug-in leaks nothing
                            // and no half-filled description enters the results.
                            auto filled = std::make_unique<juce::PluginDescription>();
                            (*holder)->fillInPluginDescription (*filled);
                            results.add (filled.release());
                        }
                        catch (...)
                        {
                            results.clear();
                            AppStorage::appendDiagnosticLog (formatName + " description failed" +
                                                             fileField (identifier));
                        }
                    }
                    else
                    {
                        AppStorage::appendDiagnosticLog (formatName + " creation failed: " +
                                                         AppStorage::escapeForLog (error) + fileField (identifier));
                    }
                    // The instance goes before the reply: a plug-in that crashes while being
                    // destroyed ends the worker with no reply sent, so its types are not reported.
                    holder->reset();
                    replyToProbe (formatName, identifier, results);
                    // Cleared before the queue is woken: handleAsyncUpdate returns early during
                    // the probe, and requests that arrived meanwhile would otherwise wait until
                    // another one came.
                    instanceProbePending = false;
                    triggerAsyncUpdate();
                });
        });
}

void PluginScanWorker::replyToProbe (const juce::String& formatName, const juce::String& file,
                                     const juce::OwnedArray<juce::PluginDescription>& results)
{
    juce::XmlElement list ("LIST");
    for (auto* description : results)
    {
        // Comes before the log line and createXml, so both use the texts as this call leaves them.
        tessivane::readLv2DescriptionAsUtf8 (*description);
        AppStorage::appendDiagnosticLog ("Scan type: name=" + AppStorage::escapeForLog (description->name) +
                                         ", instrument=" + (description->isInstrument ? "yes" : "no") + ", category=" +
                                         AppStorage::escapeForLog (description->category) + fileField (file));
        list.addChildElement (description->createXml().release());
    }
    AppStorage::appendDiagnosticLog (
        "Scan worker: findAllTypesForFile complete; format=" + AppStorage::escapeForLog (formatName) +
        ", file=" + AppStorage::escapeForLog (file) + ", types=" + juce::String (results.size()));
    sendReply (list.toString());
}
