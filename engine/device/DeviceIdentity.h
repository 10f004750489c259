#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// An identifier for this installation that is stable across runs but means nothing outside the
/// game: SHA-256 of the application key, ":" and the machine id, in hex. The raw machine id is
/// never returned, stored elsewhere or logged, so two programs cannot match their users by it.
///
/// The machine id is the first valid one (32 hex digits) of `machineIdFiles`; when none is valid
/// (containers, minimal systems) a random id is made once and kept in `fallbackFile`.
class DeviceIdentity {
public:
    static constexpr std::string_view kApplicationKey = "parkline-device-id-v1";

    DeviceIdentity(std::vector<std::filesystem::path> machineIdFiles, std::filesystem::path fallbackFile,
                   std::string applicationKey = std::string(kApplicationKey));

    /// The machine's own files (/etc/machine-id, then the D-Bus copy) with the fallback kept in
    /// `dataDirectory`.
    static DeviceIdentity ForThisMachine(const std::filesystem::path& dataDirectory);

    /// 64 lowercase hex digits; computed once.
    const std::string& Id();

private:
    std::string RawId() const;

    std::vector<std::filesystem::path> machineIdFiles_;
    std::filesystem::path fallbackFile_;
    std::string applicationKey_;
    std::optional<std::string> id_;
};

} // namespace engine
