/*
 * Reads the start of a file and parses it. The prefix read is doubled while the parser runs past
 * its end and the file holds more. A parse that ends early returns at once. Any other
 * ArchiveException, or one on the whole file, is passed to the caller.
 */
#include "fw/core/FileHead.h"

#include "fw/core/Document.h"
#include "fw/core/File.h"
#include "fw/core/FileException.h"

#include <algorithm>

namespace fw {

void ReadFileHead(File& file, std::size_t firstBytes, const std::function<void(Archive&)>& parse)
{
    const std::uint64_t length = file.OpenedLength();
    if (length > Document::maxFileSize)
        throw FileException(FileException::invalidFile, file.GetFilePath());
    std::vector<std::uint8_t> bytes;
    // At least one byte is asked for, and never more than the file's length.
    std::size_t wanted = std::size_t(std::min<std::uint64_t>(std::max<std::size_t>(firstBytes, 1), length));
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(wanted);
        bytes.resize(had + file.Read(bytes.data() + had, wanted - had));
        // The whole file is in hand after a short read or once wanted reaches the length.
        const bool whole = bytes.size() < wanted || wanted >= length;
        try {
            Archive ar(bytes);
            parse(ar);
            return;
        } catch (const ArchiveException& e) {
            if (e.cause() != ArchiveException::endOfFile || whole)
                throw;
        }
        // For example, firstBytes 64 and length 300 read 64, 128, 256 and then 300 bytes.
        wanted = std::size_t(std::min<std::uint64_t>(std::uint64_t(wanted) * 2, length));
    }
}

} // namespace fw
