#include "imaging/worker_pool.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quiltara::imaging {
namespace {

// One call's items. The helpers hold it by shared pointer, so a helper that
// wakes after the caller has returned still finds valid counters; item is
// only reached after claiming an index below count, which the caller waits
// for.
struct Job {
    const std::function<void(int)>* item;
    int count;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
};

// Claims and runs the job's items until none is left.
void drain(Job& job)
{
    for (int i = job.next.fetch_add(1); i < job.count; i = job.next.fetch_add(1)) {
        (*job.item)(i);
        if (job.done.fetch_add(1) + 1 == job.count)
            job.done.notify_all();
    }
}

// Helper threads started once, on first use, and kept for the life of the
// process: starting a thread per call costs more than a small frame's work.
class WorkerPool {
public:
    explicit WorkerPool(int helpers)
    {
        m_helpers.reserve(static_cast<std::size_t>(helpers));
        try {
            for (int i = 0; i < helpers; ++i)
                m_helpers.emplace_back([this] { serve(); });
        }
        catch (const std::system_error&) {
            // No thread to spare: the callers do the work with the helpers there are.
        }
    }

    ~WorkerPool()
    {
        {
            const std::lock_guard lock(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (auto& helper : m_helpers)
            helper.join();
    }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int helpers() const { return static_cast<int>(m_helpers.size()); }

    void run(int count, const std::function<void(int)>& item)
    {
        const auto job = std::make_shared<Job>(&item, count);
        {
            const std::lock_guard lock(m_lock);
            m_jobs.push_back(job);
        }
        for (int i = std::min(count - 1, helpers()); i > 0; --i)
            m_wake.notify_one();
        drain(*job);
        {
            // No helper needs to look at it any more.
            const std::lock_guard lock(m_lock);
            std::erase(m_jobs, job);
        }
        for (int done = job->done.load(); done < count; done = job->done.load())
            job->done.wait(done);
    }

private:
    void serve()
    {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(m_lock);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_stopping)
                    return;
                job = m_jobs.front();
                if (job->next.load() >= job->count) {
                    m_jobs.pop_front();
                    continue;
                }
            }
            drain(*job);
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Job>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_helpers;
};

// A forked child has none of the parent's helpers (and maybe a lock one of
// them held): there the callers work alone, and the pool is never touched.
std::atomic<bool> g_forkedChild{false};
std::atomic<bool> g_poolGone{false};

WorkerPool* pool()
{
    struct Owner {
        WorkerPool* pool;
        Owner() : pool(new WorkerPool(workerThreads() - 1))
        {
            pthread_atfork(nullptr, nullptr, [] { g_forkedChild = true; });
        }
        ~Owner()
        {
            g_poolGone = true;
            if (!g_forkedChild)
                delete pool;
        }
    };
    static Owner owner;
    return owner.pool;
}

} // namespace

int workerThreads()
{
    static const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    return cores;
}

void shareWork(int count, const std::function<void(int item)>& item)
{
    if (count > 1 && workerThreads() > 1 && !g_forkedChild && !g_poolGone) {
        pool()->run(count, item);
        return;
    }
    for (int i = 0; i < count; ++i)
        item(i);
}

} // namespace quiltara::imaging
