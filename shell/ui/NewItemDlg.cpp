/*
 * The "Name" dialog asks for a new item's name, and OK closes it only when the bound name passes
 * fw::ItemNameFault.
 */
#include "shell/ui/NewItemDlg.h"

#include "fw/core/ItemName.h"
#include "fw/qt/QtText.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

CNewItemDlg::CNewItemDlg(const std::string& name, QWidget* parent)
    : QDialog(parent), edit_(new QLineEdit(fw::ToQString(name), this)), name_(name)
{
    setWindowTitle(QStringLiteral("Name"));
    edit_->setObjectName(QStringLiteral("edit202"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewItemDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
    // The edit is bound to name_ under the item-name rule, so name_ changes only when Store
    // succeeds.
    binder_.BindText(*edit_, name_, RuleCheck(&fw::ItemNameFault));
}

void CNewItemDlg::accept()
{
    // If the check fails, the dialog stays open and name_ keeps the caller's value.
    if (binder_.Store())
        QDialog::accept();
}
