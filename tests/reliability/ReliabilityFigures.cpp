#include "ReliabilityFigures.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

void ReliabilityFigures::Record(const std::string& name, long long value)
{
    std::error_code ec;
    const auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec)
        return;
    const std::string line = name + " " + std::to_string(value) + "\n";
    // ctest runs the tests as separate processes at once: one appended write per line.
    const int fd = ::open((dir / "reliability-figures.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}
