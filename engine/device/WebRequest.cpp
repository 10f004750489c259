#include "engine/device/WebRequest.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {

namespace {

// A worker only ever talks to its Job and to the Registry, never to the game, so a request that
// outlives the game (abandoned at exit) cannot reach anything already torn down.
struct Job {
    // Written on the main thread before the worker starts; read-only for the worker.
    std::string url;
    std::string origin;  ///< scheme://host[:port], for log lines
    std::vector<std::string> headerLines;
    std::string body;
    WebRequest::Options options;
    WebRequest::Completion done;  ///< main thread only
    std::atomic<bool> abort{false};
    WebRequest::Result result;    ///< the worker's, until it hands the job over under the lock
    std::thread thread;           ///< main thread only: joined once the worker is done, or detached
};

struct Registry {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<Job>> running;   ///< in libcurl
    std::vector<std::shared_ptr<Job>> finished;  ///< done, outcome not yet delivered
    std::vector<std::shared_ptr<Job>> cutOff;    ///< done after Shutdown gave up on them
};

// A worker that is done only returns; joining it lets its thread end (and OpenSSL's per-thread
// state with it) before anything else happens, so no worker outlives the call that reaps it.
void Join(std::vector<std::shared_ptr<Job>>& jobs)
{
    for (const auto& job : jobs)
        if (job->thread.joinable())
            job->thread.join();
}

// Deliberately never destroyed: a worker abandoned at exit may still finish after static
// destructors have run, and must find its registry intact.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

// After a shutdown gives up on a request, how long the cut-off transfer may take to notice. libcurl
// asks the progress callback at least once a second, even while connecting.
constexpr std::chrono::milliseconds kAbortWait{2500};

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

int KeepGoing(void* job, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Job*>(job)->abort.load() ? 1 : 0;
}

// Splits the address with libcurl's own parser, so what is checked is what will be used.
struct Address {
    bool valid = false;
    std::string scheme;
    std::string origin;
};

Address ParseAddress(const std::string& url)
{
    Address address;
    CURLU* parsed = curl_url();
    if (!parsed)
        return address;
    // Parsing only: any scheme is accepted here so the refusal can say which one it was.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host[0] != '\0') {
            address.valid = true;
            address.scheme = scheme;
            address.origin = address.scheme + "://" + host;
            if (curl_url_get(parsed, CURLUPART_PORT, &port, 0) == CURLUE_OK)
                address.origin += std::string(":") + port;
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return address;
}

bool IsToken(const std::string& name)
{
    static const std::string kSeparators = "()<>@,;:\\\"/[]?={} \t";
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u > 32 && u < 127 && kSeparators.find(c) == std::string::npos;
    });
}

bool IsSingleLine(const std::string& value)
{
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

void Perform(const std::shared_ptr<Job>& job)
{
    char error[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const auto& line : job->headerLines)
        headers = curl_slist_append(headers, line.c_str());
    // A body above libcurl's threshold would otherwise wait for "100 Continue", which some
    // services never send. An empty header name with ":" removes it.
    headers = curl_slist_append(headers, "Expect:");

    CURLcode code = CURLE_FAILED_INIT;
    if (CURL* curl = curl_easy_init()) {
        const auto ms = [](std::chrono::milliseconds t) { return static_cast<long>(t.count()); };
        curl_easy_setopt(curl, CURLOPT_URL, job->url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!job->options.caFile.empty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, job->options.caFile.c_str());
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms(job->options.connectTimeout));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms(job->options.totalTimeout));
        // Signals cannot be used from a worker thread; the threaded resolver still times out.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Verbose output would print the headers, and with them any key they carry.
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job->body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->body.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, KeepGoing);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, job.get());
        code = curl_easy_perform(curl);
        if (code == CURLE_OK) {
            job->result.answered = true;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job->result.status);
        }
        curl_easy_cleanup(curl);
    }
    curl_slist_free_all(headers);
    if (code != CURLE_OK)
        job->result.error = error[0] != '\0' ? error : curl_easy_strerror(code);

    auto& registry = TheRegistry();
    {
        std::lock_guard lock(registry.mutex);
        if (const auto it = std::find(registry.running.begin(), registry.running.end(), job); it != registry.running.end())
            registry.running.erase(it);
        (job->abort ? registry.cutOff : registry.finished).push_back(job);
    }
    registry.changed.notify_all();
}

