#pragma once

#include <functional>

namespace quiltara::imaging {

// The most threads shareWork() runs items on at once: the caller and one
// helper per further core.
int workerThreads();

// Runs item(0) ... item(count - 1), each exactly once, on the calling thread
// and on whichever of the program's helper threads are idle; returns when
// every item has finished. The caller takes items too, so the work is done
// even when no helper gets a core soon (a busy machine, a nested call from
// an item, the child of a fork): it is then simply done by the caller.
// item must not throw.
void shareWork(int count, const std::function<void(int item)>& item);

} // namespace quiltara::imaging
