#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A consent service of the test's own: HTTPS on a loopback port, with a certificate made for the
// test (for 127.0.0.1) and written as `caFile()` for the client to trust. It keeps every request
// as it arrived — request line, headers in their order, body — and holds its answer until the
// test calls Release, so a test can see that the sender did not wait for it.
class LocalHttpsServer {
public:
    struct Received {
        std::string requestLine;
        std::vector<std::pair<std::string, std::string>> headers;  ///< as sent, in order
        std::string body;
    };

    /// `status` is the answer to every request (201 accepts, 403 refuses).
    LocalHttpsServer(const std::filesystem::path& folder, int status);
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    std::string url() const;  ///< https://127.0.0.1:PORT/consent/
    const std::filesystem::path& caFile() const { return caFile_; }

    /// Lets the held answers (and all later ones) go.
    void Release();

    /// Waits up to `wait` until `count` requests have arrived whole.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds wait);
    /// Waits up to `wait` until `count` connections have failed their handshake.
    bool WaitForFailedHandshakes(std::size_t count, std::chrono::milliseconds wait);

    std::vector<Received> requests() const;
    std::size_t answered() const;
    std::size_t failedHandshakes() const;
    std::size_t connections() const;

private:
    void Serve();
    void Handle(int client);

    std::filesystem::path caFile_;
    int status_;
    int listener_ = -1;
    int port_ = 0;
    void* context_ = nullptr;  // SSL_CTX, kept out of the header

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    bool stopping_ = false;
    std::vector<Received> requests_;
    std::size_t answered_ = 0;
    std::size_t failedHandshakes_ = 0;
    std::size_t connections_ = 0;
    std::thread thread_;
};
