#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

// The huge slabs of one long read, mapped ahead on a worker thread that also
// writes to each of their pages once. The first write to a fresh page is
// where the system finds and clears memory for it, a large share of reading a
// big table; done ahead, it runs beside the read instead of inside it. Only
// raw memory crosses threads: the worker knows nothing of records.
class KSlabPages {
public:
    // How many slabs the worker keeps ready.
    static constexpr size_t kReadyAhead = 4;

    explicit KSlabPages(size_t slabSize);
    // Stops the worker and unmaps the slabs nobody took.
    ~KSlabPages();
    KSlabPages(const KSlabPages&) = delete;
    KSlabPages& operator=(const KSlabPages&) = delete;

    // A slab of slabSize bytes aligned on its size: a ready one, or one mapped
    // now when the worker is behind. nullptr when the system has no memory.
    uint8_t* Take();
    // Maps a slab of that size on a boundary of its size and asks for huge
    // pages; nullptr on failure. Unmap with munmap.
    static uint8_t* Map(size_t size);

private:
    void PrepareAhead();

    const size_t slabSize_;
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::deque<uint8_t*> ready_;
    bool stopping_ = false;
    std::thread worker_;
};
