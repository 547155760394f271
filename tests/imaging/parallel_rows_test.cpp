#include "imaging/parallel_rows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace quiltara::imaging {
namespace {

TEST(ParallelTasks, RunsEveryTaskOnceAndPassesOnAFailure)
{
    for (const int count : {0, 1, 2, 3, 17}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        parallelTasks(count, [&](int task) { ++runs[static_cast<std::size_t>(task)]; });
        for (int task = 0; task < count; ++task)
            EXPECT_EQ(runs[static_cast<std::size_t>(task)], 1) << task << " of " << count;
    }

    EXPECT_THROW(parallelTasks(64,
                               [](int task) {
                                   if (task == 5)
                                       throw std::runtime_error("task 5");
                               }),
                 std::runtime_error);
}

} // namespace
} // namespace quiltara::imaging
