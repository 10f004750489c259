#pragma once

#include <functional>
#include <string>

// Where the level asks for a driver-licence card ("carLicense", "busLicense", "romorkLicense",
// "truckLicense"). The licence system plugs itself in; with nothing plugged the request is logged
// and the panels the level already showed stay as they are.
class LicenseCardRequests {
public:
    using Handler = std::function<void(const std::string& licenseKey)>;

    static void Plug(Handler handler);
    static void Unplug();
    static void OpenLicense(const std::string& licenseKey);

private:
    static inline Handler handler_;
};
