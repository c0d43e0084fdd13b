#include "ParallelExtraction.h"

#include <win/crt.h>
#include <win/process.h>

#include <algorithm>
#include <bitset>
#include <system_error>
#include <unordered_set>

namespace it {
namespace {

// Below this many stored bytes an archive is extracted on one thread: the
// setup archive and small products gain nothing from more.
constexpr ULONGLONG kParallelMinimum = 4u << 20;
// More threads than these gain little.
constexpr int kMaxThreads = 8;
// The memory the threads' buffers may take together.
constexpr ULONGLONG kMemoryBudget = 512ull << 20;

// The processors this process may run on.
int UsableProcessors()
{
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system))
        return std::bitset<sizeof(DWORD_PTR) * 8>(process).count();
    return int(std::thread::hardware_concurrency());
}

} // namespace

ParallelExtraction::EntryFile::~EntryFile()
{
    if (fd_ >= 0)
        _close(fd_);
}

bool ParallelExtraction::EntryFile::Open()
{
    fd_ = _open(path_.c_str(), _O_RDONLY | _O_BINARY);
    return fd_ >= 0;
}

bool ParallelExtraction::EntryFile::ReadAt(ULONGLONG pos, char* out, ULONGLONG size)
{
    if (fd_ < 0 || _lseeki64(fd_, __int64(pos), SEEK_SET) < 0)
        return false;
    for (ULONGLONG done = 0; done < size;) {
        const int n = _read(fd_, out + done, unsigned(std::min<ULONGLONG>(size - done, 1u << 30)));
        if (n <= 0)
            return false;
        done += ULONGLONG(n);
    }
    return true;
}

int ParallelExtraction::ThreadsFor(const std::vector<EntryPlan>& entries, const std::string& folder)
{
    ULONGLONG packed = 0, largest = 0;
    int needing = 0;
    for (const EntryPlan& entry : entries)
        if (entry.NeedsData(folder)) {
            ++needing;
            packed += entry.info.compressed_size;
            largest = std::max<ULONGLONG>(largest, entry.info.uncompressed_size + entry.info.compressed_size);
        }
    if (packed < kParallelMinimum)
        return 0;
    const int processors = UsableProcessors();
    if (processors < 2)
        return 0;
    const ULONGLONG by_memory = kMemoryBudget / std::max<ULONGLONG>(largest, 1);
    const int threads =
        int(std::min<ULONGLONG>({2ull * processors, ULONGLONG(kMaxThreads), ULONGLONG(needing), by_memory}));
    return threads > 1 ? threads : 0;
}

ParallelExtraction::ParallelExtraction(const std::string& path, const std::vector<EntryPlan>& entries,
                                       const std::string& folder, int threads)
    : entries_(entries), folder_(folder), slots_(entries.size())
{
    // Each thread reads through a descriptor of its own, opened here: only
    // for a full path, which names the same file whatever the current
    // folder, and only when every one opens.
    const bool full = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    for (int i = 0; full && i < threads; ++i) {
        files_.push_back(std::make_unique<EntryFile>(path));
        if (!files_.back()->Open()) {
            files_.clear();
            break;
        }
    }
    thread_wake_ = std::vector<std::condition_variable>(files_.size());
    std::unordered_set<std::string> names;
    for (const EntryPlan& entry : entries) {
        needs_data_.push_back(entry.NeedsData(folder));
        if (needs_data_.back()) {
            if (entry.info.compression_method != 0)
                largest_packed_ = std::max<ULONGLONG>(largest_packed_, entry.info.compressed_size);
            largest_unpacked_ = std::max<ULONGLONG>(largest_unpacked_, entry.info.uncompressed_size);
        }
    }
    for (size_t i = 0; i < entries.size(); ++i)
        if (needs_data_[i])
            slots_[i].in_order = !names.insert(SameFileKey(entries[i].name)).second;
    try {
        for (size_t i = 0; i < files_.size(); ++i)
            threads_.emplace_back([this, i] { Run(i); });
    } catch (const std::system_error&) {
        // As many as the system gave.
    }
}

ParallelExtraction::~ParallelExtraction()
{
    Finish(0);
}

