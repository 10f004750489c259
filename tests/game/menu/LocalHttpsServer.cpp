/*
 * Runs a small HTTPS server on one background thread, one connection at a time. The constructor
 * makes the certificate, binds the port and then starts the thread, so the address and the
 * certificate file are usable as soon as it returns. Serve accepts a client and passes it to
 * Handle, which does the handshake, reads one request, records it, waits for the release and
 * answers. The counters, the request list and the two flags are shared with the test's thread
 * under mutex_, and changed_ wakes the waiting side.
 */
#include "LocalHttpsServer.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace {

// Longest a held answer waits for Release: a test that forgets it fails instead of hanging.
constexpr std::chrono::seconds kHoldLimit{15};

// Adds one extension, its value given in OpenSSL's configuration syntax. The certificate stands as
// both issuer and subject because it signs itself. The "hash" key identifier is computed from the
// public key, so the key must be set before this is called. X509_add_ext stores a copy, which is
// why the extension is freed here.
void AddExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!extension)
        throw std::runtime_error("test certificate: bad extension");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A self-signed authority that is also the server's certificate: one file to trust, valid for a
// day from now, for the loopback address the client connects to.
SSL_CTX* MakeContext(const std::filesystem::path& caFile)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert)
        throw std::runtime_error("test certificate: no key");
    // X.509 counts versions from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // The start lies a minute back, so a check made at once cannot find the certificate not yet
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Parkline test consent"),
                               -1, -1, 0);
    // Issuer and subject must be equal for a self-signed certificate, so the name is completed
    // before it is copied here.
    X509_set_issuer_name(cert, name);
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(cert, NID_subject_key_identifier, "hash");
    // The client connects by address, so its host check needs an IP entry; the common name would
    // not match 127.0.0.1.
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    // Signing comes last because the signature covers the fields and extensions set above.
    if (X509_sign(cert, key, EVP_sha256()) == 0)
        throw std::runtime_error("test certificate: cannot sign");

    FILE* out = std::fopen(caFile.c_str(), "w");
    if (!out || PEM_write_X509(out, cert) != 1)
        throw std::runtime_error("test certificate: cannot write " + caFile.string());
    // Closing flushes the text, so the certificate can be read before the server's constructor
    // returns.
    std::fclose(out);

    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx || SSL_CTX_use_certificate(ctx, cert) != 1 || SSL_CTX_use_PrivateKey(ctx, key) != 1)
        throw std::runtime_error("test server: cannot use the certificate");
    // The context holds its own references to the certificate and the key, so the local ones are
    // dropped. The caller owns the context.
    X509_free(cert);
    EVP_PKEY_free(key);
    return ctx;
}

// Strips spaces and tabs at both ends: " 12 " gives "12", and a blank string gives an empty one.
// Once the first search has found a character, the second must find one too, so the length cannot
// underflow.
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

LocalHttpsServer::LocalHttpsServer(const std::filesystem::path& folder, int status)
    : caFile_(folder / "consent-ca.pem")
    , status_(status)
{
    context_ = MakeContext(caFile_);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the system picks a free one, and getsockname reads back which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
        throw std::runtime_error("test server: no loopback port");
    port_ = ntohs(addr.sin_port);
    // Started last, because Serve uses the listener and the context at once.
    thread_ = std::thread([this] { Serve(); });
}

// Sets released_ along with stopping_, so a held answer ends now and not after kHoldLimit. The
// listener and the context are freed only after the join, as the thread uses them until then.
LocalHttpsServer::~LocalHttpsServer()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        released_ = true;
    }
    changed_.notify_all();
    thread_.join();
    ::close(listener_);
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::string LocalHttpsServer::url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/consent/"; }

void LocalHttpsServer::Release()
{
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

// The count is a total since the server started, not a number of new requests. The condition is
// checked again on each wake-up because changed_ also signals other events.
bool LocalHttpsServer::WaitForRequests(std::size_t count, std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return requests_.size() >= count; });
}

