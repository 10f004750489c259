/*
 * Sends the menu's consent decision over real HTTPS to a server running inside the test and
 * compares what arrives with what the menu should report. MenuReportingTo points the menu's static
 * settings at that server and at the real sender, then creates the menu. Accepting or refusing
 * starts a request on a worker, the server answers once Release is called, and a later frame
 * delivers the outcome to the log. Tests therefore wait for the server or the workers before they
 * look at requests or log lines, and the local decision is checked apart from the service's
 * answer.
 */
#include "LocalHttpsServer.h"
#include "MenuTestContext.h"
#include "tests/support/TempDir.h"

#include "game/menu/WebConsentSender.h"

#include "engine/device/DeploymentSettings.h"
#include "engine/device/Device.h"
#include "engine/device/WebRequest.h"
#include "engine/device/WebRequestSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using engine::WebRequest;

// The menu's licence gate reporting to a real HTTPS service of the test's own.
class WebConsentSenderTest : public MenuTestContext {
protected:
    static constexpr const char* kKey = "Zq7Wm2Lp9Xc4Vb8Nk1Hd6Tf3Rs5Gy0Ja";  // 32 letters and digits

    void SetUp() override
    {
        MenuTestContext::SetUp();
        // Keeps the device files in this test's own temporary directory, where a test below also
        // looks for "device-id".
        engine::Device::SetDataDirectory(dir.path());
        engine::Runtime::EmplaceSystem<engine::WebRequestSystem>();
    }
    void TearDown() override
    {
        WebRequest::Shutdown(0ms);
        // Out of libcurl before the program's exit handlers clean OpenSSL up.
        WaitForWorkers();
        // Dropped after the workers have ended, so a request still running does not lose its
        // certificate setting midway.
        engine::DeploymentSettings::ResetForTest();
        MenuTestContext::TearDown();
    }

    // The menu of a first start, reporting through the real sender to `server`.
    MenuManagement& MenuReportingTo(const LocalHttpsServer& server, bool trusted = true)
    {
        MenuManagement::consentSender = &sender;
        MenuManagement::POSTAddUserURL = server.url();
        MenuManagement::apiKey = kKey;
        // Names the server's own certificate authority file to the client. Left out, the handshake
        // has nothing to accept that certificate by, which the refusal test needs.
        if (trusted)
            engine::DeploymentSettings::OverrideForTest("ConsentCaFile", server.caFile().string());
        MenuManagement& menu = CreateMenu();
        Frame();
        return menu;
    }

    static void WaitForWorkers()
    {
        // Gives up after a minute so that a stuck request cannot hang the run. It returns quietly
        // then, and the caller's own checks have to show the failure.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (WebRequest::inFlight() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
    }

    // Frames until the request has ended and its outcome has been delivered.
    void FramesUntilDelivered()
    {
        WaitForWorkers();
        // The end of the worker is not enough: its outcome reaches the game, and so the log,
        // during a frame.
        Frame();
    }

    // Spells out the whole text, because the test compares it character for character: field
    // order, no spaces, and consent as a bare true or false without quotes.
    static std::string Body(bool consent)
    {
        return std::string(R"({"preferences":{"consent":)") + (consent ? "true" : "false") +
               R"(},"subject":{"id":")" + engine::Device::DeviceId() +
               R"(","verified":false},"legal_notices":[{"identifier":"privacy_policy"},{"identifier":"consent"}]})";
    }

    // Keeps the order and spelling in which the headers arrived, so a position found here is also
    // the index into r.headers.
    static std::vector<std::string> Names(const LocalHttpsServer::Received& r)
    {
        std::vector<std::string> names;
        for (const auto& [name, value] : r.headers)
            names.push_back(name);
        return names;
    }

    static bool LogShows(const std::string& text)
    {
        const auto lines = engine::Log::Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; });
    }

    TempDir dir;
    WebConsentSender sender;
};

struct Decision {
    const char* what;
    bool accept;
    int status;  ///< the service's answer, which changes nothing here
};
// GoogleTest finds this by its signature and prints the case by name in a failure message.
void PrintTo(const Decision& decision, std::ostream* out) { *out << decision.what; }

class ConsentDecisionTest : public WebConsentSenderTest, public ::testing::WithParamInterface<Decision> {};

