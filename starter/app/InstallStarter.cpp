// varnex-starter: on a first start (the shape, tool and machine directories of the user's profile
// empty or absent, or holding what an install that did not finish left) installs the starter
// catalogue and the sample job; says what it did, or why it left each folder alone.

#include "fw/core/AppProfile.h"
#include "fw/core/BusServiceFile.h"
#include "fw/core/DriveMap.h"
#include "fw/qt/SettingsProfile.h"
#include "starter/StarterInstall.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

int main(int argc, char*[])
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: varnex-starter (installs the starter catalogue on a first start)\n");
        return 2;
    }
    try {
        auto profile = std::make_unique<fw::SettingsProfile>();
        const std::filesystem::path profileFile = profile->FileName();
        fw::SetAppProfile(std::move(profile));
        fw::DriveMap::SetInstance(std::make_unique<fw::DriveMap>(fw::DriveMap::FromProfile(fw::AppProfile())));
        const auto data = StarterInstall::FindData(fw::BusServiceFile::RunningProgram().parent_path());
        if (!data) {
            std::fprintf(stderr, "varnex-starter: the starter catalogue is not installed beside the program\n");
            return 1;
        }
        for (const std::string& line : StarterInstall(*data, profileFile).Run())
            std::printf("%s\n", line.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varnex-starter: %s\nOnce that is mended, run varnex-starter again: it completes what this run began.\n",
                     error.what());
        return 1;
    }
    return 0;
}
