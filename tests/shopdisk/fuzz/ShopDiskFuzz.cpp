/*
 * Builds a seed shop disk once, then for each input damages its files, runs a shop disk reader on
 * them and reports what went wrong. MakeSeed saves the catalogue and group, writes them as a disk
 * on D:, drops the job folder, keeps the C:\Kestrom and D: files in memory and empties both
 * drives. ShopDiskFinding copies that seed, applies the input's edits to the D: files and rewrites
 * both drives before each read, so no input sees another's files. A finding is an escaping
 * exception, a last message that is not the end list, or a converted file that does not load
 * again.
 */
#include "tests/shopdisk/fuzz/ShopDiskFuzz.h"

#include "shopdisk/MultDosDisk.h"
#include "shopdisk/PartDosDisk.h"

#include "machmult/MultClasses.h"
#include "model/ModelClasses.h"
#include "tests/shopdisk/ShopDiskGroup.h"

#include "fw/core/DriveMap.h"
#include "fw/core/MessageService.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file below a drive's root: its drive, its path there and its bytes.
struct SeedFile {
    char drive;
    fs::path relative;
    std::string bytes;
};

// The root is dereferenced unchecked, so the drive must be mapped in the current DriveMap.
fs::path DriveRoot(char drive) { return *fw::DriveMap::Instance().Root(drive); }

void Put(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Get(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below a folder, as seed files of the drive.
void Collect(char drive, const fs::path& folder, std::vector<SeedFile>& files)
{
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back({drive, fs::relative(entry.path(), DriveRoot(drive)), Get(entry.path())});
}

// The catalogue (C:) and the disk (D:) of the seed, made on the current drives and then removed.
std::vector<SeedFile> MakeSeed()
{
    RegisterModelClasses();
    RegisterMultClasses();
    const fw::ScriptedMessages silent(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault);
    if (!shopdisktest::SaveGroup(shopdisktest::SaveCatalogue(), "seed")) {
        std::fprintf(stderr, "the seed group could not be made\n");
        std::abort();
    }
    CMultDosDisk::CreateDosDisk('D', "GROUP", {"C:\\Kestrom\\Jobs\\J1\\G1\\*.mlt"});

    // Jobs are removed before collecting, so anything UnloadableFile later finds below Jobs was
    // written by the reader.
    fs::remove_all(DriveRoot('C') / "Kestrom/Jobs");
    std::vector<SeedFile> files;
    Collect('C', DriveRoot('C') / "Kestrom", files);
    Collect('D', DriveRoot('D'), files);
    // Both drives are emptied, so the seed exists only in memory between inputs.
    for (const char drive : {'C', 'D'})
        for (const auto& entry : fs::directory_iterator(DriveRoot(drive)))
            fs::remove_all(entry.path());
    return files;
}

// Changes the disk files as the edits say.
void DamageFiles(std::vector<SeedFile>& files, const std::uint8_t* edits, std::size_t size)
{
    std::vector<std::string*> disk;
    for (SeedFile& file : files)
        if (file.drive == 'D')
            disk.push_back(&file.bytes);
    // Each whole group of six bytes is one edit; trailing bytes are ignored. Byte 0 picks a disk
    // file by modulo, bytes 1-3 form a 24-bit offset taken modulo the file size, and byte 5
    // decides: a multiple of 8 cuts the file at the offset, anything else writes byte 4 there.
    // Example: {1, 16, 0, 0, 7, 3} on a 100-byte second file writes 7 at offset 16; with byte 5 =
    // 8 it cuts the file to 16 bytes.
    for (std::size_t i = 0; i + 6 <= size; i += 6) {
        std::string& bytes = *disk[edits[i] % disk.size()];
        // An empty file has no offset to edit (the modulo would divide by zero).
        if (bytes.empty())
            continue;
        const std::size_t offset = (edits[i + 1] | edits[i + 2] << 8 | edits[i + 3] << 16) % bytes.size();
        if (edits[i + 5] % 8 == 0)
            bytes.resize(offset);
        else
            bytes[offset] = char(edits[i + 4]);
    }
}

// The first converted file that does not load again.
std::string UnloadableFile()
{
    const fs::path jobs = DriveRoot('C') / "Kestrom/Jobs";
    // With no Jobs folder nothing was converted, which is no finding.
    if (!fs::exists(jobs))
        return {};
    for (const auto& entry : fs::recursive_directory_iterator(jobs)) {
        if (!entry.is_regular_file())
            continue;
        const std::string path = *fw::DriveMap::Instance().ToWindows(entry.path());
        const std::string extension = entry.path().extension().string();
        std::unique_ptr<CSmartDoc> doc;
        if (extension == ".prt")
            doc = std::make_unique<CPartDoc>();
        else if (extension == ".mlt")
            doc = std::make_unique<CMultDoc>();
        else
            return "an unexpected file was written: " + path;
        if (doc->ReadFile(path).status != CSmartDoc::ReadOutcome::read)
            return "the converted file " + path + " does not load";
    }
    return {};
}

} // namespace

std::string ShopDiskFinding(const std::uint8_t* data, std::size_t size)
{
    // Built on the first call only; each input works on a copy, so edits never reach the seed.
    static const std::vector<SeedFile> seed = MakeSeed();
    // An empty input has no selector byte.
    if (size < 1)
        return {};
    std::vector<SeedFile> files = seed;
    DamageFiles(files, data + 1, size - 1);
    for (const char drive : {'C', 'D'})
        for (const auto& entry : fs::directory_iterator(DriveRoot(drive)))
            fs::remove_all(entry.path());
    for (const SeedFile& file : files)
        Put(DriveRoot(file.drive) / file.relative, file.bytes);

    const fw::ScriptedMessages answers(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault);
    try {
        // The first byte chooses the reader: even reads the part disk, odd the mult disk.
        if (data[0] % 2 == 0)
            CPartDosDisk::ReadDosDisk("D:\\PART\\GROUP.REC");
        else
            CMultDosDisk::ReadDosDisk("D:\\MULT\\GROUP.REC");
    } catch (const std::exception& e) {
        return std::string("an exception left the converter: ") + e.what();
    }
    // The run must end by showing a message with the standard caption; the end list is that last
    // message.
    if (answers->Shown().empty() || answers->Shown().back().caption != fw::kMessageCaption)
        return "no end list was shown";
    return UnloadableFile();
}

int FuzzShopDisk(const std::uint8_t* data, std::size_t size)
{
    // Any finding is printed and the process aborts, so that input ends the run.
    const std::string finding = ShopDiskFinding(data, size);
    if (!finding.empty()) {
        std::fprintf(stderr, "%s\n", finding.c_str());
        std::abort();
    }
    return 0;
}