TEST_P(ConsentDecisionTest, IsPostedOnceWithTheExactBodyAndHeadersWhileTheMenuGoesOn)
{
    const Decision& c = GetParam();
    // The server takes the chosen status but holds its answer until Release, which lets the test
    // look at the menu while the request is still open.
    LocalHttpsServer server(dir.path(), c.status);
    MenuManagement& menu = MenuReportingTo(server);
    engine::Log::Clear();

    c.accept ? menu.AcceptEULA() : menu.DisagreeEula();
    // The gate has returned; the service holds its answer until now.
    EXPECT_EQ(server.answered(), 0u);
    // One request open, none answered and GDPR already stored: together they show that the gate
    // neither waits for the service nor delays its own work.
    EXPECT_EQ(WebRequest::inFlight(), 1) << "the report was not under way when the gate returned";
    EXPECT_EQ(Prefs::Get(Keys::GDPR), c.accept ? 1 : 0) << "the gate waited before finishing";
    server.Release();
    ASSERT_TRUE(server.WaitForRequests(1, 20s));
    FramesUntilDelivered();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.requestLine, "POST /consent/ HTTP/1.1");
    EXPECT_EQ(r.body, Body(c.accept));
    const auto names = Names(r);
    // This search is exact, so the header must arrive in lower case as "content-type".
    const auto type = std::find(names.begin(), names.end(), "content-type");
    const auto key = std::find(names.begin(), names.end(), "ApiKey");
    ASSERT_NE(type, names.end());
    ASSERT_NE(key, names.end());
    EXPECT_LT(type, key) << "content-type must come before ApiKey";
    EXPECT_EQ(r.headers[type - names.begin()].second, "application/json");
    EXPECT_EQ(r.headers[key - names.begin()].second, kKey);
    // Counts without regard to case, so a "Content-Type" added beside the lower-case one would
    // make 2. The name is taken by value because it is changed, and the unsigned char keeps
    // std::tolower defined for bytes above 127.
    const auto contentTypes = std::count_if(names.begin(), names.end(), [](std::string n) {
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return std::tolower(ch); });
        return n == "content-type";
    });
    EXPECT_EQ(contentTypes, 1) << "a second content type was added";
    // Counting connections also catches a repeated attempt that brought no complete request.
    EXPECT_EQ(server.connections(), 1u) << "nothing is retried";

    EXPECT_TRUE(LogShows(" answered " + std::to_string(c.status)));
    // The log may name the service and its status but must not contain the key.
    EXPECT_FALSE(LogShows(kKey));
    // The local decision stands whatever the service said.
    EXPECT_EQ(Prefs::Get(Keys::Consent), c.accept ? 1 : 0);
}

// The last argument turns the text of each case into its test name, so those texts must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Decisions, ConsentDecisionTest,
                         ::testing::Values(Decision{"AcceptedAndRecorded", true, 201},
                                           Decision{"RefusedAndTheServiceRefusesTheReport", false, 403}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(WebConsentSenderTest, TheSubjectIsTheGamesOwnDeviceIdNotTheMachineId)
{
    LocalHttpsServer server(dir.path(), 201);
    // Released beforehand, so the answer comes without a hold; timing is not the point here.
    server.Release();
    MenuReportingTo(server).AcceptEULA();
    ASSERT_TRUE(server.WaitForRequests(1, 20s));
    const std::string body = server.requests()[0].body;
    std::string machineId;
    std::ifstream("/etc/machine-id") >> machineId;
    if (machineId.empty())
        std::ifstream(dir / "device-id") >> machineId;  // a container keeps its own random one
    // Guards the search below: an empty string is found at position 0 of any text, and a cut-off
    // one would prove little.
    ASSERT_EQ(machineId.size(), 32u);
    EXPECT_EQ(body.find(machineId), std::string::npos) << body;
    EXPECT_NE(body.find(engine::Device::DeviceId()), std::string::npos);
}

TEST_F(WebConsentSenderTest, AServiceWhoseCertificateIsNotTrustedNeverReceivesTheReport)
{
    LocalHttpsServer server(dir.path(), 201);
    server.Release();
    MenuManagement& menu = MenuReportingTo(server, /*trusted=*/false);
    engine::Log::Clear();
    menu.AcceptEULA();
    // Waiting for the failed handshake shows that the client did reach the server, so the empty
    // request list is not just the result of looking too early.
    ASSERT_TRUE(server.WaitForFailedHandshakes(1, 20s));
    FramesUntilDelivered();
    EXPECT_TRUE(server.requests().empty());
    // Cuts the path off the address, leaving scheme, host and port, and expects " failed" right
    // after it in the log.
    EXPECT_TRUE(LogShows(server.url().substr(0, server.url().size() - std::string("/consent/").size()) + " failed"));
    EXPECT_FALSE(LogShows(kKey));
    EXPECT_EQ(Prefs::Get(Keys::Consent), 1);
}

TEST_F(WebConsentSenderTest, APlainHttpEndpointIsRefusedAndNothingIsSent)
{
    LocalHttpsServer server(dir.path(), 201);
    server.Release();
    MenuManagement& menu = MenuReportingTo(server);
    std::string plain = server.url();
    // Replaces the five letters of "https" with "http" and keeps host and port, so an attempt
    // would still reach this server and be counted as a connection.
    plain.replace(0, 5, "http");
    // Changed after the menu exists, so the address must be read when the decision is made.
    MenuManagement::POSTAddUserURL = plain;
    engine::Log::Clear();
    menu.AcceptEULA();
    EXPECT_EQ(WebRequest::inFlight(), 0);
    EXPECT_TRUE(LogShows("only https://"));
    // Absence needs some time to show: a request sent by mistake has 200 ms to arrive.
    EXPECT_FALSE(server.WaitForRequests(1, 200ms));
    EXPECT_EQ(server.connections(), 0u);
    EXPECT_EQ(Prefs::Get(Keys::Consent), 1);
}

TEST_F(WebConsentSenderTest, WithoutAnEndpointNothingIsSentAndOneLineSaysSo)
{
    engine::Log::Clear();
    // Calls the sender directly, without a menu, with an empty address but a filled header and
    // body, so the address alone decides.
    sender.Send(ConsentSender::Request{"", {{"ApiKey", kKey}}, "{}"});
    EXPECT_EQ(WebRequest::inFlight(), 0);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("no consent endpoint"), std::string::npos);
}

} // namespace
