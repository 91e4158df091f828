/*
 * Builds the bus method table for an IShapeDoc with the in-process names and argument order.
 * UpdateShapeMembers and SaveShape send their 16-bit status through Result, so a non-zero status
 * with error info set becomes an E_INVALIDARG error. GetData returns its 32-bit status together
 * with the dimensions and formal text it read. The lambdas hold shape by reference, so the table
 * must not outlive it.
 */
#include "model/IShapeDoc.h"
#include "shell/bus/AutomationInterfaces.h"

using fw::BusArgs;
using fw::BusMethod;
using fw::BusReply;

namespace {

// A 16-bit result; a refusal whose cause the shape told becomes an error naming it.
BusReply Result(std::int16_t status) { return StatusOrCause(status, fw::E_INVALIDARG); }

} // namespace

std::vector<BusMethod> ShapeDocBusMethods(IShapeDoc& shape)
{
    std::vector<BusMethod> methods;
    methods.push_back({"UpdateShapeMembers",
                       {{"strDesctp", 's'}, {"strDesc", 's'}, {"dimtD", 'd'}, {"dimtTW", 'd'}, {"dimtBF", 'd'},
                        {"dimtTF", 'd'}, {"dimtSFG", 'd'}, {"dWeight", 'd'}, {"strFormal", 's'}, {"nType", 'n'},
                        {"iMeasuringSystem", 'n'}},
                       {{"result", 'n'}},
                       [&shape](const BusArgs& a) {
                           // nType and iMeasuringSystem are the 'n' arguments at indexes 9 and 10,
                           // read as Int16.
                           return Result(shape.UpdateShapeMembers(a.Text(0), a.Text(1), a.Double(2), a.Double(3),
                                                                  a.Double(4), a.Double(5), a.Double(6), a.Double(7),
                                                                  a.Text(8), a.Int16(9), a.Int16(10)));
                       }});
    methods.push_back(
        {"SaveShape", {}, {{"result", 'n'}}, [&shape](const BusArgs&) { return Result(shape.SaveShape()); }});
    methods.push_back({"GetData",
                       {{"szDesctp", 's'}, {"szDesc", 's'}},
                       {{"result", 'i'}, {"dDepth", 'd'}, {"dWebThickness", 'd'}, {"dBreathOfFlange", 'd'},
                        {"dFlangeThickness", 'd'}, {"dStandardFlangeGage", 'd'}, {"dWeightPerFoot", 'd'},
                        {"szFormal", 's'}},
                       [&shape](const BusArgs& a) {
                           // The outputs start at zero and empty, so a GetData that fails without
                           // writing them still replies with defined values.
                           double depth = 0, web = 0, flange = 0, flangeThickness = 0, gage = 0, weight = 0;
                           std::string formal;
                           const std::int32_t status = shape.GetData(a.Text(0), a.Text(1), depth, web, flange,
                                                                     flangeThickness, gage, weight, formal);
                           return BusReply::Values({status, depth, web, flange, flangeThickness, gage, weight,
                                                    BusReply::Text(formal)});
                       }});
    return methods;
}
