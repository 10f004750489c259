// The cost of one durable preference write on the SQLite store, beside the usual alternative in
// the same run: rewriting a 500-key JSON file through a temp file, fsync and rename per change.
//
//     prefs_write [--benchmark_repetitions=N] (default 5; medians are reported)
//
// Every run of a SQLite benchmark is one session of the game on a store filled by earlier ones.
//
// The files go to $PARKLINE_BENCH_DIR, else the system temp folder. On tmpfs fsync costs nothing
// and the figures mean little; the program says so.
#include "engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 500; // a well-played profile: per-level, per-car and settings keys

fs::path& BenchDir()
{
    static fs::path dir;
    return dir;
}

std::vector<std::string> MakeKeys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("LevelScore" + std::to_string(i));
    return keys;
}

// The player's store as a session of the game finds it: filled by earlier sessions (which closed
// it, taking their WAL with them) with values of the kind the benchmark writes, then opened the
// way the game opens it. Made once per file; every run of a benchmark is a new session.
std::unique_ptr<engine::SqlitePreferenceStore> PlayerStore(const char* name, bool floats, benchmark::State& state)
{
    const fs::path path = BenchDir() / name;
    if (!fs::exists(path)) {
        auto earlier = engine::SqlitePreferenceStore::Open(path).store;
        if (!earlier) {
            state.SkipWithError("cannot create the store");
            return nullptr;
        }
        for (const auto& key : MakeKeys())
            floats ? earlier->SetFloat(key, 1.5f) : earlier->SetInt(key, 1);
    }
    auto store = engine::SqlitePreferenceStore::Open(path).store;
    if (!store)
        state.SkipWithError("cannot open the store");
    return store;
}

void SqliteSetInt(benchmark::State& state)
{
    auto store = PlayerStore("setint.sqlite", false, state);
    if (!store)
        return;
    const auto keys = MakeKeys();
    // Values run on across the runs, which share the file: SQLite skips a write that leaves the
    // row as it was, and such a save would be timed as one without a sync.
    static int value = 1;
    int i = 0;
    for (auto _ : state) {
        if (!store->SetInt(keys[i % kKeys], ++value))
            state.SkipWithError("a write failed");
        ++i;
    }
}

void SqliteSetFloat(benchmark::State& state)
{
    auto store = PlayerStore("setfloat.sqlite", true, state);
    if (!store)
        return;
    const auto keys = MakeKeys();
    static int value = 3; // as in SqliteSetInt; 1.5 is the fill's value
    int i = 0;
    for (auto _ : state) {
        if (!store->SetFloat(keys[i % kKeys], static_cast<float>(++value) * 0.5f))
            state.SkipWithError("a write failed");
        ++i;
    }
}

// The rarer save: a key the store does not have yet (a level finished for the first time), which
// takes the insert path and makes the table grow.
void SqliteNewKey(benchmark::State& state)
{
    auto store = PlayerStore("newkey.sqlite", false, state);
    if (!store)
        return;
    static int next = 0; // new names across the runs, which share the file
    for (auto _ : state) {
        if (!store->SetInt("Unlocked" + std::to_string(next++), 1))
            state.SkipWithError("a write failed");
    }
}

// The floor under any durable write: the same bytes a SetInt hands the store (key and value)
// appended to a file and made durable with fdatasync, nothing else.
void BareAppendSync(benchmark::State& state)
{
    const fs::path path = BenchDir() / "bare.log";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot open the file");
        return;
    }
    const auto keys = MakeKeys();
    int i = 0;
    for (auto _ : state) {
        std::string record = keys[i % kKeys];
        const int value = i;
        record.append(reinterpret_cast<const char*>(&value), sizeof value);
        if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) || ::fdatasync(fd) != 0)
            state.SkipWithError("the bare write failed");
        ++i;
    }
    ::close(fd);
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The careful file save: write a temp file in the same folder, fsync it, rename it over the old
// one, and (when asked) fsync the folder so the rename itself survives a power cut.
void JsonRewrite(benchmark::State& state, bool syncFolder)
{
    const fs::path path = BenchDir() / "prefs.json";
    const fs::path temp = BenchDir() / "prefs.json.tmp";
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    const auto keys = MakeKeys();
    for (int i = 0; i < kKeys; ++i) { // the same mix of kinds a profile has
        if (i % 3 == 0)
            prefs[keys[i]] = 1;
        else if (i % 3 == 1)
            prefs[keys[i]] = 1.5;
        else
            prefs[keys[i]] = "value " + std::to_string(i);
    }
    const int folder = ::open(BenchDir().c_str(), O_RDONLY | O_DIRECTORY);
    int i = 0;
    for (auto _ : state) {
        prefs[keys[i % kKeys]] = i;
        const std::string text = prefs.dump();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool ok = fd >= 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!ok || std::rename(temp.c_str(), path.c_str()) != 0 || (syncFolder && ::fsync(folder) != 0))
            state.SkipWithError("the JSON save failed");
        ++i;
    }
    ::close(folder);
}

