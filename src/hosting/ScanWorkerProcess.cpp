/*
 * Spawns one child program and follows it by polling until it has ended. isRunning, exitStatus and
 * kill take the lock and go through pollLocked, the one place that collects the child with
 * waitpid. A successful start sets pid, which stays set after the child ends; from then on reaped
 * and status tell what became of it.
 */
#include "hosting/ScanWorkerProcess.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace PluginScan
{
ScanWorkerProcess::~ScanWorkerProcess()
{
    // The wait reaps the killed worker through isRunning; without it the process would stay behind
    // as a zombie.
    if (kill())
        waitForProcessToFinish (1000);
}

bool ScanWorkerProcess::start (const juce::StringArray& arguments)
{
    // An ended worker keeps its pid here, so one object starts at most one worker; a failed spawn
    // leaves 0 and allows another try.
    if (pid != 0 || arguments.isEmpty())
        return false;

    std::vector<std::string> store;
    for (const auto& argument : arguments)
        store.push_back (argument.toStdString());
    // Pointers are taken only once store is full: a growing vector moves its strings, and short
    // ones hold their characters inside themselves.
    std::vector<char*> argv;
    for (auto& argument : store)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init (&actions);
    posix_spawnattr_init (&attributes);
    posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Nothing this process holds open (plug-in files, sockets, other workers' pipes) reaches the worker.
    posix_spawn_file_actions_addclosefrom_np (&actions, STDERR_FILENO + 1);

    // The hosts ignore SIGPIPE and may block signals on their threads; the worker starts clean.
    sigset_t none, all;
    sigemptyset (&none);
    sigfillset (&all);
    posix_spawnattr_setsigmask (&attributes, &none);
    posix_spawnattr_setsigdefault (&attributes, &all);
    // Without these flags posix_spawn ignores both signal sets.
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const auto result = ::posix_spawn (&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);
    if (result != 0 || child <= 0)
        return false;

    const std::lock_guard<std::mutex> guard (lock);
    pid = child;
    return true;
}

bool ScanWorkerProcess::pollLocked()
{
    if (pid <= 0 || reaped)
        return false;
    int waitStatus = 0;
    const auto result = ::waitpid (pid, &waitStatus, WNOHANG);
    if (result == 0)
        return true;
    // A failed waitpid (-1) also ends the polling, with status left at -1.
    reaped = true;
    // Exit code 3 gives 3; an end by SIGKILL (9) gives 137.
    if (result == pid)
        status = WIFEXITED (waitStatus) ? WEXITSTATUS (waitStatus)
                                        : (WIFSIGNALED (waitStatus) ? 128 + WTERMSIG (waitStatus) : -1);
    return false;
}

bool ScanWorkerProcess::isRunning()
{
    const std::lock_guard<std::mutex> guard (lock);
    return pollLocked();
}

int ScanWorkerProcess::exitStatus()
{
    const std::lock_guard<std::mutex> guard (lock);
    pollLocked();
    return status;
}

bool ScanWorkerProcess::kill()
{
    const std::lock_guard<std::mutex> guard (lock);
    // Poll and signal share one lock, so no other thread can reap the worker in between and free
    // its id.
    return pollLocked() && ::kill (pid, SIGKILL) == 0;
}

bool ScanWorkerProcess::waitForProcessToFinish (int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    // The poll comes before the deadline check, so a timeout of 0 still asks once; a worker never
    // started counts as finished.
    while (isRunning())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= deadline)
            return false;
        juce::Thread::sleep (2);
    }
    return true;
}
} // namespace PluginScan
