#include "fw/core/FileEnv.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <limits>
#include <random>

#include <sys/random.h>
#include <sys/types.h>

namespace fw {

namespace {

FileEnv& ProgramEnv()
{
    static FileEnv env;
    return env;
}

std::atomic<FileEnv*> envInUse{nullptr};

} // namespace

void FileEnv::BeforeName(int, const std::filesystem::path&) {}

void FileEnv::BeforeWriting(int, const std::filesystem::path&) {}

void FileEnv::AfterPlacing() {}

std::uint64_t FileEnv::RoomForWrites() { return std::numeric_limits<std::uint64_t>::max(); }

std::uint64_t FileEnv::TemporaryNumber()
{
    // The kernel's random numbers, drawn a batch at a time (256 bytes, which the kernel never cuts
    // short): one call serves 32 saves, and no save waits on the processor's seed instruction that
    // std::random_device draws from, which fills a batch only where the kernel gives none. A forked
    // process goes on with its parent's batch: its names differ from its parent's by their pid.
    thread_local std::array<std::uint64_t, 32> batch {};
    thread_local std::size_t left = 0;
    if (left == 0) {
        if (::getrandom(batch.data(), sizeof batch, 0) != ssize_t(sizeof batch)) {
            std::random_device device;
            for (std::uint64_t& number : batch)
                number = std::uint64_t(device()) << 32 | device();
        }
        left = batch.size();
    }
    return batch[--left];
}

FileEnv::CommitStep FileEnv::FailingStep() { return CommitStep::none; }

void FileEnv::BeforeInPlaceStep(int, const std::filesystem::path&, InPlaceStep) {}

FileEnv& FileEnv::Current()
{
    FileEnv* env = envInUse.load(std::memory_order_acquire);
    return env ? *env : ProgramEnv();
}

FileEnv::Use::Use(FileEnv& env) : previous_(envInUse.exchange(&env, std::memory_order_acq_rel)) {}

FileEnv::Use::~Use()
{
    envInUse.store(previous_, std::memory_order_release);
}

} // namespace fw
