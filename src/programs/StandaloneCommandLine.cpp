/*
 * Checks the whole command line before acting on it, so one unknown argument refuses the start
 * even beside a valid option. Each argument is matched to an option or to nothing; when all match,
 * the first picks the text to print. The caller gets an exit status to end with, or an empty
 * result that lets the program start.
 */
#include "programs/StandaloneCommandLine.h"

#include "base/Utf8Text.h"
#include "settings/ProductVersion.h"
#include "settings/UserFolders.h"

#include <cstdio>
#include <string_view>

namespace tessivane::standalone
{
namespace
{
enum class Option
{
    help,
    version
};

// The match is exact and case-sensitive: "-V" is the version, while "-v" gives nothing and so
// counts as unknown.
std::optional<Option> knownOption (std::string_view argument)
{
    if (argument == "--help" || argument == "-h")
        return Option::help;
    if (argument == "--version" || argument == "-V")
        return Option::version;
    return std::nullopt;
}

void printVersion()
{
    std::printf ("Tessivane %s (build %s)\n", velmor::productVersion, velmor::buildIdentifier);
}

void printHelp()
{
    // Each path is a temporary std::string that lives until printf returns, so the c_str()
    // pointers passed below stay valid for the call.
    const auto path = [] (const juce::File& folder) { return folder.getFullPathName().toStdString(); };
    std::printf ("Usage: Tessivane [--help | --version]\n"
                 "\n"
                 "Tessivane is a modular patching environment: build instruments and effects from modules\n"
                 "and cables, play them from the on-screen keyboard or a MIDI device, and keep them as\n"
                 "presets. This is the standalone application; its effect edition, TessivaneFX, runs in\n"
                 "VST3 and LV2 hosts.\n"
                 "\n"
                 "Options:\n"
                 "  -h, --help     show this help and end\n"
                 "  -V, --version  show the version and end\n"
                 "\n"
                 "It needs a display (X11, or Wayland through XWayland) and plays through ALSA or JACK:\n"
                 "choose the devices under the settings menu, Audio/MIDI Settings.\n"
                 "\n"
                 "Folders:\n"
                 "  presets, wavetables, tunings  %s\n"
                 "  settings                      %s\n"
                 "  logs                          %s\n",
                 path (productDataFolder()).c_str(), path (productApplicationDataFolder()).c_str(),
                 path (productStateFolder().getChildFile ("Tessivane")).c_str());
}
} // namespace

std::optional<int> answerCommandLine (int argc, const char* const* argv)
{
    // Every argument must be an option the program knows; the first one is answered.
    for (int index = 1; index < argc; ++index)
        if (!knownOption (argv[index]))
        {
            // Escaped, so that a terminal shows the argument rather than obeying escape sequences in it.
            std::fprintf (stderr, "Tessivane: unknown argument \"%s\"\nTry \"Tessivane --help\" for the options.\n",
                          escapeBytesForLog (argv[index]).c_str());
            // With "--help --colour" this is reached at the second argument, before any help is
            // printed.
            return 2;
        }
    // The loop has matched every argument by now, so once argv[1] is known to exist its option can
    // be dereferenced.
    if (argc < 2)
        return std::nullopt;
    *knownOption (argv[1]) == Option::help ? printHelp() : printVersion();
    return 0;
}
} // namespace tessivane::standalone
