#pragma once
// A view of a part document that hears the part's own news besides the news of every document
// (fw::View).

#include "fw/core/Document.h"

class PartObserver : public fw::View {
public:
    // A record named a shape that could not be built: the part kept the shape it has, and a
    // view keeps the designation as typed.
    virtual void OnShapeKept() {}
};