bool LocalHttpsServer::WaitForFailedHandshakes(std::size_t count, std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return failedHandshakes_ >= count; });
}

// Returns a copy, so the test can look through it while the server thread goes on adding.
std::vector<LocalHttpsServer::Received> LocalHttpsServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LocalHttpsServer::answered() const
{
    std::lock_guard lock(mutex_);
    return answered_;
}

std::size_t LocalHttpsServer::failedHandshakes() const
{
    std::lock_guard lock(mutex_);
    return failedHandshakes_;
}

std::size_t LocalHttpsServer::connections() const
{
    std::lock_guard lock(mutex_);
    return connections_;
}

void LocalHttpsServer::Serve()
{
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                return;
        }
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms limit bounds how long a stop goes unnoticed when no client connects.
        if (::poll(&p, 1, 20) != 1)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        {
            std::lock_guard lock(mutex_);
            ++connections_;
        }
        // While an answer is held here, further clients wait in the listen queue.
        Handle(client);
        ::close(client);
    }
}

void LocalHttpsServer::Handle(int client)
{
    // A client that stalls must not keep the server (and the test) waiting for ever.
    timeval timeout{5, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context_));
    // This does not hand over the socket, so Serve closes it after Handle returns.
    SSL_set_fd(ssl, client);
    // A client that rejects the certificate ends up here; it is counted and leaves no request.
    if (SSL_accept(ssl) != 1) {
        ERR_clear_error();
        SSL_free(ssl);
        {
            std::lock_guard lock(mutex_);
            ++failedHandshakes_;
        }
        changed_.notify_all();
        return;
    }

    std::string bytes;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    Received received;
    while (true) {
        // The header is parsed once, when its blank line first appears. Without a Content-Length
        // the body length stays 0, and the request is complete at that blank line.
        if (headerEnd == std::string::npos && (headerEnd = bytes.find("\r\n\r\n")) != std::string::npos) {
            std::size_t lineStart = 0;
            // headerEnd is where the last header line ends, so <= still takes that line. In "POST
            // / HTTP/1.1\r\nA: b\r\n\r\n" the lines end at 15 and 21 and headerEnd is 21; the next
            // match, at 23, stops the loop.
            for (std::size_t lineEnd; (lineEnd = bytes.find("\r\n", lineStart)) <= headerEnd; lineStart = lineEnd + 2) {
                const std::string line = bytes.substr(lineStart, lineEnd - lineStart);
                if (lineStart == 0) {
                    received.requestLine = line;
                    continue;
                }
                const auto colon = line.find(':');
                received.headers.emplace_back(line.substr(0, colon),
                                              colon == std::string::npos ? "" : Trim(line.substr(colon + 1)));
                // HTTP header names ignore case, so a lowercase copy is compared and the stored
                // name stays as sent.
                std::string lower = received.headers.back().first;
                for (char& c : lower)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (lower == "content-length")
                    contentLength = std::stoul(received.headers.back().second);
            }
        }
        // The 4 is the length of the blank-line mark: with headerEnd 21 and a body of 10, 35 bytes
        // are needed.
        if (headerEnd != std::string::npos && bytes.size() >= headerEnd + 4 + contentLength)
            break;
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (headerEnd != std::string::npos) {
        received.body = bytes.substr(headerEnd + 4);
        std::unique_lock lock(mutex_);
        requests_.push_back(received);
        changed_.notify_all();
        // The wait gives up the mutex, so the test can read the requests and call Release
        // meanwhile.
        changed_.wait_for(lock, kHoldLimit, [&] { return released_; });
        lock.unlock();
        const std::string answer = "HTTP/1.1 " + std::to_string(status_) +
                                   (status_ < 300 ? " Created" : " Forbidden") +
                                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
        lock.lock();
        ++answered_;
        lock.unlock();
        changed_.notify_all();
    }
    SSL_shutdown(ssl);
    SSL_free(ssl);
}
