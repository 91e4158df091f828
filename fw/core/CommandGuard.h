#pragma once
// Command handlers run through RunGuarded: anything they throw ends the command there and reaches
// the user as "Unexpected error <handler>" with the caption "ERROR" and an OK button; nothing is
// undone.

#include "fw/core/FwCoreExport.h"

#include <functional>
#include <string_view>

namespace fw {

// handler names the class and handler, as in "CReportView::OnPartsOpen". A failure of the box
// itself passes out.
FW_CORE_EXPORT void RunGuarded(std::string_view handler, const std::function<void()>& command);

} // namespace fw
