/*
 * Starts xdg-open on a folder as a separate process cut off from this one's streams and
 * descriptors, and leaves a detached thread to collect its exit status, so the caller does not
 * wait for the opener.
 */
#include "settings/FileManager.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

extern char** environ;

namespace tessivane
{
bool showInFileManager (const juce::File& file)
{
    if (!file.exists())
        return false;
    std::string program = "xdg-open";
    // A directory is opened itself; for /a/b.txt the folder passed is /a.
    auto folder = (file.isDirectory() ? file : file.getParentDirectory()).getFullPathName().toStdString();
    char* argv[] = {program.data(), folder.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Descriptors from 3 upwards are closed in the child, so the opener holds none of this
    // process's files or locks open.
    posix_spawn_file_actions_addclosefrom_np (&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const auto result = ::posix_spawnp (&child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy (&actions);
    if (result != 0 || child <= 0)
        return false;

    // The opener returns quickly; collect it so it leaves no zombie behind.
    std::thread (
        [child]
        {
            int status = 0;
            ::waitpid (child, &status, 0);
        })
        .detach();
    // True means that the process started; its exit status is discarded.
    return true;
}
} // namespace tessivane
