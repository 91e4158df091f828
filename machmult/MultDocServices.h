#pragma once
// What a mult document asks of the program it lives in: what the navigator has selected and the
// hand-mult window. The program hands itself to the mult documents its templates make; a test
// hands its own. A mult made without one (a private reader, an automation object) finds nothing
// selected and opens no window.

#include <string>

class CMultDoc;

class MultDocServices {
public:
    virtual ~MultDocServices() = default;
    // The '|'-joined paths the navigator has selected for an item kind (CMultDoc::kSelectedParts,
    // CMultDoc::kSelectedGroups).
    virtual std::string NavigatorSelection(int kind) const = 0;
    // Opens the hand-mult window on a mult.
    virtual void OpenHandMult(CMultDoc& mult) = 0;
};
