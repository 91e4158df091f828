#include "navigator/ui/TreeItem.h"

#include "fw/qt/QtText.h"
#include "navigator/ui/BRAXNav.h"
#include "navigator/ui/ItemIcons.h"

namespace {

// The text as the tree shows it: a control character (a tab or a line break in a file name) stands
// as its visible symbol, so that it neither vanishes nor breaks the line.
QString Visible(const std::string& text)
{
    constexpr char16_t kControlPictures = 0x2400;   // the symbols for U+0000 to U+001F
    constexpr char16_t kDeletePicture = 0x2421;
    QString shown = fw::ToQString(text);
    for (QChar& c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(kControlPictures + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(kDeletePicture);
        else if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return shown;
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
