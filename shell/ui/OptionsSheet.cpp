/*
 * The settings dialog shows three pages: Windows, Directories and Drives. Apply and OK both run
 * Apply inside fw::RunGuarded, and Apply writes a page only after the Drives page accepts its
 * values. OK closes the dialog only when Apply reports success.
 */
#include "shell/ui/OptionsSheet.h"

#include "fw/core/CommandGuard.h"
#include "fw/core/DriveMap.h"
#include "fw/qt/TabOrder.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

COptionsSheet::COptionsSheet(fw::Profile& profile, CDirectorySettingsPP::FolderBrowser browse,
                             CDrivesPP::FolderBrowser browseDrive, QWidget* parent)
    : QDialog(parent),
      windows_(new CWindowsPP(profile)),
      directories_(new CDirectorySettingsPP(profile, fw::DriveMap::Instance().Drives(), std::move(browse))),
      drives_(new CDrivesPP(profile, std::move(browseDrive))),
      tabs_(new QTabWidget(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this))
{
    setWindowTitle(QStringLiteral("Varnex Settings"));
    tabs_->addTab(windows_, QStringLiteral("Windows"));
    tabs_->addTab(directories_, QStringLiteral("Directories"));
    tabs_->addTab(drives_, QStringLiteral("Drives"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &COptionsSheet::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &COptionsSheet::reject);
    // Apply writes the pages but leaves the dialog open, and its result is not used.
    connect(buttons_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            [this] { fw::RunGuarded("COptionsSheet::OnApply", [this] { Apply(); }); });
    // The tab order follows the layout of the pages and the button box.
    fw::SetTabOrderByLayout(*this);
}

bool COptionsSheet::Apply()
{
    // The drives are checked first so that a refusal leaves every page unwritten.
    if (!drives_->OnOK()) {
        // The Drives page is brought to the front so the user sees the values it refused.
        tabs_->setCurrentWidget(drives_);
        return false;
    }
    windows_->OnOK();
    directories_->OnOK();
    return true;
}

void COptionsSheet::accept()
{
    bool applied = false;
    // applied stays false unless Apply runs to the end and returns true, so a refused Drives page
    // keeps the dialog open.
    fw::RunGuarded("COptionsSheet::OnOK", [this, &applied] { applied = Apply(); });
    if (applied)
        QDialog::accept();
}
