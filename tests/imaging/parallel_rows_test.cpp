/*
 * Tests parallelTasks and parallelRows. Each task or row is counted with atomics from inside the
 * callbacks, and every item must be counted exactly once. A throwing callback must make the whole
 * call throw the same exception type. The last test starts calls from four threads at once, each
 * nesting parallelRows inside parallelTasks, and checks that every row of every task is visited
 * once.
 */
#include "imaging/parallel_rows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace quiltara::imaging {
namespace {

TEST(ParallelTasks, RunsEveryTaskOnceAndPassesOnAFailure)
{
    // A count of 0 must run no task and still return.
    for (const int count : {0, 1, 2, 3, 17}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        parallelTasks(count, [&](int task) { ++runs[static_cast<std::size_t>(task)]; });
        for (int task = 0; task < count; ++task)
            EXPECT_EQ(runs[static_cast<std::size_t>(task)], 1) << task << " of " << count;
    }

    // Only task 5 of 64 throws, yet the call as a whole must throw it.
    EXPECT_THROW(parallelTasks(64,
                               [](int task) {
                                   if (task == 5)
                                       throw std::runtime_error("task 5");
                               }),
                 std::runtime_error);
}

TEST(ParallelRows, CoversEveryRowOnceInDistinctBandsAndPassesOnAFailure)
{
    struct Case {
        int rows;
        int minRowsPerBand;
    };
    // The cases cover zero rows, fewer rows than one band's minimum (7 with 4), and a minimum
    // larger than the row count (1000 with 2000).
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{7, 4}, Case{8, 4}, Case{1000, 1}, Case{1000, 2000}}) {
        std::vector<std::atomic<int>> visits(static_cast<std::size_t>(c.rows));
        // One counter for each band index, since indexes must lie in 0 to maxRowBands() − 1.
        std::vector<std::atomic<int>> bandRuns(static_cast<std::size_t>(maxRowBands()));
        parallelRows(c.rows, c.minRowsPerBand, [&](int band, int first, int last) {
            ASSERT_GE(band, 0);
            ASSERT_LT(band, maxRowBands());
            ++bandRuns[static_cast<std::size_t>(band)];
            for (int y = first; y < last; ++y)
                ++visits[static_cast<std::size_t>(y)];
        });
        for (int y = 0; y < c.rows; ++y)
            EXPECT_EQ(visits[static_cast<std::size_t>(y)], 1) << y << " of " << c.rows;
        // No band index may be handed out twice in one call.
        for (const auto& runs : bandRuns)
            EXPECT_LE(runs, 1) << c.rows;
    }

    std::atomic<int> finished{0};
    EXPECT_THROW(parallelRows(100, 1,
                              [&](int band, int, int) {
                                  if (band == maxRowBands() - 1)
                                      throw std::runtime_error("last band");
                                  ++finished;
                              }),
                 std::runtime_error);
    // Every other band still ran to its end before the exception reached the caller, and 100 rows
    // at a minimum of 1 used every band.
    EXPECT_EQ(finished, maxRowBands() - 1);
}

// Kernels call each other from inside a band or a task, and several threads
// (the window, a render) may start work at once: all of it finishes, once.
TEST(ParallelTasks, NestedAndConcurrentCallsFinish)
{
    constexpr int kCallers = 4, kTasks = 40, kRows = 64;
    // One counter per caller, task and row, at index (caller × kTasks + task) × kRows + y, so a
    // row visited twice or skipped shows up at its own place.
    std::vector<std::atomic<int>> rows(kCallers * kTasks * kRows);
    std::vector<std::thread> callers;
    for (int caller = 0; caller < kCallers; ++caller)
        callers.emplace_back([&, caller] {
            parallelTasks(kTasks, [&](int task) {
                parallelRows(kRows, 1, [&](int, int first, int last) {
                    for (int y = first; y < last; ++y)
                        ++rows[static_cast<std::size_t>((caller * kTasks + task) * kRows + y)];
                });
            });
        });
    for (auto& caller : callers)
        caller.join();
    for (std::size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i], 1) << i;
}

} // namespace
} // namespace quiltara::imaging
