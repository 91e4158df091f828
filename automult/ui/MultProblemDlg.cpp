/*
 * Shows the parts that cannot be multed in two JOB/GROUP/MARK lists, one for parts longer than the
 * mult length and one for parts with more tools than the machine. The user closes it with one of
 * three buttons, and each button's id becomes the dialog's result. The constructor builds both
 * lists through AddList, then a right-aligned row of buttons, and places the window last.
 */
#include "automult/ui/MultProblemDlg.h"

#include "automult/ui/EngineDialog.h"
#include "fw/qt/ListColumns.h"
#include "fw/qt/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>

CMultProblemDlg::CMultProblemDlg(const std::vector<AMPartRow>& tooLong, const std::vector<AMPartRow>& tooManyTools,
                                 QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("Multing Problem");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Part Length More than Mult Length", this));
    layout->addWidget(AddList(IDC_TOO_LONG, tooLong));
    layout->addWidget(new QLabel("Part has more tools than Machine", this));
    layout->addWidget(AddList(IDC_TOO_MANY_TOOLS, tooManyTools));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Each pair is a label and the result the button ends the dialog with: IDC_MULT, 2 or 1.
    for (auto [text, id] : {std::pair{"Mult", int(IDC_MULT)}, {"Cancel Multing", 2}, {"Start", 1}}) {
        QPushButton* button = AddIdButton(*this, text, id);
        // Without auto-default, a focused button does not become the one that Enter presses.
        button->setAutoDefault(false);
        // The id is copied into the lambda because the loop variable's binding ends with each
        // pass.
        connect(button, &QPushButton::clicked, this, [this, id = id] { done(id); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    PlaceEngineWindow(*this);
}

QTreeWidget* CMultProblemDlg::AddList(int id, const std::vector<AMPartRow>& rows)
{
    auto* list = new QTreeWidget(this);
    // The list's object name is its id written as a number, so the list can be found by that id.
    list->setObjectName(QString::number(id));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({"JOB", "GROUP", "MARK"});
    for (const AMPartRow& row : rows)
        list->addTopLevelItem(new QTreeWidgetItem({fw::ToQString(row.job), fw::ToQString(row.group), fw::ToQString(row.mark)}));
    // Each column is 50 wide, or as wide as its heading and texts; the list is wide enough for all
    // of them beside a vertical scroll bar, so no name is cut.
    constexpr int kColumnWidth = 50;
    list->setMinimumWidth(fw::ListWidthForColumns(*list, fw::FitColumnsToTexts(*list, kColumnWidth)));
    return list;
}
