#pragma once
// Runs a writer in a child process and kills it with SIGKILL at a chosen moment: the writer
// sends the number of each save that returned down a pipe, so the test knows what was promised.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace enginetest {

struct KilledWriter {
    bool killed = false;  ///< false when the writer stopped by itself (or could not start)
    int lastAck = -1;     ///< the last save the writer acknowledged, -1 for none
};

/// `writeForever(ackFd)` writes an int to ackFd after each save that returned, and never returns.
inline KilledWriter killWhileWriting(std::chrono::microseconds after, const std::function<void(int ackFd)>& writeForever) {
    KilledWriter result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        close(fds[0]);
        writeForever(fds[1]);
        _exit(1);
    }
    close(fds[1]);
    std::this_thread::sleep_for(after);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    result.killed = WIFSIGNALED(status);
    int acked = 0;
    while (read(fds[0], &acked, sizeof acked) == sizeof acked) result.lastAck = acked;
    close(fds[0]);
    return result;
}

}  // namespace enginetest
