#pragma once

#include "catalogue/Edition.h"
#include "catalogue/SocketLabels.h"

#include <juce_core/juce_core.h>

#include <vector>

// What the module help says about each kind: its title, a summary, and connections to try, each
// between the kind and one other kind. Constant data; no user interface here.
namespace tessivane::ui
{
// One suggested connection between the kind whose help is shown and another kind. Sockets are the
// catalogue's socket names: `fromSocket` an output of `fromKind`, `toSocket` an input of `toKind`; the
// second sockets make a stereo pair (null when absent). The texts are static, so a value owns nothing.
struct HelpConnection
{
    Kind fromKind = 0;
    const char* fromSocket = nullptr;
    const char* fromSocket2 = nullptr;
    Kind toKind = 0;
    const char* toSocket = nullptr;
    const char* toSocket2 = nullptr;
    bool completeVoice = false; // builds a whole voice around the module rather than one cable

    bool isStereoPair() const noexcept { return fromSocket2 != nullptr || toSocket2 != nullptr; }
    bool operator== (const HelpConnection& other) const noexcept;
};

namespace moduleHelp
{
struct Suggestion
{
    juce::String title;
    juce::String explanation;
    HelpConnection connection;
};

// The panel's title for a kind: its display name, with the friendlier names of the descriptive style.
juce::String title (Kind kind, PatchLabelStyle style);

// The kind's own summary, or its catalogue description where it has none.
juce::String summary (Kind kind);

// The suggestions for a kind in the order the panel lists them: single connections first, stereo pairs
// after them, the whole-voice suggestion last. The effect edition offers the host track where the
// standalone offers a test tone or a drum hit.
std::vector<Suggestion> suggestions (Kind kind, Edition edition);
} // namespace moduleHelp
} // namespace tessivane::ui
