/*
 * Edits the table of drives, where each row pairs a drive letter with a folder. The rows are
 * loaded from DriveSettings::Load when the page is built. Add, Remove and Browse change the table,
 * and OnOK gathers the rows through Values. If DriveSettings::Check refuses them, OnOK selects the
 * refused row and shows the reason; otherwise it saves them to the profile. modified_ turns true
 * on any cell edit, Add or Remove, and turns false again only after a successful save.
 */
#include "shell/ui/DrivesPP.h"

#include "fw/core/CommandGuard.h"
#include "fw/core/MessageService.h"
#include "fw/core/Text1252.h"
#include "fw/qt/QtText.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

const char* const kNote =
    "Each drive letter stands for a folder on this computer. Without an entry for C:, C: is Varnex/C in your home "
    "folder. Changed drives take effect when Varnex starts next.";

// An empty string stands for a cell that has no item.
QString CellText(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
}

// The first letter no row uses; empty when every letter is taken.
std::string FreeLetter(const DriveSettings& values)
{
    // Letters are tried in order from A, and each row's letter is compared after fw::ToUpper1252.
    // For example, rows "a" and "B" give "C", and a row "AB" blocks no letter because only
    // one-character letters count.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto uses = [letter](const DriveSettings::Entry& entry) {
            return entry.letter.size() == 1 && fw::ToUpper1252(entry.letter[0]) == letter;
        };
        if (std::none_of(values.drives.begin(), values.drives.end(), uses))
            return std::string(1, letter);
    }
    return {};
}

} // namespace

CDrivesPP::CDrivesPP(fw::Profile& profile, FolderBrowser browse, QWidget* parent)
    : QWidget(parent),
      profile_(profile),
      browseFolder_(std::move(browse)),
      table_(new QTableWidget(0, 2, this)),
      add_(new QPushButton(QStringLiteral("Add"), this)),
      remove_(new QPushButton(QStringLiteral("Remove"), this)),
      browse_(new QPushButton(QStringLiteral("Browse..."), this))
{
    // The letter column is sized to its contents below, and the folder column stretches over the
    // rest of the width.
    table_->setHorizontalHeaderLabels({QStringLiteral("Drive"), QStringLiteral("Folder")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const DriveSettings::Entry& entry : DriveSettings::Load(profile).drives)
        AddRow(entry);
    table_->resizeColumnToContents(letterColumn);

    auto* layout = new QGridLayout(this);
    // The table spans grid rows 0 to 3 while the buttons fill rows 0 to 2. Stretching row 3 keeps
    // the buttons at the top, and the note spans both columns under everything.
    layout->addWidget(table_, 0, 0, 4, 1);
    layout->addWidget(add_, 0, 1);
    layout->addWidget(remove_, 1, 1);
    layout->addWidget(browse_, 2, 1);
    auto* note = new QLabel(QString::fromLatin1(kNote), this);
    note->setWordWrap(true);
    layout->addWidget(note, 4, 0, 1, 2);
    layout->setRowStretch(3, 1);

    // Cell edits and Browse mark the page modified through this signal. Rows added through AddRow
    // do not, because it blocks signals.
    connect(table_, &QTableWidget::itemChanged, this, [this] { modified_ = true; });
    // Each button runs its handler through fw::RunGuarded under a handler name of its own.
    connect(add_, &QPushButton::clicked, this, [this] { fw::RunGuarded("CDrivesPP::OnAdd", [this] { OnAdd(); }); });
    connect(remove_, &QPushButton::clicked, this, [this] { fw::RunGuarded("CDrivesPP::OnRemove", [this] { OnRemove(); }); });
    connect(browse_, &QPushButton::clicked, this, [this] { fw::RunGuarded("CDrivesPP::OnBrowse", [this] { OnBrowse(); }); });
}

void CDrivesPP::AddRow(const DriveSettings::Entry& entry)
{
    // Blocking signals keeps the rows loaded in the constructor from setting modified_, so OnAdd
    // has to set it itself.
    const QSignalBlocker block(table_);
    const int row = table_->rowCount();
    table_->insertRow(row);
    table_->setItem(row, letterColumn, new QTableWidgetItem(fw::ToQString(entry.letter)));
    table_->setItem(row, folderColumn, new QTableWidgetItem(fw::ToQString(entry.folder)));
}

// Rows are read in table order, so a row index in a refusal from Check matches the table row. Both
// cells are trimmed, so " D " becomes "D"; case is kept.
DriveSettings CDrivesPP::Values() const
{
    DriveSettings values;
    for (int row = 0; row < table_->rowCount(); ++row)
        values.drives.push_back({fw::FromQString(CellText(*table_, row, letterColumn).trimmed()),
                                 fw::FromQString(CellText(*table_, row, folderColumn).trimmed())});
    return values;
}

void CDrivesPP::OnAdd()
{
    // The letter is the first one the current rows leave free. When all 26 letters are taken it is
    // empty, and Check decides on OK.
    AddRow({FreeLetter(Values()), {}});
    modified_ = true;
    const int row = table_->rowCount() - 1;
    // The new row is at the bottom, and editing starts in its folder cell.
    table_->setCurrentCell(row, folderColumn);
    table_->editItem(table_->item(row, folderColumn));
}

void CDrivesPP::OnRemove()
{
    const int row = table_->currentRow();
    if (row < 0)
        return;
    table_->removeRow(row);
    modified_ = true;
}

void CDrivesPP::OnBrowse()
{
    const int row = table_->currentRow();
    if (row < 0)
        return;
    // The browser starts from the folder in the row. An empty result (Cancel) leaves the row as it
    // was.
    const QString chosen = browseFolder_(CellText(*table_, row, folderColumn));
    if (chosen.isEmpty())
        return;
    // setText raises itemChanged, and that marks the page modified.
    table_->item(row, folderColumn)->setText(chosen);
}

bool CDrivesPP::OnOK()
{
    const DriveSettings values = Values();
    if (const std::optional<DriveSettings::Refusal> refused = values.Check()) {
        // The refused row becomes current so the user sees which entry the message is about.
        table_->setCurrentCell(int(refused->row), letterColumn);
        fw::ShowMessage(refused->text, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return false;
    }
    values.Save(profile_);
    modified_ = false;
    return true;
}
