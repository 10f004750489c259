/*
 * Checks an HTTPS client that sends POST requests from worker threads and hands their outcomes
 * back on the main thread. Post validates the address and headers and starts a worker; the
 * finished outcome then waits until DeliverFinished runs its completion on the caller's thread.
 * Shutdown gives running requests a grace period and abandons the rest. A loopback listener that
 * never replies stands in for the server, showing whether a connection was made and which bytes
 * arrived. The workers and the log are shared by the process, so the fixture stops and drains them
 * after each test.
 */
#include "engine/core/Log.h"
#include "engine/device/WebRequest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using engine::Log;
using engine::WebRequest;
using namespace std::chrono_literals;

// A TCP port on the loopback that accepts connections and keeps what arrives; it never answers.
// Enough to see whether anything was sent, and what, without any TLS of its own.
class SilentListener {
public:
    SilentListener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        // The address was zeroed, so the port is 0 and the system picks a free one; getsockname
        // then tells which. Tests running side by side therefore do not compete for a fixed port.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
            throw std::runtime_error("no loopback port");
        port_ = ntohs(addr.sin_port);
    }
    ~SilentListener()
    {
        if (client_ >= 0)
            ::close(client_);
        ::close(fd_);
    }

    std::string url(const std::string& scheme = "https") const
    {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + "/consent/";
    }

    // True when a client connected within `wait`; what it sent by then is in received().
    bool Accept(std::chrono::milliseconds wait)
    {
        // Waiting in poll first keeps accept4 from blocking for ever when no client comes, which
        // is the expected outcome in some tests.
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) != 1)
            return false;
        client_ = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        return client_ >= 0;
    }
    // Collects bytes until the client closes or stays silent for `wait`. The limit applies to each
    // pause and not to the whole call, so a client that keeps sending prolongs it. Accept must
    // have succeeded before.
    std::string Received(std::chrono::milliseconds wait)
    {
        std::string bytes;
        char buffer[4096];
        pollfd p{client_, POLLIN, 0};
        while (::poll(&p, 1, static_cast<int>(wait.count())) == 1) {
            const ssize_t n = ::read(client_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return bytes;
    }

private:
    int fd_ = -1;
    int client_ = -1;
    int port_ = 0;
};

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override
    {
        // With no grace, requests still running are given up and their completions are not run
        // later. Those completions refer to locals of a test that has already returned.
        WebRequest::Shutdown(0ms);
        // A worker still loading certificates (slow under the sanitizers) must be out of libcurl
        // before the program's exit handlers clean OpenSSL up.
        WaitForWorkers();
        Log::SetEcho(true);
    }

    // Lets the workers run out (each ends within its time-outs) without delivering anything.
    static void WaitForWorkers()
    {
        // The deadline turns a stuck worker into a delay of at most about a minute instead of a
        // test run that hangs. The steady clock is not affected by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (WebRequest::inFlight() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
    }

    // The key is a recognisable text, so that the tests can search the log and the bytes sent for
    // it.
    const WebRequest::Headers headers{{"content-type", "application/json"}, {"ApiKey", "K3yThatMustNotShow"}};
};

TEST_F(WebRequestTest, AnythingButAnHttpsAddressOrSingleLineHeadersIsRefusedWithOneLineAndNothingSent)
{
    SilentListener listener;
    struct Case {
        const char* what;
        std::string url;
        WebRequest::Headers headers;
        const char* logged;
    };
    // A line break in a value would end that header and begin another, so it is refused. There the
    // name is well formed and is logged to help find the culprit; a malformed name is replaced by
    // "?", and the value is left out in both cases.
    const Case cases[] = {
        {"plain http", listener.url("http"), headers, "only https://"},
        {"upper-case HTTP", "HTTP://127.0.0.1:1/consent/", headers, "only https://"},
        {"another scheme", "ftp://127.0.0.1:1/consent/", headers, "only https://"},
        {"no address", "", headers, "not a valid URL"},
        {"no host", "https://", headers, "not a valid URL"},
        {"a line break in a value", listener.url(), {{"ApiKey", "K3yThatMustNotShow\r\nX-Evil: 1"}}, "\"ApiKey\""},
        {"a colon in a name", listener.url(), {{"Api:Key", "K3yThatMustNotShow"}}, "header \"?\""},
        {"an empty name", listener.url(), {{"", "K3yThatMustNotShow"}}, "header \"?\""},
    };
    for (const auto& c : cases) {
        Log::Clear();
        bool completed = false;
        // A refused request reports through the return value alone: its completion is not queued,
        // which the DeliverFinished check below confirms.
        EXPECT_FALSE(WebRequest::Post(c.url, c.headers, "{\"body\":1}", {}, [&](auto&) { completed = true; }))
            << c.what;
        EXPECT_EQ(WebRequest::inFlight(), 0) << c.what << ": a worker was started";
        // Fatal, because the following checks read the first line.
        ASSERT_EQ(Log::Lines().size(), 1u) << c.what;
        EXPECT_NE(Log::Lines()[0].find(c.logged), std::string::npos) << Log::Lines()[0];
        EXPECT_EQ(Log::Lines()[0].find("K3yThatMustNotShow"), std::string::npos) << Log::Lines()[0];
        EXPECT_EQ(WebRequest::DeliverFinished(), 0);
        EXPECT_FALSE(completed) << c.what;
    }
    // One check after the loop is enough: a connection made during any case would still be waiting
    // in the listener's queue.
    EXPECT_FALSE(listener.Accept(100ms)) << "something connected";
}

