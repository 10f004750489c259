/*
 * Forks a child that reports through a pipe, and drains that pipe before reaping the child.
 */
#include "ReportingChild.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

ChildRun RunReportingChild(const std::function<int()>& body)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        close(fds[0]);
        setenv("PARKLINE_ACK_FD", std::to_string(fds[1]).c_str(), 1);
        // _exit skips the exit handlers and unflushed stdio buffers inherited from the test.
        _exit(body());
    }
    // While this copy stays open, the loop below never sees end of file.
    close(fds[1]);
    ChildRun run;
    char buffer[4096];
    ssize_t n;
    // Reading before waitpid keeps a full pipe from blocking the child forever.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            run.report.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    waitpid(child, &run.status, 0);
    return run;
}
