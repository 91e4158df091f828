#include "navigator/ui/TreeItem.h"

#include "fw/core/Text1252.h"
#include "fw/qt/QtText.h"
#include "navigator/ui/BRAXNav.h"
#include "navigator/ui/ItemIcons.h"

namespace {

// The text as the tree shows it: a control character (a tab or a line break in a file name)
// stands as \xNN with its Windows-1252 code, as the program's messages show such characters, so
// that it neither vanishes nor breaks the line and reads the same in every font. Names never
// hold '\', so the escape cannot be taken for characters of the name.
QString Visible(const std::string& text)
{
    return fw::ToQString(fw::EscapeBytes(text, [](unsigned char byte) {
        const char32_t code = fw::Cp1252ToUnicode(byte);
        return code < 0x20 || (code >= 0x7F && code <= 0x9F);
    }));
}

} // namespace

CTreeItem::CTreeItem(CBRAXNav& control, nav::ItemSpec spec) : QTreeWidgetItem(kType), control_(control), spec_(std::move(spec))
{
    setText(0, Visible(spec_.text));
    setIcon(0, NavImageIcon(spec_.kind == nav::ItemKind::drive ? nav::DriveImage(spec_.driveType)
                                                               : nav::InfoOf(spec_.kind).image));
    control_.ItemCreated(this);
}

CTreeItem::~CTreeItem() { control_.ItemDestroyed(this); }

void CTreeItem::SetText(const std::string& text)
{
    spec_.text = text;
    setText(0, Visible(text));
}
