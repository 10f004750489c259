#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// One HTTPS POST with a body and ordered headers, sent on a worker thread: Post returns at once
/// and the main thread never waits for the network. Fire and forget; whoever wants the outcome
/// passes a completion, which runs on the main thread in the first DeliverFinished after the
/// request ends (WebRequestSystem calls it at the start of every frame).
///
/// Only https:// addresses are sent; anything else is refused with one log line. The server's
/// certificate and host name are checked against the system's trust store, redirects are not
/// followed, and a request gives up after `Options::connectTimeout` / `totalTimeout`. Logged
/// outcomes name the scheme, host and port only: paths, headers and bodies may carry secrets.
///
/// All functions are main-thread.
class WebRequest {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;  ///< sent in this order

    struct Result {
        bool answered = false;  ///< the server sent an HTTP answer (of any status)
        long status = 0;        ///< its HTTP status, when answered
        std::string error;      ///< why there is no answer, when not
    };
    using Completion = std::function<void(const Result&)>;

    struct Options {
        /// PEM file of the certificates to trust in place of the system's bundle (Debian's libcurl
        /// still consults the system's certificate folder); empty = the system's bundle. Tests
        /// point it at their own authority.
        std::filesystem::path caFile;
        std::chrono::milliseconds connectTimeout{5000};
        std::chrono::milliseconds totalTimeout{10000};
    };

    /// Starts the request and returns; false (one log line, nothing sent) when refused: not an
    /// https:// address, a header that is not a single line, or no thread to run it on.
    static bool Post(const std::string& url, const Headers& headers, std::string body, const Options& options,
                     Completion done = {});
    /// With the default options.
    static bool Post(const std::string& url, const Headers& headers, std::string body);

    /// Logs the outcome of, and runs the completions of, the requests that ended since the last
    /// call. Returns how many.
    static int DeliverFinished();

    /// Requests started and not yet ended on their worker.
    static int inFlight();

    /// At exit: waits up to `grace` for the requests under way, then abandons the rest (their
    /// transfers are cut off; their completions never run) and gives them a moment to stop. No
    /// thread is left joinable, and none touches the game afterwards. Returns how many were
    /// abandoned. If inFlight() is still above 0 afterwards (a worker busy where libcurl cannot
    /// be interrupted), end the process with std::_Exit: the exit handlers would tear OpenSSL
    /// down under that worker.
    static int Shutdown(std::chrono::milliseconds grace);
};

} // namespace engine
