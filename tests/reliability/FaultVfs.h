#pragma once

#include <cstdint>
#include <string>

// A file layer for SQLite that breaks the way disks and power supplies break, for the
// reliability tests only. Installed, it becomes SQLite's default VFS, so the store under test
// opens through it without knowing.
//
// - Unsynced writes: with HoldUnsyncedWrites(true) a write stays in memory (reads see it) until
//   the file is synced, like data in the page cache. CutPowerAtWrite(n, seed) then, at the n-th
//   write from now, puts a random part of what was never synced on the disk, in random order and
//   with one write torn at a sector boundary, drops the rest, and ends the process at once:
//   what a power cut leaves behind.
// - I/O errors: FailNth(op, n, always) makes the n-th write or sync from now fail (SQLITE_IOERR);
//   `always` keeps failing every later one of that kind until Disarm().
//
// One instance per process (SQLite's VFS callbacks reach it through a global); main thread only.
class FaultVfs {
public:
    enum class Op { Write, Sync };

    static FaultVfs& Install();  ///< registers and makes it the default; idempotent
    static void Uninstall();     ///< the system's own file layer is the default again

    void HoldUnsyncedWrites(bool hold) { hold_ = hold; }
    /// Armed for the process: the n-th xWrite (1 = the next one) cuts the power, applying the
    /// unsynced writes chosen with `seed`, then _exit(kPowerCutExit).
    void CutPowerAtWrite(int n, std::uint32_t seed);
    static constexpr int kPowerCutExit = 42;

    void FailNth(Op op, int n, bool always);
    void Disarm();
    bool fired() const { return fired_; }  ///< an injected failure happened since FailNth

private:
    friend struct FaultVfsHooks;
    FaultVfs() = default;
    bool ShouldFail(Op op);
    void CutPower();

    bool hold_ = false;
    int cutAt_ = 0;  ///< xWrite countdown to the power cut; 0: none
    std::uint32_t cutSeed_ = 0;
    Op failOp_ = Op::Write;
    int failAt_ = 0;  ///< 0: no failure armed
    bool failAlways_ = false;
    bool fired_ = false;
    int writes_ = 0, syncs_ = 0;  ///< calls of each kind since FailNth
};
