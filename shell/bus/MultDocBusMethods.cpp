/*
 * Builds the bus method table for an IMultDoc. Each entry gives a name, typed in-arguments, typed
 * out-values and a lambda that reads the arguments by position and calls the IMultDoc method of
 * the same name. The lambdas capture mult by reference, so the table must not outlive it. Texts
 * that come back through out-parameters travel after the status, and only SaveMult turns a failing
 * status into a bus error.
 */
#include "machmult/IMultDoc.h"
#include "shell/bus/AutomationInterfaces.h"

namespace {

using fw::BusArgs;
using fw::BusMethod;
using fw::BusReply;

// A status, then the texts out; a method that did not read anything gives them empty.
BusReply StatusAndTexts(std::int32_t status, const std::string& first, const std::string& second)
{
    // Texts are wrapped with BusReply::Text and the status goes as it is, so the reply matches the
    // 'i', 's', 's' out-values.
    return BusReply::Values({status, BusReply::Text(first), BusReply::Text(second)});
}

} // namespace

std::vector<BusMethod> MultDocBusMethods(IMultDoc& mult)
{
    // The three-text part key is shared by AddPart, GetShapeDescriptionFromMultPart and CheckPart;
    // AddPart copies it and appends a quantity.
    const std::vector<fw::BusArg> partKey{{"bstrJobID", 's'}, {"bstrGroup", 's'}, {"bstrMark", 's'}};
    std::vector<BusMethod> methods;
    methods.push_back(
        {"MultConvert",
         {{"bstrJob", 's'}, {"bstrGroup", 's'}, {"bstrMark", 's'}, {"nSequence", 'n'}, {"nQuantity", 'n'},
          {"dLength", 'd'}, {"dKerf", 'd'}, {"bstrShape", 's'}, {"bstrDesc", 's'}, {"bstrGrade", 's'},
          {"bstrMachine", 's'}, {"bstrRemA", 's'}, {"bstrRemB", 's'}, {"nMeasuringSystem", 'n'}},
         {{"result", 'i'}},
         [&mult](const BusArgs& a) {
             // Indexes follow the in-argument list, with 'n' read as Int16 and 'd' read as Double;
             // e.g. index 13 is nMeasuringSystem.
             return BusReply::Values({mult.MultConvert(a.Text(0), a.Text(1), a.Text(2), a.Int16(3), a.Int16(4),
                                                       a.Double(5), a.Double(6), a.Text(7), a.Text(8), a.Text(9),
                                                       a.Text(10), a.Text(11), a.Text(12), a.Int16(13))});
         }});
    methods.push_back({"GetDescription",
                       {{"pbstrFileName", 's'}},
                       {{"result", 'i'}, {"pbstrShape", 's'}, {"pbstrDesc", 's'}},
                       [&mult](const BusArgs& a) {
                           std::string file = a.Text(0), shape, desc;
                           // Only shape and desc go back to the caller; any change the method
                           // makes to file is dropped.
                           const std::int32_t status = mult.GetDescription(file, shape, desc);
                           return StatusAndTexts(status, shape, desc);
                       }});
    methods.push_back({"SaveMult", {}, {{"result", 'i'}},
                       [&mult](const BusArgs&) { return StatusOrCause(mult.SaveMult(), fw::E_FAIL); }});
    std::vector<fw::BusArg> addPart = partKey;
    // Read as UInt32 to match the 'u' type.
    addPart.push_back({"nQuantity", 'u'});
    methods.push_back({"AddPart", addPart, {{"result", 'i'}}, [&mult](const BusArgs& a) {
                           return BusReply::Values({mult.AddPart(a.Text(0), a.Text(1), a.Text(2), a.UInt32(3))});
                       }});
    methods.push_back({"GetShapeDescriptionFromMultPart",
                       partKey,
                       {{"result", 'i'}, {"pbstrShape", 's'}, {"pbstrDesc", 's'}},
                       [&mult](const BusArgs& a) {
                           std::string shape, desc;
                           const std::int32_t status =
                               mult.GetShapeDescriptionFromMultPart(a.Text(0), a.Text(1), a.Text(2), shape, desc);
                           return StatusAndTexts(status, shape, desc);
                       }});
    methods.push_back({"CheckMachine", {{"strMachineName", 's'}}, {{"result", 'i'}},
                       [&mult](const BusArgs& a) { return BusReply::Values({mult.CheckMachine(a.Text(0))}); }});
    methods.push_back({"CheckPart", partKey, {{"result", 'i'}}, [&mult](const BusArgs& a) {
                           return BusReply::Values({mult.CheckPart(a.Text(0), a.Text(1), a.Text(2))});
                       }});
    return methods;
}
