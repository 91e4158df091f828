#pragma once
// Varnex's registration for automation clients: the session bus's service file that starts the
// program in /Automation mode. /Regserver writes it, /Unregserver removes it.

#include "shell/AppServices.h"

#include "fw/core/BusServiceFile.h"

#include <filesystem>
#include <optional>
#include <string>

class BusServerRegistration : public ServerRegistration {
public:
    static constexpr const char* kServiceName = "com.kestrom.Varnex";
    // The first line of every file the program writes.
    static constexpr const char* kMarker = "# Written by Varnex /Regserver; removed by Varnex /Unregserver.";

    // folder: the services folder (none: no file is written); program: the program's absolute path.
    BusServerRegistration(std::filesystem::path folder, std::filesystem::path program);

    const fw::BusServiceFile& File() const { return file_; }

    // ServerRegistration: the outcome is kept for the exit status.
    void RegisterServer() override { failure_ = file_.Write(); }
    void UnregisterTypeLibrary() override { failure_ = file_.Remove(); }
    // Why the last registration did not do its work; nothing when it did.
    const std::optional<std::string>& Failure() const { return failure_; }

private:
    fw::BusServiceFile file_;
    std::optional<std::string> failure_;
};
