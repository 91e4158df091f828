#include "fw/core/FileEnv.h"

#include <atomic>
#include <limits>
#include <random>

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
    thread_local std::random_device device;
    return std::uint64_t(device()) << 32 | device();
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
