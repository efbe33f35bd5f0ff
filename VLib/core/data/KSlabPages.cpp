/*
 * Supplies aligned memory slabs, mapping them ahead on a worker thread. Take and the worker meet
 * at ready_ under mutex_: taking a slab makes room, and the notification wakes the worker to
 * refill it. A taken slab is the caller's to unmap; the destructor unmaps those still queued.
 */
#include "VLib/core/data/KSlabPages.h"

#include <sys/mman.h>
#include <unistd.h>

// worker_ is declared last, so the mutex, condition and queue exist before the thread starts.
KSlabPages::KSlabPages(size_t slabSize) : slabSize_(slabSize), worker_(&KSlabPages::PrepareAhead, this) {}

KSlabPages::~KSlabPages() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_one();
    // Joined before the queue is emptied, since the worker may still push the slab it was
    // preparing.
    worker_.join();
    for (uint8_t* slab : ready_)
        munmap(slab, slabSize_);
}

uint8_t* KSlabPages::Take() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!ready_.empty()) {
            uint8_t* slab = ready_.front();
            ready_.pop_front();
            wanted_.notify_one();
            return slab;
        }
    }
    wanted_.notify_one();
    return Map(slabSize_);
}

void KSlabPages::PrepareAhead() {
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wanted_.wait(lock, [this] { return stopping_ || ready_.size() < kReadyAhead; });
        if (stopping_)
            return;
        // Mapping and touching pages run unlocked, so Take need not wait for them.
        lock.unlock();
        uint8_t* slab = Map(slabSize_);
        if (slab)
            for (size_t offset = 0; offset < slabSize_; offset += page)
                *static_cast<volatile uint8_t*>(slab + offset) = 0;
        lock.lock();
        if (!slab)
            return;  // the reader maps its own and reports what the system says
        ready_.push_back(slab);
    }
}

uint8_t* KSlabPages::Map(size_t size) {
    // Twice the size, so that an aligned run lies inside; the rest is unmapped.
    void* mapped = mmap(nullptr, size * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto* start = static_cast<uint8_t*>(mapped);
    // With size 2 MiB and start at 5 MiB, head is 1 MiB: 6 to 8 MiB is kept, and 1 MiB is unmapped
    // on either side.
    const size_t head = (size - reinterpret_cast<uintptr_t>(start) % size) % size;
    if (head > 0)
        munmap(start, head);
    munmap(start + head + size, size - head);
#ifdef MADV_HUGEPAGE
    madvise(start + head, size, MADV_HUGEPAGE);
#endif
    return start + head;
}