TEST_F(WebRequestTest, PostReturnsAtOnceAndTheOutcomeArrivesOnTheMainThreadWhenDelivered)
{
    // Nobody listens on a port just closed: the request fails quickly, and its outcome must still
    // come back through DeliverFinished, on the calling thread.
    int closedPort = 0;
    {
        // The listener exists only to obtain a port number that was free a moment ago; leaving the
        // block closes it.
        SilentListener gone;
        // Cuts the text after the last colon, for example "40001/consent/", and stoi stops at the
        // slash, leaving 40001.
        closedPort = std::stoi(gone.url().substr(gone.url().rfind(':') + 1));
    }
    int calls = 0;
    std::thread::id ranOn;
    WebRequest::Result result;
    ASSERT_TRUE(WebRequest::Post("https://127.0.0.1:" + std::to_string(closedPort) + "/consent/?token=QueryPart",
                                 headers, "{}", {}, [&](const WebRequest::Result& r) {
                                     ++calls;
                                     ranOn = std::this_thread::get_id();
                                     result = r;
                                 }));
    // Once no worker is left, the outcome is ready but undelivered. That makes the check for zero
    // calls meaningful, rather than true just because the request was still running.
    WaitForWorkers();
    EXPECT_EQ(calls, 0) << "a completion ran on the worker";
    EXPECT_EQ(WebRequest::DeliverFinished(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // No answer and a non-empty error are how a failure to connect is told apart from a reply by
    // the server.
    EXPECT_FALSE(result.answered);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(WebRequest::DeliverFinished(), 0) << "delivered twice";
    ASSERT_FALSE(Log::Lines().empty());
    const std::string line = Log::Lines().back();
    // " failed" must come straight after the port, so the logged address ends there and the path
    // is left out.
    EXPECT_NE(line.find("https://127.0.0.1:" + std::to_string(closedPort) + " failed"), std::string::npos) << line;
    EXPECT_EQ(line.find("QueryPart"), std::string::npos) << "the path and query may carry secrets: " << line;
}

TEST_F(WebRequestTest, AServerThatSpeaksNoTlsNeverSeesTheHeadersOrTheBody)
{
    SilentListener listener;
    ASSERT_TRUE(WebRequest::Post(listener.url(), headers, "{\"consent\":true}"));
    ASSERT_TRUE(listener.Accept(5s));
    // The client has sent its opening message and is waiting for a reply that does not come, so
    // 300 ms of silence ends the collection.
    const std::string received = listener.Received(300ms);
    ASSERT_FALSE(received.empty());
    // 0x16 is the record type of a TLS handshake, the first byte a TLS client sends.
    EXPECT_EQ(static_cast<unsigned char>(received[0]), 0x16) << "the first bytes are not a TLS handshake";
    // Headers and body may be sent only after the handshake has completed, which cannot happen
    // here, so none of their words may appear.
    for (const char* plain : {"POST", "ApiKey", "K3yThatMustNotShow", "consent"})
        EXPECT_EQ(received.find(plain), std::string::npos) << plain << " went out in the clear";
}

TEST_F(WebRequestTest, ShutdownAbandonsARequestThatGetsNoAnswerAndLeavesNoWorkerBehind)
{
    SilentListener listener;
    bool completed = false;
    WebRequest::Options slow;
    slow.totalTimeout = 60s;  // far beyond the grace: only the shutdown can end it
    ASSERT_TRUE(WebRequest::Post(listener.url(), headers, "{}", slow, [&](auto&) { completed = true; }));
    // Makes sure the request has really connected before the shutdown; otherwise the test might
    // only cover a worker that had not begun its work.
    ASSERT_TRUE(listener.Accept(5s));
    EXPECT_EQ(WebRequest::inFlight(), 1);

    // The result is the number of requests given up. The listener stays silent, so the 50 ms grace
    // runs out with this one unfinished.
    EXPECT_EQ(WebRequest::Shutdown(50ms), 1);
    EXPECT_EQ(WebRequest::inFlight(), 0) << "the cut-off worker is still running";
    // An abandoned request leaves nothing in the queue, so its completion cannot run after the
    // shutdown either.
    EXPECT_EQ(WebRequest::DeliverFinished(), 0);
    EXPECT_FALSE(completed) << "an abandoned request's completion ran";
    EXPECT_TRUE(Log::Contains("1 request(s) still under way at exit were abandoned"));
    // This message would mean that a worker outlived being cut off.
    EXPECT_FALSE(Log::Contains("did not stop"));
}

TEST_F(WebRequestTest, ShutdownWithNothingUnderWayReturnsAtOnceAndRequestsWorkAfterwards)
{
    // With no request to wait for, nothing is abandoned and the result is 0, however long the
    // grace.
    EXPECT_EQ(WebRequest::Shutdown(10s), 0);
    SilentListener listener;
    // Shutdown is not final: a later Post starts a worker again. This request gets no answer
    // either, and TearDown ends it.
    ASSERT_TRUE(WebRequest::Post(listener.url(), headers, "{}"));
    EXPECT_TRUE(listener.Accept(5s));
}

} // namespace