void ParallelExtraction::Run(size_t thread)
{
    EntryFile& file = *files_[thread];
    EntryInflater inflater;
    inflater.Reserve(largest_packed_, largest_unpacked_);
    const ReadAt read = [&file](ULONGLONG pos, char* out, ULONGLONG size) { return file.ReadAt(pos, out, size); };
    std::unique_lock lock(guard_);
    for (;;) {
        while (next_ < entries_.size() && !NeedsData(next_))
            ++next_;
        if (next_ >= entries_.size() || Cancelled(next_))
            return;
        const size_t index = next_++;
        Slot& slot = slots_[index];
        slot.thread = thread;
        lock.unlock();
        const char* why = nullptr;
        const char* data = inflater.Inflate(entries_[index], read, why);
        lock.lock();
        slot.checked = true;
        slot.why = data ? nullptr : why;
        // When the extraction has checked everything else of this entry and
        // waits for its data, the data being sound clears it at once.
        if (data && waiting_for_ == index && cleared_ == index) {
            cleared_ = index + 1;
            Advance();
        }
        if (waiting_for_ == index)
            main_wake_.notify_one();
        // The inflater's buffers hold the entry until its file is written.
        thread_wake_[thread].wait(lock, [&] { return cleared_ > index || Cancelled(index); });
        if (!data || Cancelled(index))
            continue;

        const std::string target = folder_ + entries_[index].name;
        const ULONGLONG size = entries_[index].info.uncompressed_size;
        NewFile made = NewFile::Exists;
        if (!slot.in_order) {
            lock.unlock();
            made = WriteNewFile(target, data, size);
            lock.lock();
        }
        if (made == NewFile::Exists) {
            // Replacing a file: only in the order of the entries, as one
            // thread would, so that a failure before it leaves it alone.
            in_order_.wait(lock, [&] { return committed_ == index || first_failed_ < index || Cancelled(index); });
            if (committed_ != index)
                continue;
            lock.unlock();
            const bool ok = WriteWholeFile(target, data, size);
            lock.lock();
            slot.written = ok ? Written::Replaced : Written::Failed;
        } else {
            slot.written = made == NewFile::Written ? Written::Created : Written::Failed;
        }
        if (slot.written == Written::Failed)
            first_failed_ = std::min(first_failed_, index);
        Advance();
    }
}

void ParallelExtraction::Advance()
{
    const size_t before = committed_;
    while (committed_ < cleared_) {
        const Slot& slot = slots_[committed_];
        if (NeedsData(committed_) && slot.written != Written::Created && slot.written != Written::Replaced)
            break;
        ++committed_;
    }
    if (committed_ != before || first_failed_ != SIZE_MAX)
        in_order_.notify_all();
    if (committed_ > waiting_past_)
        main_wake_.notify_one();
}

size_t ParallelExtraction::Committed()
{
    std::lock_guard lock(guard_);
    return committed_;
}

ParallelExtraction::Progress ParallelExtraction::Wait(size_t index, size_t seen)
{
    std::unique_lock lock(guard_);
    waiting_for_ = index;
    waiting_past_ = seen;
    main_wake_.wait(lock, [&] { return slots_[index].checked || committed_ > seen; });
    waiting_for_ = waiting_past_ = SIZE_MAX;
    return Progress{slots_[index].checked, slots_[index].why, committed_};
}

void ParallelExtraction::Clear(size_t index)
{
    std::lock_guard lock(guard_);
    if (cleared_ > index)
        return; // its thread cleared it
    cleared_ = index + 1;
    Advance();
    if (NeedsData(index))
        thread_wake_[slots_[index].thread].notify_one();
}

bool ParallelExtraction::WriteFailedBefore(size_t index)
{
    std::lock_guard lock(guard_);
    return first_failed_ < index;
}

size_t ParallelExtraction::Finish(size_t end)
{
    {
        std::lock_guard lock(guard_);
        end_ = std::min(end_, end);
    }
    for (std::condition_variable& wake : thread_wake_)
        wake.notify_one();
    in_order_.notify_all();
    for (std::thread& thread : threads_)
        if (thread.joinable())
            thread.join();
    // Files written ahead of an entry whose file failed go again: one
    // thread would not have reached them. They were all new.
    for (size_t i = first_failed_ == SIZE_MAX ? slots_.size() : first_failed_ + 1; i < slots_.size(); ++i)
        if (slots_[i].written == Written::Created) {
            _unlink((folder_ + entries_[i].name).c_str());
            slots_[i].written = Written::Not;
        }
    return first_failed_;
}

} // namespace it
