/*
 * Fuzz entry for the navigator property stream. The bytes are loaded over base properties that
 * differ from the defaults, and a stream the archive refuses with ArchiveException passes. A
 * stream that loads must yield only switches, labels and extensions that the validators accept,
 * and saving, loading and saving again must give the same bytes. Any other outcome is printed and
 * aborts the process, which is how the fuzzer sees a fault.
 */
#include "tests/navigator/fuzz/NavStreamFuzz.h"

#include "navigator/NavPropertyStream.h"

#include "fw/core/ArchiveException.h"

#include <cstdio>
#include <cstdlib>

namespace navfuzz {

namespace {

// Writes the properties with WriteProperties into a fresh archive and takes its bytes, the form
// compared in the round trip.
std::vector<std::uint8_t> StoredBytes(const nav::NavProperties& p)
{
    fw::Archive ar;
    nav::WriteProperties(ar, p);
    return ar.TakeBytes();
}

// Properties unlike the defaults, for the stream to be loaded over.
nav::NavProperties Base()
{
    nav::NavProperties p;
    p.ShowJobs = 0;
    p.JobLabel = "Base jobs";
    p.PartExtension = ".bse";
    return p;
}

// Every switch, label and extension must pass its validator; the first failure ends the check.
bool Takes(const nav::NavProperties& p)
{
    for (const long value : {p.ShowJobs, p.ShowShapes, p.ShowTools, p.ShowMachines, p.ShowParts, p.ShowMults})
        if (!nav::IsValidSwitch(value))
            return false;
    for (const std::string* label : {&p.JobLabel, &p.GroupLabel, &p.MachineLabel, &p.ShapeLabel, &p.ToolLabel,
                                     &p.PartLabel, &p.MultLabel})
        if (!nav::IsValidLabel(*label))
            return false;
    for (const std::string* extension :
         {&p.PartExtension, &p.MultExtension, &p.MachineExtension, &p.ShapeExtension, &p.ToolExtension})
        if (!nav::IsValidExtension(*extension))
            return false;
    return true;
}

} // namespace

std::string Check(const std::vector<std::uint8_t>& stream)
{
    // The same base is passed to the second load, so both loads start from the same properties.
    const nav::NavProperties base = Base();
    nav::NavProperties loaded;
    try {
        fw::Archive ar(stream);
        loaded = nav::ReadProperties(ar, base);
    } catch (const fw::ArchiveException&) {
        return {};   // refused as damaged: nothing was loaded
    }
    if (!Takes(loaded))
        return "a value the control cannot take was loaded";
    const std::vector<std::uint8_t> saved = StoredBytes(loaded);
    try {
        fw::Archive again(saved);
        if (StoredBytes(nav::ReadProperties(again, base)) != saved)
            return "the saved stream does not load and save to the same bytes";
    } catch (const fw::ArchiveException& e) {
        return std::string("the saved stream does not load: ") + e.what();
    }
    return {};
}

} // namespace navfuzz

int FuzzNavStream(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = navfuzz::Check(std::vector<std::uint8_t>(data, data + size));
    if (!fault.empty()) {
        std::fprintf(stderr, "navigator property stream: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