void JsonRewriteFile(benchmark::State& state) { JsonRewrite(state, false); }
void JsonRewriteFileAndFolder(benchmark::State& state) { JsonRewrite(state, true); }

BENCHMARK(BareAppendSync)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteSetInt)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteSetFloat)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteNewKey)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonRewriteFile)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonRewriteFileAndFolder)->UseRealTime()->Unit(benchmark::kMicrosecond);


bool OnTmpfs(const fs::path& dir)
{
    struct statfs info {};
    return statfs(dir.c_str(), &info) == 0 && info.f_type == 0x01021994; // TMPFS_MAGIC
}

} // namespace

int main(int argc, char** argv)
{
    // The disk is shared with whatever else the machine does, and its sync latency drifts over a
    // run: the repetitions of all benchmarks are shuffled together, so a busy spell lands on each
    // of them alike instead of on whichever one ran during it.
    std::vector<char*> args(argv, argv + argc);
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    const bool given = std::any_of(args.begin() + 1, args.end(), [](const char* a) {
        return std::string(a).starts_with("--benchmark_enable_random_interleaving");
    });
    if (!given)
        args.push_back(interleave.data());
    if (!bench::Initialize(static_cast<int>(args.size()), args.data()))
        return 2;

    const char* base = std::getenv("PARKLINE_BENCH_DIR");
    std::string pattern = ((base && *base) ? fs::path(base) : fs::temp_directory_path()).string() +
                          "/parkline-prefs-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("prefs_write: cannot make a folder for the files");
        return 1;
    }
    BenchDir() = pattern;
    std::printf("files in %s%s\n", pattern.c_str(),
                OnTmpfs(BenchDir()) ? " (tmpfs: fsync is free, the figures are not those of a disk)" : "");

    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fs::remove_all(BenchDir());

    auto& m = reporter.realTime;
    const auto has = [&](const char* name) { return m.count(name) && m[name] > 0; };
    if (has("SqliteSetInt") && has("SqliteSetFloat") && has("JsonRewriteFile") && has("JsonRewriteFileAndFolder")) {
        std::printf("\nmedian per durable write: SetInt %.1f us, SetFloat %.1f us; "
                    "JSON rewrite %.1f us, with folder fsync %.1f us\n",
                    m["SqliteSetInt"], m["SqliteSetFloat"], m["JsonRewriteFile"], m["JsonRewriteFileAndFolder"]);
        std::printf("ratio JSON rewrite / SetInt: %.2f (with folder fsync: %.2f); "
                    "JSON rewrite / SetFloat: %.2f\n",
                    m["JsonRewriteFile"] / m["SqliteSetInt"], m["JsonRewriteFileAndFolder"] / m["SqliteSetInt"],
                    m["JsonRewriteFile"] / m["SqliteSetFloat"]);
        const double json = m["JsonRewriteFile"] / m["SqliteSetInt"];
        bench::TableRow("JSON rewrite (temp+fsync+rename) / SetInt",
                        bench::Format("%.2fx (%.0f us vs %.0f us)", json, m["JsonRewriteFile"], m["SqliteSetInt"]),
                        ">= 3x", json >= 3.0);
    } else {
        bench::TableRowMissing("JSON rewrite (temp+fsync+rename) / SetInt", "did not run", ">= 3x");
    }
    if (has("BareAppendSync") && has("SqliteSetInt")) {
        const double ratio = m["SqliteSetInt"] / m["BareAppendSync"];
        std::printf("ratio SetInt / bare write+fdatasync of the same bytes: %.2f (%.1f us)\n", ratio, m["BareAppendSync"]);
        bench::TableRow("durable SetInt / bare write+fdatasync",
                        bench::Format("%.2fx (%.0f us vs %.0f us)", ratio, m["SqliteSetInt"], m["BareAppendSync"]),
                        "<= 1.5x", ratio <= 1.5);
    } else {
        bench::TableRowMissing("durable SetInt / bare write+fdatasync", "did not run", "<= 1.5x");
    }
    return 0;
}
