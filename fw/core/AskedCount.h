#pragma once
// The count of folder listings FileSystem::AskedSoFar reports, kept by FolderListing, through which
// every listing the program asks for goes (FileSystem::List's too). Within fw_core only.

namespace fw::FileSystem {

// One more listing of a folder asked.
void CountListing() noexcept;

} // namespace fw::FileSystem
