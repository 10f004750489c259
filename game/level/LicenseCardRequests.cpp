/*
 * Holds one process-wide handler, so a later Plug replaces the earlier one, and plugging an empty
 * function has the effect of Unplug.
 */
#include "game/level/LicenseCardRequests.h"

#include "engine/core/Log.h"

#include <utility>

void LicenseCardRequests::Plug(Handler handler) { handler_ = std::move(handler); }

void LicenseCardRequests::Unplug() { handler_ = {}; }

void LicenseCardRequests::OpenLicense(const std::string& licenseKey) {
    if (!handler_) {
        engine::Log::Warning("LicenseCardRequests: no licence system, card " + licenseKey + " not opened");
        return;
    }
    handler_(licenseKey);
}
