// Values worked out once per key and kept, whichever threads ask first.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "records/built_once.h"

namespace kestrana {
namespace {

// Eight threads, released together, ask for keys 1 and 2, four threads per key. The counter shows
// each key was built once, and pointer equality shows every thread of a key holds the same stored
// vector.
TEST(BuiltOnce, ThreadsAskingAtOnceShareOneValueBuiltOnce) {
    BuiltOnce<int, std::vector<int>> cache;
    const int keys[2] = {1, 2};
    std::atomic<int> builds{0};
    auto build = [&](const int& key) {
        ++builds;
        // Slow enough that the other threads ask while it is being built.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::vector<int>(1000, key);
    };
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::vector<const std::vector<int>*> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Blocks until all eight threads arrive, so the Get calls overlap rather than run one
            // after another.
            start.arrive_and_wait();
            got[t] = &cache.Get(keys[t % 2], build);
        });
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(builds, 2);
    EXPECT_NE(got[0], got[1]);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(got[t], got[t % 2]);
        EXPECT_EQ(got[t]->size(), 1000u);
        EXPECT_EQ(got[t]->front(), keys[t % 2]);
    }
    // A later Get returns the same address and the counter stays at 2, so the kept value is
    // reused.
    EXPECT_EQ(&cache.Get(keys[0], build), got[0]);
    EXPECT_EQ(builds, 2);
}

// A throwing build reaches the caller and keeps nothing, so the next Get for key 7 runs its own
// builder and returns 7 * 2 = 14.
TEST(BuiltOnce, AFailedBuildIsTriedAgain) {
    BuiltOnce<int, int> cache;
    const int key = 7;
    EXPECT_THROW(cache.Get(key, [](const int&) -> int { throw std::runtime_error("no memory"); }), std::runtime_error);
    EXPECT_EQ(cache.Get(key, [](const int& k) { return k * 2; }), 14);
}

}  // namespace
}  // namespace kestrana
