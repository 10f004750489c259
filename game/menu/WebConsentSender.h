#pragma once

#include "game/menu/ConsentSender.h"

// The consent report on the engine's web request: one HTTPS POST, off the main thread, whose
// answer nobody reads. The request's own log lines say how it went, without the key.
class WebConsentSender : public ConsentSender {
public:
    void Send(const Request& request) override;
};
