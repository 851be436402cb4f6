// Feeds arbitrary bytes through the same door as plug-in state, files and the clipboard, then through
// the patch reader. Beyond crashes, leaks and sanitizer reports it checks three properties:
// - a failed read leaves the caller's state exactly as it was;
// - what a successful read gives can be written and read again;
// - from then on writing and reading changes nothing.
// Framework assertions are compiled in (JUCE_LOG_ASSERTIONS) and count as failures.
// Built twice: as patch_reader the input is the whole block a file, host or clipboard gives; as
// plugin_state (TESSIVANE_FUZZ_PLUGIN_STATE) the input is the text a host hands back inside the
// framework's binary state form, so every input exercises that form.

#include "FuzzSupport.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"

#include <cstdint>

namespace
{
using tessivane::fuzz::fail;

// Large enough for a patch of 128 modules; larger inputs only make each run slower.
constexpr std::size_t maximumInputBytes = 1 << 20;

juce::String readText (const juce::String& text, tessivane::DocumentState& state)
{
    const auto parsed = tessivane::parseUntrustedXml (text);
    if (parsed.element == nullptr)
        fail ("written patch was refused as XML", juce::String ((int)parsed.refusal));
    return tessivane::readPatchXml (*parsed.element, state, false, {});
}

juce::String writeText (const tessivane::DocumentState& state)
{
    return tessivane::writePatchXml (state, {})->toString();
}

// A state no document could read into, so any change to it shows.
tessivane::DocumentState sentinelState()
{
    tessivane::DocumentState state;
    state.zoom = 7.0f;
    state.selectedSnapshot = 99;
    state.snapshotNames[5] = "sentinel";
    state.patch.bpm = -1.0f;
    return state;
}

bool isSentinel (const tessivane::DocumentState& state)
{
    return state.zoom == 7.0f && state.selectedSnapshot == 99 && state.snapshotNames[5] == "sentinel" &&
           state.patch.bpm == -1.0f && state.patch.modules.empty() && state.patch.cables.empty() &&
           state.patch.groups.empty() && state.snapshots[0] == nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const tessivane::fuzz::ReadingAnInput reading;
#if TESSIVANE_FUZZ_PLUGIN_STATE
    juce::MemoryOutputStream block;
    block.writeInt (0x21324356);
    block.writeInt ((int)size + 1);
    block.write (data, size);
    block.writeByte (0);
    const auto parsed = tessivane::parseUntrustedXmlState (block.getData(), block.getDataSize(), maximumInputBytes);
#else
    const auto parsed = tessivane::parseUntrustedXmlState (data, size, maximumInputBytes);
#endif
    if (parsed.element == nullptr)
        return 0;

    auto state = sentinelState();
    if (tessivane::readPatchXml (*parsed.element, state, false, {}).isNotEmpty())
    {
        if (!isSentinel (state))
            fail ("a failed read changed the caller's state", {});
        return 0;
    }

    const auto firstText = writeText (state);
    tessivane::DocumentState second;
    if (auto message = readText (firstText, second); message.isNotEmpty())
        fail ("a written patch did not read back", message + "\n" + firstText);

    const auto secondText = writeText (second);
    tessivane::DocumentState third;
    if (auto message = readText (secondText, third); message.isNotEmpty())
        fail ("a rewritten patch did not read back", message + "\n" + secondText);
    if (writeText (third) != secondText)
        fail ("writing and reading changed the patch", secondText + "\n----\n" + writeText (third));
    return 0;
}
