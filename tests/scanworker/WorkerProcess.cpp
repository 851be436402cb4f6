/*
 * Starts the worker executable with given arguments and environment, and gives tests its exit
 * status and error output. The constructor spawns the process with its error output on a pipe;
 * waitForExit() polls for the end and keeps the status, and errorOutput() collects what the pipe
 * holds. The destructor kills and reaps a process whose end was not yet seen.
 */
#include "WorkerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessivane::test
{
WorkerProcess::WorkerProcess (const std::vector<std::string>& arguments,
                              const std::vector<std::string>& extraEnvironment)
{
    std::vector<std::string> argumentStore{TESSIVANE_HOST_EXECUTABLE};
    argumentStore.insert (argumentStore.end(), arguments.begin(), arguments.end());
    // The pointers are taken only once the store is complete, since a growing vector moves its
    // strings.
    std::vector<char*> argv;
    for (auto& argument : argumentStore)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    std::vector<std::string> environmentStore;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string variable (*entry);
        // The name keeps its "=", so an extra "HOME=/x" replaces HOME but not HOMEPAGE.
        const auto name = variable.substr (0, variable.find ('=') + 1);
        bool replaced = false;
        for (const auto& extra : extraEnvironment)
            replaced = replaced || extra.rfind (name, 0) == 0;
        if (!replaced)
            environmentStore.push_back (variable);
    }
    environmentStore.insert (environmentStore.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> envp;
    for (auto& variable : environmentStore)
        envp.push_back (variable.data());
    envp.push_back (nullptr);

    int ends[2];
    if (::pipe2 (ends, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The copy made by dup2 stays open in the worker, while the close-on-exec pipe ends do not.
    posix_spawn_file_actions_adddup2 (&actions, ends[1], STDERR_FILENO);
    pid_t child = -1;
    if (::posix_spawn (&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
        pid = child;
    posix_spawn_file_actions_destroy (&actions);
    ::close (ends[1]);
    errorPipe = ends[0];
    ::fcntl (errorPipe, F_SETFL, O_NONBLOCK);
}

WorkerProcess::~WorkerProcess()
{
    if (pid > 0 && exitStatus < 0)
    {
        ::kill (pid, SIGKILL);
        ::waitpid (pid, nullptr, 0);
    }
    if (errorPipe >= 0)
        ::close (errorPipe);
}

int WorkerProcess::waitForExit (int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (exitStatus < 0 && pid > 0)
    {
        int status = 0;
        if (::waitpid (pid, &status, WNOHANG) == pid)
        {
            // A death by signal 9 becomes 128 + 9 = 137.
            exitStatus = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
            break;
        }
        // Checked after waitpid(), so a time-out of 0 still looks once.
        if (juce::Time::getMillisecondCounterHiRes() > deadline)
            break;
        juce::Thread::sleep (5);
    }
    return exitStatus;
}

std::string WorkerProcess::errorOutput()
{
    char buffer[4096];
    // The pipe does not block, so this stops when nothing more is there now; earlier output stays
    // in the result.
    for (;;)
    {
        const auto got = ::read (errorPipe, buffer, sizeof (buffer));
        if (got <= 0)
            break;
        collected.append (buffer, (size_t)got);
    }
    return collected;
}
} // namespace tessivane::test
