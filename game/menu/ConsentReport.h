#pragma once

#include "game/menu/Consent.h"
#include "game/menu/ConsentSender.h"

#include <string>

// Builds the consent request from the decision and the deployment's endpoint and key.
class ConsentReport {
public:
    static Consent Record(bool isApproved, const std::string& deviceId);
    static ConsentSender::Request Build(bool isApproved, const std::string& deviceId, const std::string& url,
                                        const std::string& apiKey);
};
