#pragma once
// A file environment for tests, in use for its life: it calls the functions it was given at the
// points where a write hands control to its environment (fw::FileEnv).

#include "fw/core/FileEnv.h"

#include <filesystem>
#include <functional>
#include <utility>

class HookedFileEnv : public fw::FileEnv {
public:
    using Hook = std::function<void(int folder, const std::filesystem::path& name)>;

    explicit HookedFileEnv(Hook beforeName, Hook beforeWriting = {})
        : beforeName_(std::move(beforeName)), beforeWriting_(std::move(beforeWriting)), use_(*this)
    {
    }

    void BeforeName(int folder, const std::filesystem::path& name) override
    {
        if (beforeName_)
            beforeName_(folder, name);
    }
    void BeforeWriting(int folder, const std::filesystem::path& name) override
    {
        if (beforeWriting_)
            beforeWriting_(folder, name);
    }

private:
    Hook beforeName_;
    Hook beforeWriting_;
    fw::FileEnv::Use use_;
};
