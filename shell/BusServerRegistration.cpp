/*
 * Hands the folder, program, service name, marker and /Automation argument to the service file.
 */
#include "shell/BusServerRegistration.h"

#include <utility>

BusServerRegistration::BusServerRegistration(std::filesystem::path folder, std::filesystem::path program)
    : file_(std::move(folder), std::move(program), {kServiceName, kMarker, {"/Automation"}})
{
}
