/*
 * The "New Mark" dialog edits a mark name and picks Left-Handed or Right-Handed. Picking a hand
 * rebuilds the name from the edit's current text with ApplyHand, then reloads every field from the
 * members. Typing in the edit clears and greys "Do all names similarly", and only a later hand
 * choice enables it again. OK writes the name back through the binder, which checks it with
 * fw::ItemNameFault, and only then reads the hand and the box.
 */
#include "shell/ui/MarkDlg.h"

#include "fw/core/ItemName.h"
#include "fw/qt/QtText.h"
#include "shell/ui/EditFix.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CMarkDlg::CMarkDlg(const std::string& captionText, const std::string& mark, Hand hand, bool doAllSimilarly,
                   QWidget* parent)
    : QDialog(parent),
      caption_(new QLabel(fw::ToQString(captionText), this)),
      edit_(new CEditFix(this)),
      left_(new QRadioButton(QStringLiteral("Left-Handed"), this)),
      right_(new QRadioButton(QStringLiteral("Right-Handed"), this)),
      doAllBox_(new QCheckBox(QStringLiteral("Do all names similarly"), this)),
      mark_(mark),
      hand_(hand),
      doAll_(doAllSimilarly)
{
    setWindowTitle(QStringLiteral("New Mark"));
    caption_->setObjectName(QStringLiteral("static1182"));
    edit_->setObjectName(QStringLiteral("edit1008"));
    edit_->setMaxLength(static_cast<int>(kMaxItemName));
    left_->setObjectName(QStringLiteral("radio1179"));
    right_->setObjectName(QStringLiteral("radio1180"));
    doAllBox_->setObjectName(QStringLiteral("check1181"));
    // Grouping the two radios makes them exclusive, so at most one hand is checked.
    auto* hands = new QButtonGroup(this);
    hands->addButton(left_);
    hands->addButton(right_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{caption_, edit_, left_, right_, doAllBox_, buttons})
        layout->addWidget(w);

    connect(left_, &QRadioButton::clicked, this, [this] { OnHand(Hand::left); });
    connect(right_, &QRadioButton::clicked, this, [this] { OnHand(Hand::right); });
    // A name typed by hand no longer follows the hand rule, so it cannot be applied to all names.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        doAllBox_->setChecked(false);
        doAllBox_->setEnabled(false);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CMarkDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The binder ties the edit to mark_: Load in ShowValues copies mark_ into the edit, and Store
    // in accept writes the edit back after the rule check.
    binder_.BindText(*edit_, mark_, RuleCheck(&fw::ItemNameFault));
    ShowValues();
    // At the start the box is usable only when the given mark passes HasHandSuffix.
    doAllBox_->setEnabled(HasHandSuffix(mark_));
}

void CMarkDlg::ShowValues()
{
    binder_.Load();
    left_->setChecked(hand_ == Hand::left);
    right_->setChecked(hand_ == Hand::right);
    doAllBox_->setChecked(doAll_);
}

void CMarkDlg::OnHand(Hand hand)
{
    doAllBox_->setEnabled(true);
    // The box's state is saved into doAll_ first because ShowValues sets the box from doAll_;
    // without this step the user's tick would fall back to the older value.
    doAll_ = doAllBox_->isChecked();
    // The name is built from the edit's text rather than mark_, so edits not yet stored are kept.
    mark_ = ApplyHand(fw::FromQString(edit_->text()), hand);
    hand_ = hand;
    ShowValues();
}

void CMarkDlg::accept()
{
    // When the name fails the check, Store returns false and the dialog stays open with nothing
    // changed.
    if (!binder_.Store())
        return;
    // If neither radio is checked, the hand is Hand::none.
    hand_ = left_->isChecked() ? Hand::left : right_->isChecked() ? Hand::right : Hand::none;
    doAll_ = doAllBox_->isChecked();
    QDialog::accept();
}
