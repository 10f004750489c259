/*
 * Wraps SQLite's "unix" VFS: a callback finds the real file behind its handle and forwards to it,
 * while writes, syncs, reads and sizes also go through a per-file list of held writes. With
 * holding on, a write lands in that list; a sync, truncation or close replays it to the real file,
 * and until then reads and sizes are worked out as if it were already there. Open and Close keep
 * the files in one linked list, which the power cut walks. Install must come before a store is
 * opened, since the callbacks reach the real layer and the fault settings through globals it fills
 * in.
 */
#include "FaultVfs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kSector = 512;  // bytes: the unit a torn write keeps or loses

// Owns a copy of the data, because SQLite may reuse its buffer as soon as the write callback
// returns.
struct PendingWrite {
    sqlite3_int64 offset;
    std::vector<char> bytes;
};

// Our part of an open file; the system layer's own file follows it in the same allocation.
struct FaultFile {
    // Must stay the first member: SQLite only knows the address of this part, and Of() casts it
    // back to the whole FaultFile.
    sqlite3_file base;
    // Points just past this struct, into the extra room that Install asks for in szOsFile.
    sqlite3_file* real;
    // A raw pointer because SQLite allocates this struct and runs no constructor or destructor on
    // it; Open creates the list and Close deletes it.
    std::vector<PendingWrite>* pending;  // written, not yet synced
    FaultFile* next;
};

FaultVfs* g_instance = nullptr;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs{};
FaultFile* g_open = nullptr;  // every open file, for the power cut

// The furthest byte a held write reaches, or 0 with none held. Writes of 4096 bytes at 0 and at
// 8192 give 12288.
sqlite3_int64 PendingEnd(const FaultFile* f)
{
    sqlite3_int64 end = 0;
    for (const PendingWrite& w : *f->pending)
        end = std::max(end, w.offset + static_cast<sqlite3_int64>(w.bytes.size()));
    return end;
}

// Replays in the order of issue, so that where two writes overlap the later one wins. On an error
// the list is kept whole; trying again just puts the same bytes at the same offsets.
int Apply(FaultFile* f)
{
    for (const PendingWrite& w : *f->pending) {
        const int rc = f->real->pMethods->xWrite(f->real, w.bytes.data(), static_cast<int>(w.bytes.size()), w.offset);
        if (rc != SQLITE_OK)
            return rc;
    }
    f->pending->clear();
    return SQLITE_OK;
}

}  // namespace

