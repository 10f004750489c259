/*
 * Runs the program as a child process and returns its exit code and both output streams. The
 * streams go to temporary files, not pipes, so the child can't block on a full pipe while the
 * parent waits for it to end before reading.
 */
#include "ProcessRunner.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ProcessResult RunParkline(const std::vector<std::string>& args) {
    char outName[] = "/tmp/parkline-out-XXXXXX";
    char errName[] = "/tmp/parkline-err-XXXXXX";
    int outFd = mkstemp(outName);
    int errFd = mkstemp(errName);
    ProcessResult result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, 0);
        std::vector<char*> argv;
        std::string bin = PARKLINE_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        // Reached only if execv fails; _exit keeps the forked copy from running the test program's
        // exit handlers.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal becomes 128 plus its number, as in a shell: signal 11 gives 139.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    close(outFd);
    close(errFd);
    result.out = Slurp(outName);
    result.err = Slurp(errName);
    unlink(outName);
    unlink(errName);
    return result;
}
