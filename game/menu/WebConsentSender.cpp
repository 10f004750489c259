/*
 * Hands a consent report to the engine's web request, unless its URL is empty.
 */
#include "game/menu/WebConsentSender.h"

#include "engine/core/Log.h"
#include "engine/device/DeploymentSettings.h"
#include "engine/device/WebRequest.h"

void WebConsentSender::Send(const Request& request) {
    if (request.url.empty()) {
        engine::Log::Info("Consent report not sent: no consent endpoint is configured.");
        return;
    }
    // The warning needs an ApiKey header that is present but empty; one left out altogether passes
    // silently, and the post goes ahead either way.
    for (const auto& [name, value] : request.headers)
        if (name == "ApiKey" && value.empty())
            engine::Log::Warning("Consent report: no API key is configured; the service will likely refuse it.");
    engine::WebRequest::Options options;
    // Only tests set this, to trust the certificate of their own local service.
    options.caFile = engine::DeploymentSettings::Get().value("ConsentCaFile");
    engine::WebRequest::Post(request.url, request.headers, request.body, options);
}
