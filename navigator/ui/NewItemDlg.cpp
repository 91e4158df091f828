/*
 * Builds the Name dialog, a line edit above OK and Cancel; OK goes through the overridden accept,
 * which keeps the dialog open while fw::ItemNameFault finds fault with the typed name.
 */
#include "navigator/ui/NewItemDlg.h"

#include "fw/core/ItemName.h"
#include "fw/core/MessageService.h"
#include "fw/qt/QtText.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nav {

CNewItemDlg::CNewItemDlg(const std::string& name, QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Name"));
    auto* layout = new QVBoxLayout(this);
    edit_->setText(fw::ToQString(name));
    layout->addWidget(edit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // Connected to the override rather than QDialog::accept, so OK always passes the name check;
    // Cancel closes through the base reject unchecked.
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewItemDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::string CNewItemDlg::Name() const { return fw::FromQString(edit_->text()); }

void CNewItemDlg::accept()
{
    // A non-empty fault text refuses the name, and that text is the message shown.
    if (const std::string fault = fw::ItemNameFault(Name()); !fault.empty()) {
        fw::Messages().MessageBox(fault, "", fw::MB_OK | fw::MB_ICONEXCLAMATION);
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    QDialog::accept();
}

} // namespace nav
