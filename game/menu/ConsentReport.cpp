/*
 * Packs the player's decision and the device id into a consent record, then wraps its JSON with
 * address, content type and key as a request; nothing is sent here.
 */
#include "game/menu/ConsentReport.h"

#include "engine/json/JsonRecord.h"

Consent ConsentReport::Record(bool isApproved, const std::string& deviceId) {
    Consent record;
    record.subject.id = deviceId;
    record.subject.verified = false;
    record.preferences.consent = isApproved;
    // The record starts out with two notices, so both indices exist.
    record.legal_notices[0].identifier = "privacy_policy";
    record.legal_notices[1].identifier = "consent";
    return record;
}

ConsentSender::Request ConsentReport::Build(bool isApproved, const std::string& deviceId, const std::string& url,
                                            const std::string& apiKey) {
    ConsentSender::Request request;
    request.url = url;
    request.headers = {{"content-type", "application/json"}, {"ApiKey", apiKey}};
    request.body = engine::json::Dump(Record(isApproved, deviceId));
    return request;
}
