#pragma once
// Whether a process of this pid namespace still runs, for the clean-up of what a stopped process
// left: one that has ended but that its parent has not yet waited for (a zombie) writes nothing
// more and counts as ended; one whose first thread has ended while another still runs does not.

#include "fw/core/FwCoreExport.h"

#include <sys/types.h>

namespace fw {

FW_CORE_EXPORT bool HasEnded(pid_t pid);

} // namespace fw
