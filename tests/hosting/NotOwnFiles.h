#pragma once

#include <juce_core/juce_core.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace tessivane::test
{
// Ways a file in the user's folder can be one the user does not control: each turns an existing file
// of ours into such a file and returns false when this machine cannot (another user's file needs root).
struct NotOwnWay
{
    const char* name;
    std::function<bool (const juce::File&)> make;
};

inline std::vector<NotOwnWay> notOwnWays()
{
    return {
        {"writable by others",
         [] (const juce::File& file) { return ::chmod (file.getFullPathName().toRawUTF8(), 0666) == 0; }},
        {"writable by the group",
         [] (const juce::File& file) { return ::chmod (file.getFullPathName().toRawUTF8(), 0620) == 0; }},
        {"another user's", [] (const juce::File& file)
         { return ::geteuid() == 0 && ::chown (file.getFullPathName().toRawUTF8(), 65534, 65534) == 0; }},
        {"a symbolic link",
         [] (const juce::File& file)
         {
             const auto target = file.getSiblingFile (file.getFileName() + "-target");
             return file.moveFileTo (target) && target.createSymbolicLink (file, true);
         }},
    };
}

// The files set aside from this one ("<name>.<label>-<time>").
inline juce::Array<juce::File> setAsideFiles (const juce::File& file, const juce::String& label)
{
    return file.getParentDirectory().findChildFiles (juce::File::findFiles, false,
                                                     file.getFileName() + "." + label + "-*");
}
} // namespace tessivane::test
