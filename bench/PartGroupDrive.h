#pragma once
// A temporary folder mapped as drive C: holding the group J1\G1 of part files B0.prt, B1.prt, ...,
// each 240 inches of W 12X26 A36, as the listings of reports and of the navigator read them.

#include "fw/core/Archive.h"
#include "fw/core/DriveMap.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

struct PartGroupDrive {
    static constexpr const char* kGroup = "C:\\Kestrom\\Jobs\\J1\\G1";

    std::filesystem::path root;
    std::unique_ptr<fw::DriveMap> previous;

    explicit PartGroupDrive(int parts)
        : root(std::filesystem::temp_directory_path() /
               ("varnex-partgroup-" + std::to_string(::getpid()) + "-" + std::to_string(parts)))
    {
        std::filesystem::remove_all(root);
        const auto group = root / "Kestrom/Jobs/J1/G1";
        std::filesystem::create_directories(group);
        for (int i = 0; i < parts; ++i) {
            fw::Archive ar;
            const std::string mark = "B" + std::to_string(i);
            ar << std::string("J1") << std::string("G1") << mark << std::int32_t(1);
            ar.WriteDouble(240.0);
            ar.WriteByte('E');
            ar << std::string("W ") << std::string("12X26") << std::string("A36");
            std::ofstream(group / (mark + ".prt"), std::ios::binary)
                .write(reinterpret_cast<const char*>(ar.Bytes().data()), std::streamsize(ar.Bytes().size()));
        }
        auto map = std::make_unique<fw::DriveMap>();
        map->Map('C', root);
        previous = fw::DriveMap::SetInstance(std::move(map));
    }
    ~PartGroupDrive()
    {
        fw::DriveMap::SetInstance(std::move(previous));
        std::filesystem::remove_all(root);
    }
};
