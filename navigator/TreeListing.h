#pragma once
// The children of every kind of tree item, read from the disk through the drive map. Listing
// never creates a folder: a missing folder lists nothing, while a folder that is a file (or sits
// below one) cannot be listed. Folder patterns match literally (a prefix, '*', an extension),
// ignoring case; children come sorted by text, ignoring case. Entries whose names the program
// cannot use (not Windows-1252, or holding '\') are left out and handed back to be told.

#include "navigator/NavigatorExport.h"
#include "navigator/ItemDescriber.h"
#include "navigator/ItemSpec.h"
#include "navigator/NavProperties.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {
class FileException;
}

namespace nav {

class NAVIGATOR_EXPORT TreeListing {
public:
    TreeListing(const NavProperties& properties, DriveTypeOf driveType, ItemDescriber* describer)
        : properties_(properties), driveType_(std::move(driveType)), describer_(describer)
    {
    }

    ItemSpec Root() const;
    // The children of an item, sorted by text; a file system error other than a missing folder
    // throws fw::FileException naming the folder. leftOut receives the names of the entries of
    // its folder that cannot be shown.
    std::vector<ItemSpec> Children(const ItemSpec& parent, std::vector<std::string>* leftOut = nullptr) const;
    // Whether the item has (or may have) children, without listing descriptions; entries left
    // out count, so that expanding the item shows that there is something. leftOut receives
    // their names.
    bool HasChildren(const ItemSpec& item, std::vector<std::string>* leftOut = nullptr) const;
    // The child an item that lists a folder makes for one entry its listing found. A file with a
    // case twin (a name equal to another's but for case, extensions aside) shows its whole name,
    // extension included, so that the twins read apart.
    ItemSpec ChildFor(const ItemSpec& label, const fw::FolderListing& folder, const fw::FolderListing::Entry& entry,
                      bool caseTwin = false) const;
    // The full paths a listing item finds, in name order.
    std::vector<std::string> Entries(const ItemSpec& label, std::vector<std::string>* leftOut = nullptr) const;

    // The labels a drive, job and group show, and the catalog labels of the root.
    ItemSpec Drive(char letter) const;
    ItemSpec JobsLabel(const ItemSpec& drive) const;
    ItemSpec GroupsLabel(const ItemSpec& job) const;
    ItemSpec PartsLabel(const ItemSpec& group) const;
    ItemSpec MultsLabel(const ItemSpec& group) const;
    ItemSpec CatalogLabel(ItemKind kind) const;
    ItemSpec ShapesTypeLabel(std::string_view prefix) const;

private:
    // The folder of a listing item and the entries it finds, in name order; nothing for a folder
    // that is not there.
    std::optional<fw::FolderListing> List(const ItemSpec& label, std::vector<std::string>* leftOut) const;
    std::vector<ItemSpec> ShapesTypeLabels(std::vector<std::string>* leftOut) const;

    const NavProperties& properties_;
    DriveTypeOf driveType_;
    ItemDescriber* describer_;
};

// Messages about a listed folder: the entries left out, and a folder that cannot be listed (the
// system's reason).
std::string LeftOutMessage(std::string_view folder, const std::vector<std::string>& names);
std::string ListingFaultMessage(const fw::FileException& e);

// Text helpers of the tree items.
// The text as the tree and the navigator's messages show it: a control character (a tab or a line
// break in a file name) stands as \xNN with its Windows-1252 code, so that it neither vanishes nor
// breaks the line and reads the same in every font. Names never hold '\\', so the escape cannot be
// taken for characters of the name.
std::string VisibleText(std::string_view text);
// The name padded with blanks to 11 characters as the tree shows it (nothing added at 11 or more).
std::string PadName(std::string_view name);
// "B12        W12X26 12X26"-style text of a part or mult; the name alone when the description is
// missing or empty.
std::string DescribedText(std::string_view name, const std::optional<Description>& description);
// "C:\Kestrom\Jobs" + "*.*" -> "C:\Kestrom\Jobs\*.*".
std::string PatternOf(std::string_view folder, std::string_view namePattern);
// The folder of a pattern (the text before its last '\').
std::string FolderOfPattern(std::string_view pattern);
// Whether a name matches the name part of a pattern ("W1*.shp", "*.prt", "*.*") literally: the
// text before the first '*' must begin the name and the text after it end it, ignoring case;
// "*.*" matches every name. A pattern without '*' must equal the name.
bool MatchesLiterally(std::string_view namePattern, std::string_view name);
// Sorts by text ignoring case (then by bytes, so the order is total: fw::LessNoCase1252).
void SortByText(std::vector<ItemSpec>& items);

} // namespace nav
