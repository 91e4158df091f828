/*
 * Forwards the shop-disk commands to the legacy disk classes. The two writers turn the '|' list
 * into a vector of names and pass it on with the target's drive letter and file name, and the
 * three readers hand the record file straight to the matching disk class's reader.
 */
#include "shell/LegacyShopDisk.h"

#include "shell/FileNameList.h"
#include "shopdisk/MultDosDisk.h"
#include "shopdisk/PartDosDisk.h"
#include "shopdisk/ShapeDosDisk.h"

namespace {

// Every name of a '|' list, in order.
std::vector<std::string> DiskNames(const std::string& list)
{
    // The position loop walks the list from head to tail, so the vector keeps the list's order,
    // and an empty list gives an empty vector.
    const CFileNameList names(list);
    std::vector<std::string> all;
    for (CFileNameList::Position pos = names.GetHeadPosition(); pos;)
        all.push_back(names.GetNext(pos));
    return all;
}

} // namespace

void LegacyShopDisk::CreatePartDisk(const ShopDiskTarget& target, const std::string& list)
{
    CPartDosDisk::CreateDosDisk(target.drive, target.file, DiskNames(list));
}

void LegacyShopDisk::CreateMultDisk(const ShopDiskTarget& target, const std::string& list)
{
    CMultDosDisk::CreateDosDisk(target.drive, target.file, DiskNames(list));
}

void LegacyShopDisk::ReadParts(const std::string& recordFile)
{
    CPartDosDisk::ReadDosDisk(recordFile);
}

void LegacyShopDisk::ReadMults(const std::string& recordFile)
{
    CMultDosDisk::ReadDosDisk(recordFile);
}

void LegacyShopDisk::ReadShapes(const std::string& recordFile)
{
    CShapeDosDisk::ReadDosDisk(recordFile);
}
