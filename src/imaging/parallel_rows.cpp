/*
 * Spreads row ranges or numbered tasks over the worker threads through shareWork, catches what the
 * bodies throw and rethrows it on the calling thread once shareWork has returned. parallelRows
 * gives each band a fixed slice of the rows; in parallelTasks, a task that starts after another
 * has failed returns without running its body.
 */
#include "imaging/parallel_rows.h"

#include "imaging/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

namespace quiltara::imaging {

int maxRowBands()
{
    return workerThreads();
}

void parallelRows(int rows, int minRowsPerBand,
                  const std::function<void(int band, int first, int last)>& body)
{
    if (rows <= 0)
        return;
    // A minRowsPerBand below 1 counts as 1. For example, 100 rows at 16 per band on 8 threads give
    // 100 / 16 = 6 bands, and 10 rows give 1 band.
    const int bands = std::clamp(rows / std::max(minRowsPerBand, 1), 1, maxRowBands());
    if (bands == 1) {
        body(0, 0, rows);
        return;
    }
    // A failure in any band is passed on after every band has finished.
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(bands));
    shareWork(bands, [&](int band) {
        try {
            // Each band ends where the next begins. For example, 100 rows in 6 bands start at 0,
            // 16, 33, 50, 66 and 83, so every row is covered exactly once.
            body(band, rows * band / bands, rows * (band + 1) / bands);
        }
        catch (...) {
            failures[static_cast<std::size_t>(band)] = std::current_exception();
        }
    });
    // Bands are checked in order, so the failure of the lowest failed band is the one rethrown.
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

void parallelTasks(int count, const std::function<void(int task)>& body)
{
    if (count <= 0)
        return;
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    shareWork(count, [&](int task) {
        if (failed)
            return;
        try {
            body(task);
        }
        catch (...) {
            // The lock lets only the first failure be kept; later ones are dropped.
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            failed = true;
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace quiltara::imaging
