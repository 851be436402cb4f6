#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tessivane
{
// The files of the plug-in host folder decide which plug-ins the hosts load and probe: they are read
// only when they are this user's own (a regular file, not a symbolic link, owned by this user and
// writable by nobody else). Anything else is set aside, never read.
enum class OwnFile
{
    missing,
    own,
    notOwn
};

OwnFile checkOwnFile (const juce::File& file);

// Renames the file to "<name>.<label>-<yyyyMMdd-HHmmss>" beside it ("-2", "-3", ... added when that
// name is taken) and logs the move with the reason. Returns the new file, or none when the file could
// not be moved (it is then left as it was).
juce::File setFileAside (const juce::File& file, const juce::String& label, const juce::String& reason);

// The files set aside from this one (newest name last).
juce::Array<juce::File> filesSetAside (const juce::File& file);

// The text of a small file of this user's own. Nothing when it is missing or larger than maxBytes;
// a file that is not the user's own is set aside ("untrusted") and gives nothing.
[[nodiscard]] std::optional<juce::String> readOwnTextFile (const juce::File& file, juce::int64 maxBytes);
} // namespace tessivane
