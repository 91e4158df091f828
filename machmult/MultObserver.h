#pragma once
// A view of a mult document that hears the mult's own news besides the news of every document
// (fw::View).

#include "fw/core/Document.h"

class MultObserver : public fw::View {
public:
    // The user named a machine (CMultDoc::ChooseMachine).
    virtual void OnMachineChosen() {}
};
