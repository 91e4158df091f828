#pragma once
// The captions of the measuring system choices, by system number (imperial, decimal inch, metric),
// as the shape, tool, part and mult windows show them. Their letters are each form's own
// (fw::KeepMnemonicsInForm): Alt+M is the Machine menu's outside the form.

inline constexpr const char* kMeasuringSystemCaptions[] = {"&Imperial", "&Decimal Inch", "&Metric"};
