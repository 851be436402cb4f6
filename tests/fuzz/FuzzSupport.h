#pragma once

// What every fuzz target shares: framework assertions raised while an input is read count as failures
// (JUCE_LOG_ASSERTIONS is on in the fuzz build), and a broken property aborts with a short reason.
// FuzzSupport.cpp installs the assertion logger for every target.

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tessivane::fuzz
{
inline bool readingAnInput = false;

// Those of static objects torn down at exit have nothing to do with the readers and are only printed.
class AssertionsAbort : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        std::fprintf (stderr, "%s\n", message.toRawUTF8());
        if (readingAnInput && message.startsWith ("JUCE Assertion failure"))
            std::abort();
    }
};

struct ReadingAnInput
{
    ReadingAnInput() { readingAnInput = true; }
    ~ReadingAnInput() { readingAnInput = false; }
};

[[noreturn]] inline void fail (const char* what, const juce::String& detail = {})
{
    std::fprintf (stderr, "%s: %s\n", what, detail.toRawUTF8());
    std::abort();
}

inline void check (bool holds, const char* what, const juce::String& detail = {})
{
    if (!holds)
        fail (what, detail);
}

// Whether the block holds exactly these bytes (the framework's comparison hands a null pointer to memcmp
// for empty blocks).
inline bool holdsBytes (const juce::MemoryBlock& block, const void* data, std::size_t size)
{
    return block.getSize() == size && (size == 0 || std::memcmp (block.getData(), data, size) == 0);
}

// Lays the input out as the file, byte for byte: an empty input gives an empty file (the framework's
// replaceWithData deletes the file for no bytes).
inline void writeInputFile (const juce::File& file, const void* data, std::size_t size)
{
    file.deleteFile();
    check (file.create().wasOk() && (size == 0 || file.appendData (data, size)), "could not write the input file");
}
} // namespace tessivane::fuzz

namespace tessivane::fuzz
{
// Points HOME and the XDG folders at a fresh folder of the target's own, so readers of the user's
// files read and write only there. Call once, before anything asks for a folder.
inline juce::File usePrivateHome (const char* name)
{
    const auto home =
        juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile (juce::String ("tessivane-fuzz-") + name + "-" + juce::String (juce::Random().nextInt64()));
    home.createDirectory();
    for (const auto* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        ::setenv (variable, home.getFullPathName().toRawUTF8(), 1);
    return home;
}
} // namespace tessivane::fuzz
