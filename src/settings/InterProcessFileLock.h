#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// The folder that holds the product's lock files: "Orvanta" in $XDG_RUNTIME_DIR when that is a folder
// of this user that nobody else may enter (the runtime folder's rules), else the product's state folder
// (see UserFolders.h). Made with mode 0700 when missing. Empty when neither is a folder only this user
// can write to.
juce::File privateLockFolder();

// A lock shared by the processes and threads of one user, held through a file in privateLockFolder().
// The file lives in a folder no other user can write to, so nobody else can create it first, replace it
// or hold it. Each object is one holder: two objects of the same name exclude each other, also within
// one process.
class InterProcessFileLock
{
public:
    // `fileName` names the lock file in the lock folder (no separators).
    explicit InterProcessFileLock (juce::String fileName);
    ~InterProcessFileLock();

    InterProcessFileLock (const InterProcessFileLock&) = delete;
    InterProcessFileLock& operator= (const InterProcessFileLock&) = delete;

    // Waits up to `timeoutMs` for the lock; false when it was not had (or the lock file cannot be used).
    bool enter (int timeoutMs);
    void exit();

    // Where the lock file is (whether it exists or not).
    juce::File getLockFile() const;

private:
    const juce::String name;
    int handle = -1;
};
} // namespace tessivane
