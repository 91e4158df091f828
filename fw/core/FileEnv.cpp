#include "fw/core/FileEnv.h"

#include <atomic>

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
