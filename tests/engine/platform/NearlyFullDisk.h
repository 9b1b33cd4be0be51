/*
 * Puts a layer between SQLite and the platform's default VFS. SQLite's opens reach Open, which
 * sets a File wrapper in front of the real file object, and kMethods then passes each call on that
 * wrapper through to the real file. Write alone can refuse by its own rule: it compares the growth
 * it would cause with the room Used() leaves. It reads the limits at each call, so SetCapacity and
 * SetFull take effect on stores that are already open.
 */
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

namespace fftest {

// SQLite's file system on a disk that is nearly full: the files of one directory may together
// hold the capacity's bytes (unlimited until set), and a write that would grow them past it fails
// as on a full disk. Full, every write fails. It is SQLite's default while it lives, so every
// store opened meanwhile goes through it; close them before it goes.
class NearlyFullDisk {
  public:
    explicit NearlyFullDisk(std::filesystem::path dir)
        : dir_(std::move(dir)), real_(sqlite3_vfs_find(nullptr)) {
        // The copy keeps the default VFS's other functions, such as those for deleting files and
        // reading the time; just the fields below change.
        vfs_ = *real_;
        vfs_.pNext = nullptr;
        vfs_.zName = "nearly-full-disk";
        vfs_.pAppData = this;
        // SQLite allocates this many bytes for each open file, so the size covers the wrapper and
        // the real object behind it. With less, the real xOpen would write past the block.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        // The 1 makes this the default VFS. SQLite keeps the address of vfs_, so the object must
        // not move, hence no copying.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // A file still open would keep its pointer to this object in File::disk, and its next write
    // would follow it.
    ~NearlyFullDisk() { sqlite3_vfs_unregister(&vfs_); }
    NearlyFullDisk(const NearlyFullDisk&) = delete;
    NearlyFullDisk& operator=(const NearlyFullDisk&) = delete;

    void SetCapacity(std::int64_t bytes) { capacity_ = bytes; }
    void SetFull(bool full) { full_ = full; }
    // Bytes the directory's files hold now.
    std::int64_t Used() const {
        // Everything directly in the directory counts, the log, its index and unrelated files
        // included, but nothing in subdirectories. A directory that cannot be opened counts as 0.
        std::int64_t total = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
            total += e.is_regular_file(ec) ? static_cast<std::int64_t>(e.file_size(ec)) : 0;
        }
        return total;
    }
    // The largest size the write-ahead log has had.
    std::int64_t LargestLog() const { return largestLog_; }

  private:
    // The base must come first, since SQLite's sqlite3_file pointer is cast to this type and back.
    // The alignment makes the size a multiple of 8, so the real object placed right behind starts
    // aligned.
    struct alignas(8) File {
        sqlite3_file base;
        sqlite3_file* real;
        NearlyFullDisk* disk;
        bool isLog;
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* out) {
        auto* file = reinterpret_cast<File*>(f);
        auto* disk = static_cast<NearlyFullDisk*>(vfs->pAppData);
        file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
        file->disk = disk;
        // SQLite passes a null name for temporary files, and a std::string must not be built from
        // null.
        file->isLog = name != nullptr && std::string(name).ends_with("-wal");
        const int rc = disk->real_->xOpen(disk->real_, name, file->real, flags, out);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so this mirrors
        // whether the real file needs closing.
        file->base.pMethods = file->real->pMethods != nullptr ? &kMethods : nullptr;
        return rc;
    }

    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        auto* file = reinterpret_cast<File*>(f);
        sqlite3_int64 size = 0;
        Real(f)->pMethods->xFileSize(Real(f), &size);
        // With a size of 4096, writing 4096 bytes at offset 0 grows nothing, at 4096 it grows
        // 4096, and at 8192 it grows 8192, the gap included.
        const std::int64_t growth = std::max<std::int64_t>(0, offset + amount - size);
        if (file->disk->full_ ||
            (growth > 0 && file->disk->Used() + growth > file->disk->capacity_)) {
            return SQLITE_FULL;
        }
        const int rc = Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
        // The size was taken before the write, so the larger of it and the write's end is the size
        // now. A later truncation does not lower the record.
        if (rc == SQLITE_OK && file->isLog) {
            file->disk->largestLog_ =
                std::max<std::int64_t>(file->disk->largestLog_, std::max(size, offset + amount));
        }
        return rc;
    }

    // The entries follow the field order of sqlite3_io_methods. Version 3 tells SQLite that the
    // shared memory and fetch calls exist, so the real VFS has to offer them too.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
        [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), p, n, o);
        },
        &Write,
        [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); },
        [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); },
        [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
        [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
        [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); },
        [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, p);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, p);
        },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), o, p);
        },
    };

    std::filesystem::path dir_;
    std::int64_t capacity_ = std::numeric_limits<std::int64_t>::max();
    bool full_ = false;
    std::int64_t largestLog_ = 0;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
};

}  // namespace fftest
