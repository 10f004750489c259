/*
 * Runs the game in a forked child, its output sent to temporary files, and returns its exit code
 * and both texts once it has ended.
 */
#include "GameProcess.h"

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

GameResult RunGame(const std::vector<std::string>& args, const std::function<void()>& inChild)
{
    // Files, unlike pipes, need no reader while the child runs, so long output cannot block it.
    TempDir dir;
    const std::string out = (dir / "out").string(), err = (dir / "err").string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(o, 1);
        dup2(e, 2);
        dup2(open("/dev/null", O_RDONLY), 0);
        setenv("ALSOFT_DRIVERS", "null", 1);
        // After the redirections, so whatever it prints is captured too.
        if (inChild)
            inChild();
        std::vector<std::string> copy = args;
        std::vector<char*> argv = {const_cast<char*>(PARKLINE_BINARY)};
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(PARKLINE_BINARY, argv.data());
        // Reached only when execv fails; 127 is the shell's code for that.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    GameResult result;
    // SIGKILL, signal 9, gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}
