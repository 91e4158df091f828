#pragma once
// Moving files and folders to the desktop's trash, laid out as desktops share it (the freedesktop.org
// trash format): an item on the mount of the user's home trash ($XDG_DATA_HOME/Trash, by default
// ~/.local/share/Trash) goes there; one elsewhere goes to the trash at the top folder of its mount,
// $top/.Trash/<uid> when $top/.Trash is a real sticky folder, else $top/.Trash-<uid>. The item
// moves into the trash's files/ folder, and info/<its name>.trashinfo tells where it was and when
// it was deleted; a name taken there gives both another.
// The move acts only on what the walk to the item reached (LinkChain: a link of another user's on
// the way is refused and named) and on what it checked: one rename from the folder the walk opened,
// after which the item moved must be the one checked, or it is put back.

#include "fw/core/FileIdentity.h"
#include "fw/core/FwCoreExport.h"

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Moves the file or folder at winPath to the trash; a link there is moved itself, not what it leads
// to. With only, it is moved only while it is that file (the same device, inode, size and last
// write; for a link, the file the link leads to may be it): the file a caller read. Answers
// nothing when moved, else why not, in words naming the file.
FW_CORE_EXPORT std::optional<std::string> MoveToTrash(std::string_view winPath,
                                                      const std::optional<FileIdentity>& only = std::nullopt);

} // namespace fw
