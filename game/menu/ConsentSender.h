#pragma once

#include <string>
#include <utility>
#include <vector>

// Sends the consent report: one POST, fire and forget. The web-request implementation plugs in
// here (MenuManagement::consentSender); the menu never waits for it or reads its answer.
class ConsentSender {
public:
    struct Request {
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers;  ///< in sending order
        std::string body;                                          ///< UTF-8 JSON
    };

    virtual ~ConsentSender() = default;
    virtual void Send(const Request& request) = 0;
};
