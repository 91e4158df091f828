/*
 * Gives each tree item its shown text and icon from its spec, and registers it with the control
 * when it is made and again when it is destroyed.
 */
#include "navigator/ui/TreeItem.h"

#include "fw/qt/QtText.h"
#include "navigator/TreeListing.h"
#include "navigator/ui/BRAXNav.h"
#include "navigator/ui/ItemIcons.h"

namespace {

QString Visible(const std::string& text) { return fw::ToQString(nav::VisibleText(text)); }

} // namespace

CTreeItem::CTreeItem(CBRAXNav& control, nav::ItemSpec spec) : QTreeWidgetItem(kType), control_(control), spec_(std::move(spec))
{
    setText(0, Visible(spec_.text));
    // A drive takes its image from its drive type; any other kind takes the image of its kind's
    // info.
    setIcon(0, NavImageIcon(spec_.kind == nav::ItemKind::drive ? nav::DriveImage(spec_.driveType)
                                                               : nav::InfoOf(spec_.kind).image));
    control_.ItemCreated(this);
}

CTreeItem::~CTreeItem() { control_.ItemDestroyed(this); }

void CTreeItem::SetText(const std::string& text)
{
    // The spec keeps the raw text, which refreshes compare with the listed text; the cell shows
    // only its visible form.
    spec_.text = text;
    setText(0, Visible(text));
}
