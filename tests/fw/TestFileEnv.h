#pragma once
// A file environment for tests, in use for its life (fw::FileEnv): the writes call the functions
// set here at their points, and the disk answers as set here; what is left unset is as the
// program's environment has it.

#include "fw/core/FileEnv.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

class TestFileEnv : public fw::FileEnv {
public:
    using Hook = std::function<void(int folder, const std::filesystem::path& name)>;

    TestFileEnv() : use_(*this) {}

    Hook beforeName;
    Hook beforeWriting;
    std::function<void()> afterPlacing;
    std::uint64_t room = std::numeric_limits<std::uint64_t>::max();   // bytes a temporary file takes
    std::optional<std::uint64_t> numbersFrom;   // temporary names' random parts count up from here
    CommitStep failing = CommitStep::none;      // the next group commit fails at this step

    void BeforeName(int folder, const std::filesystem::path& name) override
    {
        if (beforeName)
            beforeName(folder, name);
    }
    void BeforeWriting(int folder, const std::filesystem::path& name) override
    {
        if (beforeWriting)
            beforeWriting(folder, name);
    }
    void AfterPlacing() override
    {
        if (afterPlacing)
            afterPlacing();
    }
    std::uint64_t RoomForWrites() override { return room; }
    std::uint64_t TemporaryNumber() override
    {
        return numbersFrom ? (*numbersFrom)++ : fw::FileEnv::TemporaryNumber();
    }
    CommitStep FailingStep() override { return std::exchange(failing, CommitStep::none); }

private:
    fw::FileEnv::Use use_;
};
