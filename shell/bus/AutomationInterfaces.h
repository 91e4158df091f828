#pragma once
// The bus interfaces of the automation classes: one method for each method of the in-process
// interface, the same names and arguments in the same order.

#include "fw/core/Component.h"
#include "fw/qt/BusObject.h"

#include <string>
#include <utility>

class IMultDoc;
class IPartDoc;
class IShapeDoc;

std::vector<fw::BusMethod> PartDocBusMethods(IPartDoc& part);
std::vector<fw::BusMethod> MultDocBusMethods(IMultDoc& mult);
std::vector<fw::BusMethod> ShapeDocBusMethods(IShapeDoc& shape);

// A method's status out; a failing one (not 0) whose cause the object left as the error info
// becomes the error failure, naming it.
template <class Status>
fw::BusReply StatusOrCause(Status status, fw::HRESULT failure)
{
    if (status != 0)
        if (std::string cause = fw::GetErrorInfo(); !cause.empty())
            return fw::BusReply::Failure(failure, std::move(cause));
    return fw::BusReply::Values({QVariant::fromValue(status)});
}