// The C callbacks, friends of FaultVfs.
struct FaultVfsHooks {
    static FaultFile* Of(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file); }

    static int Close(sqlite3_file* file)
    {
        FaultFile* f = Of(file);
        // What was written stays in the page cache after a close and reaches the disk in time.
        Apply(f);
        // Walks the links themselves, so the head needs no special case. The entry has to go
        // before SQLite frees the memory, or CutPower would follow a dangling pointer.
        for (FaultFile** p = &g_open; *p; p = &(*p)->next) {
            if (*p == f) {
                *p = f->next;
                break;
            }
        }
        delete f->pending;
        return f->real->pMethods->xClose(f->real);
    }

    static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset)
    {
        FaultFile* f = Of(file);
        int rc = f->real->pMethods->xRead(f->real, out, amount, offset);
        // A short read is not final yet: the missing tail may be among the held writes, and the
        // system layer has already zeroed what it could not fill.
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
            return rc;
        sqlite3_int64 realSize = 0;
        f->real->pMethods->xFileSize(f->real, &realSize);
        auto* bytes = static_cast<char*>(out);
        for (const PendingWrite& w : *f->pending) {
            // Copies just the overlap. A read of 100 bytes at 4096 against a held write of 50
            // bytes at 4120 gives from 4120 and to 4170, so 50 bytes land at position 24 of the
            // buffer. Going in order of issue lets newer data cover older.
            const sqlite3_int64 from = std::max(offset, w.offset);
            const sqlite3_int64 to = std::min(offset + amount, w.offset + static_cast<sqlite3_int64>(w.bytes.size()));
            if (from < to)
                std::memcpy(bytes + (from - offset), w.bytes.data() + (from - w.offset), static_cast<std::size_t>(to - from));
        }
        const sqlite3_int64 size = std::max(realSize, PendingEnd(f));
        // Judged anew from the combined size: with 4096 bytes on disk and 4096 more held behind
        // them, a read of the second page is complete although the real file came up short.
        return offset + amount > size ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
    {
        FaultFile* f = Of(file);
        FaultVfs& vfs = *g_instance;
        // Counted before this write is queued or passed on, so the n-th write itself is lost whole
        // and just the earlier held ones can survive. CutPower does not return.
        if (vfs.cutAt_ > 0 && --vfs.cutAt_ == 0)
            vfs.CutPower();
        if (vfs.ShouldFail(FaultVfs::Op::Write))
            return SQLITE_IOERR_WRITE;
        if (!vfs.hold_)
            return f->real->pMethods->xWrite(f->real, data, amount, offset);
        const auto* bytes = static_cast<const char*>(data);
        f->pending->push_back({offset, std::vector<char>(bytes, bytes + amount)});
        return SQLITE_OK;
    }

    static int Truncate(sqlite3_file* file, sqlite3_int64 size)
    {
        FaultFile* f = Of(file);
        // Kept simple: a truncation first lets the file's pending writes through (unsynced still).
        if (const int rc = Apply(f); rc != SQLITE_OK)
            return rc;
        // The held writes had to go first: one left in the list beyond the new end would grow the
        // file back at the next sync.
        return f->real->pMethods->xTruncate(f->real, size);
    }

    static int Sync(sqlite3_file* file, int flags)
    {
        FaultFile* f = Of(file);
        // Fails before anything is let through, so the held writes stay unsynced and a later power
        // cut can still drop them.
        if (g_instance->ShouldFail(FaultVfs::Op::Sync))
            return SQLITE_IOERR_FSYNC;
        // Has to precede the real sync, which covers just what the system layer has been given.
        if (const int rc = Apply(f); rc != SQLITE_OK)
            return rc;
        return f->real->pMethods->xSync(f->real, flags);
    }

    // SQLite must see the file as long as its own writes made it, even while the tail is still
    // held.
    static int FileSize(sqlite3_file* file, sqlite3_int64* size)
    {
        FaultFile* f = Of(file);
        const int rc = f->real->pMethods->xFileSize(f->real, size);
        if (rc == SQLITE_OK)
            *size = std::max(*size, PendingEnd(f));
        return rc;
    }

    static int Lock(sqlite3_file* file, int level) { return Of(file)->real->pMethods->xLock(Of(file)->real, level); }
    static int Unlock(sqlite3_file* file, int level) { return Of(file)->real->pMethods->xUnlock(Of(file)->real, level); }
    static int CheckReserved(sqlite3_file* file, int* out)
    {
        return Of(file)->real->pMethods->xCheckReservedLock(Of(file)->real, out);
    }
    static int FileControl(sqlite3_file* file, int op, void* arg)
    {
        return Of(file)->real->pMethods->xFileControl(Of(file)->real, op, arg);
    }
    static int SectorSize(sqlite3_file* file) { return Of(file)->real->pMethods->xSectorSize(Of(file)->real); }
    static int Device(sqlite3_file* file)
    {
        return Of(file)->real->pMethods->xDeviceCharacteristics(Of(file)->real);
    }
    // WAL mode's shared memory does not pass through Write, so it is neither held, counted nor
    // failed.
    static int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out)
    {
        return Of(file)->real->pMethods->xShmMap(Of(file)->real, page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* file, int offset, int n, int flags)
    {
        return Of(file)->real->pMethods->xShmLock(Of(file)->real, offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* file) { Of(file)->real->pMethods->xShmBarrier(Of(file)->real); }
    static int ShmUnmap(sqlite3_file* file, int deleteFlag)
    {
        return Of(file)->real->pMethods->xShmUnmap(Of(file)->real, deleteFlag);
    }
    // No memory-mapped reads: they would see the disk without the pending writes.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out)
    {
        *out = nullptr;
        // A null pointer with SQLITE_OK tells SQLite that no mapping is available, and it falls
        // back to Read.
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static const sqlite3_io_methods& Methods()
    {
        // Version 3 is what makes SQLite look at the last two entries, Fetch and Unfetch.
        static const sqlite3_io_methods methods = {
            3,        Close,      Read,     Write,      Truncate, Sync,   FileSize, Lock,  Unlock, CheckReserved,
            FileControl, SectorSize, Device, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
        };
        return methods;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        FaultFile* f = Of(file);
        // Null until everything is set up: SQLite calls xClose on a file whose pMethods is set,
        // even after a failed open, and Close needs the pending list to exist.
        f->base.pMethods = nullptr;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK || !f->real->pMethods)
            return rc;
        f->pending = new std::vector<PendingWrite>();
        f->next = g_open;
        g_open = f;
        f->base.pMethods = &Methods();
        return SQLITE_OK;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
    static int Access(sqlite3_vfs*, const char* name, int flags, int* out)
    {
        return g_real->xAccess(g_real, name, flags, out);
    }
    static int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
    {
        return g_real->xFullPathname(g_real, name, size, out);
    }
    static int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
    static int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
    static int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
    static int LastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
    static int CurrentTime64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }
};

FaultVfs& FaultVfs::Install()
{
    if (!g_instance) {
        static FaultVfs instance;
        g_instance = &instance;
        sqlite3_initialize();
        g_real = sqlite3_vfs_find("unix");
        // Version 2 brings in xCurrentTimeInt64 and stops short of version 3's system call
        // members, which stay null here.
        g_vfs.iVersion = 2;
        // SQLite allocates this many bytes per file: our struct first, then the system layer's,
        // split at f + 1 in Open.
        g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
        g_vfs.mxPathname = g_real->mxPathname;
        g_vfs.zName = "parkline-fault";
        g_vfs.xOpen = FaultVfsHooks::Open;
        g_vfs.xDelete = FaultVfsHooks::Delete;
        g_vfs.xAccess = FaultVfsHooks::Access;
        g_vfs.xFullPathname = FaultVfsHooks::FullPathname;
        g_vfs.xRandomness = FaultVfsHooks::Randomness;
        g_vfs.xSleep = FaultVfsHooks::Sleep;
        g_vfs.xCurrentTime = FaultVfsHooks::CurrentTime;
        g_vfs.xGetLastError = FaultVfsHooks::LastError;
        g_vfs.xCurrentTimeInt64 = FaultVfsHooks::CurrentTime64;
    }
    // Outside the block above, so that an Install after an Uninstall becomes the default again;
    // registering the same VFS twice is allowed.
    sqlite3_vfs_register(&g_vfs, 1);
    return *g_instance;
}

void FaultVfs::Uninstall()
{
    if (!g_instance)
        return;
    // The instance outlives this call, so settings left on would carry over to the next test that
    // installs it.
    g_instance->Disarm();
    g_instance->hold_ = false;
    g_instance->cutAt_ = 0;
    // Only the default changes. The fault layer stays registered, and files already open through
    // it keep its methods.
    sqlite3_vfs_register(g_real, 1);
}

void FaultVfs::CutPowerAtWrite(int n, std::uint32_t seed)
{
    cutAt_ = n;
    cutSeed_ = seed;
}

void FaultVfs::FailNth(Op op, int n, bool always)
{
    failOp_ = op;
    failAt_ = n;
    failAlways_ = always;
    fired_ = false;
    // Counting restarts here, so n is relative to this call and not to the start of the process.
    writes_ = syncs_ = 0;
}

// fired_ is left alone, so it can still be asked for after disarming.
void FaultVfs::Disarm() { failAt_ = 0; }

bool FaultVfs::ShouldFail(Op op)
{
    // The kinds are counted apart: a sync does not bring the n-th write any closer.
    int& count = op == Op::Write ? writes_ : syncs_;
    ++count;
    if (failAt_ == 0 || op != failOp_)
        return false;
    // With failAt_ at 3 the third call fails; the fourth and later ones fail only if failAlways_
    // is set.
    if (count == failAt_ || (failAlways_ && count > failAt_)) {
        fired_ = true;
        return true;
    }
    return false;
}

void FaultVfs::CutPower()
{
    // Seeded afresh for the cut, so the same seed over the same held writes leaves the same files,
    // given the same standard library.
    std::mt19937 random(cutSeed_);
    for (FaultFile* f = g_open; f; f = f->next) {
        std::vector<PendingWrite> survivors;
        for (PendingWrite& w : *f->pending) {
            if (random() % 2 == 0)
                survivors.push_back(std::move(w));
        }
        // The disk's own order, not the program's.
        std::shuffle(survivors.begin(), survivors.end(), random);
        // No sync is needed: this process ends but the kernel keeps what it was given, so the next
        // process to open the files sees it.
        for (std::size_t i = 0; i < survivors.size(); ++i) {
            PendingWrite& w = survivors[i];
            std::size_t size = w.bytes.size();
            // Only the first write after the shuffle can tear. For 4096 bytes, size / kSector is
            // 8, so 0 to 7 sectors remain, at most 3584 bytes; 0 drops the write, hence the test
            // below.
            if (i == 0 && size > kSector && random() % 2 == 0)
                size = kSector * (random() % (size / kSector));  // torn: only its first sectors
            if (size > 0)
                f->real->pMethods->xWrite(f->real, w.bytes.data(), static_cast<int>(size), w.offset);
        }
    }
    // No close, no unlock, no atexit: the machine is off.
    _exit(kPowerCutExit);
}