void LogOutcome(const Job& job)
{
    const auto& r = job.result;
    if (r.answered)
        Log::Info("WebRequest: POST to " + job.origin + " answered " + std::to_string(r.status));
    else
        Log::Warning("WebRequest: POST to " + job.origin + " failed: " + r.error);
}

} // namespace

bool WebRequest::Post(const std::string& url, const Headers& headers, std::string body)
{
    return Post(url, headers, std::move(body), Options{});
}

bool WebRequest::Post(const std::string& url, const Headers& headers, std::string body, const Options& options,
                      Completion done)
{
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    const Address address = ParseAddress(url);
    if (!address.valid) {
        Log::Warning("WebRequest: refused: the address is not a valid URL; nothing was sent");
        return false;
    }
    if (address.scheme != "https") {
        Log::Warning("WebRequest: refused " + address.origin + ": only https:// addresses are sent; nothing was sent");
        return false;
    }
    auto job = std::make_shared<Job>();
    for (const auto& [name, value] : headers) {
        // A line break in a value would start a header (or a body) of its own.
        if (!IsToken(name) || !IsSingleLine(value)) {
            Log::Warning("WebRequest: refused " + address.origin + ": the header \"" + (IsToken(name) ? name : "?") +
                         "\" is not a single name: value line; nothing was sent");
            return false;
        }
        // "Name:" with nothing after it would remove the header; "Name;" sends it empty.
        job->headerLines.push_back(value.empty() ? name + ";" : name + ": " + value);
    }
    job->url = url;
    job->origin = address.origin;
    job->body = std::move(body);
    job->options = options;
    job->done = std::move(done);

    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.running.push_back(job);
    try {
        // Under the lock, so the worker cannot be reaped before its thread is stored.
        job->thread = std::thread([job] { Perform(job); });
    } catch (const std::system_error& e) {
        registry.running.pop_back();
        Log::Warning("WebRequest: refused " + address.origin + ": no thread to send it on (" + e.what() + ")");
        return false;
    }
    return true;
}

int WebRequest::DeliverFinished()
{
    auto& registry = TheRegistry();
    std::vector<std::shared_ptr<Job>> finished;
    {
        std::lock_guard lock(registry.mutex);
        finished.swap(registry.finished);
    }
    Join(finished);
    // Completions run outside the lock: one may start another request.
    for (const auto& job : finished) {
        LogOutcome(*job);
        // Moved out so that what the completion holds is released here, on the main thread, even
        // when the worker lets go of the job last.
        if (auto done = std::move(job->done))
            done(job->result);
    }
    return static_cast<int>(finished.size());
}

int WebRequest::inFlight()
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return static_cast<int>(registry.running.size());
}

int WebRequest::Shutdown(std::chrono::milliseconds grace)
{
    auto& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    registry.changed.wait_for(lock, grace, [&] { return registry.running.empty(); });
    const int abandoned = static_cast<int>(registry.running.size());
    for (const auto& job : registry.running) {
        job->abort = true;
        job->done = nullptr;  // released here; workers never touch it
    }
    // Cut off, the transfers end within a second or so; waiting for that keeps workers out of
    // libcurl and OpenSSL while the process tears them down.
    registry.changed.wait_for(lock, kAbortWait, [&] { return registry.running.empty(); });
    // Outcomes nobody will read: their completions may refer to a game that is going away.
    std::vector<std::shared_ptr<Job>> done;
    done.swap(registry.finished);
    const std::size_t answeredOrFailed = done.size();  // ended on their own: their outcome is logged
    done.insert(done.end(), registry.cutOff.begin(), registry.cutOff.end());
    registry.cutOff.clear();
    // What still runs is left to itself; it stays counted in inFlight until it ends.
    for (const auto& job : registry.running)
        if (job->thread.joinable())
            job->thread.detach();
    const auto stuck = registry.running.size();
    lock.unlock();
    Join(done);
    for (std::size_t i = 0; i < answeredOrFailed; ++i) LogOutcome(*done[i]);
    if (abandoned > 0)
        Log::Warning("WebRequest: " + std::to_string(abandoned) + " request(s) still under way at exit were abandoned" +
                     (stuck > 0 ? " (" + std::to_string(stuck) + " did not stop)" : std::string()));
    return abandoned;
}

} // namespace engine
