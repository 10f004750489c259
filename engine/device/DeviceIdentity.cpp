/*
 * Derives the device id by hashing the application key with a raw id that is looked up at the
 * first call of Id. The lookup tries the machine's files in order, then the fallback file, and
 * only then makes a random id and stores it for the next run. One reader checks all these files,
 * so the random id has to keep the machine-id format.
 */
#include "engine/device/DeviceIdentity.h"

#include "engine/core/Log.h"
#include "engine/device/Sha256.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <random>

namespace engine {

namespace {

namespace fs = std::filesystem;

// systemd's format: 32 hex digits, one line. "uninitialized" and empty files are not ids.
std::optional<std::string> ReadMachineId(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    // A missing, unreadable or empty file gives nothing, which sends RawId on to its next source.
    if (!in || !std::getline(in, line))
        return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    if (line.size() != 32)
        return std::nullopt;
    // Capitals are folded so that the same id hashes alike in either case.
    for (char& c : line) {
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
        else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    }
    // All zeros would pass the digit check but tells no machine from another.
    if (line == std::string(32, '0'))
        return std::nullopt;
    return line;
}

std::string RandomId()
{
    // Not the game's seeded Random: this must differ between machines, not repeat between runs.
    std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    // Each draw gives its low four bits, one hex digit, so 32 draws make 128 bits.
    for (int i = 0; i < 32; ++i)
        id += kDigits[device() & 0xf];
    return id;
}

// Temp file + fsync + rename: the id must not turn into an empty file after a power cut, or the
// player would get a new identity.
bool WriteDurably(const fs::path& path, const std::string& text)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp";
    // The temp file sits beside its target, so the rename stays within one file system and
    // replaces the old file in one step.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A short write counts as a failure, so a cut-off id is never renamed into place.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    // Syncing the directory makes the rename itself last; it is a best effort, as the file is
    // already in place.
    if (const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

DeviceIdentity::DeviceIdentity(std::vector<fs::path> machineIdFiles, fs::path fallbackFile,
                               std::string applicationKey)
    : machineIdFiles_(std::move(machineIdFiles))
    , fallbackFile_(std::move(fallbackFile))
    , applicationKey_(std::move(applicationKey))
{
}

DeviceIdentity DeviceIdentity::ForThisMachine(const fs::path& dataDirectory)
{
    return DeviceIdentity({"/etc/machine-id", "/var/lib/dbus/machine-id"}, dataDirectory / "device-id");
}

std::string DeviceIdentity::RawId() const
{
    for (const auto& path : machineIdFiles_)
        if (auto id = ReadMachineId(path))
            return *id;
    if (auto id = ReadMachineId(fallbackFile_))
        return *id;
    std::string id = RandomId();
    // The id is still returned when it cannot be stored, so this run goes on with it.
    if (!WriteDurably(fallbackFile_, id + "\n"))
        Log::Warning("DeviceId: no machine id and " + fallbackFile_.string() +
                     " cannot be written; the device id will change at the next start");
    return id;
}

const std::string& DeviceIdentity::Id()
{
    if (!id_)
        id_ = Sha256::Hex(applicationKey_ + ":" + RawId());
    return *id_;
}

} // namespace engine
