#pragma once
// The wall-clock time of one step, for benchmarks that time a part of each iteration by hand.

#include <chrono>

template <class Step> double Seconds(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
