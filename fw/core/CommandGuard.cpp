/*
 * Runs one command and turns anything it throws into an error box naming the handler.
 */
#include "fw/core/CommandGuard.h"

#include "fw/core/MessageService.h"

#include <string>

namespace fw {

void RunGuarded(std::string_view handler, const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        Messages().MessageBox("Unexpected error " + std::string(handler), "ERROR", MB_OK);
    }
}

} // namespace fw
