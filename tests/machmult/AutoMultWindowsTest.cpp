// The automatic-multing windows: the AutoMult command of a mult window, the setup window's list
// of stock choices with its commands, the part list, the stock-information dialog and the status
// window of a running job.

#include "machmult/LengthOrder.h"
#include "machmult/ui/AMultStockInfoDlg.h"
#include "machmult/ui/AmultStatusDlg.h"
#include "machmult/ui/AutoMultCommand.h"
#include "machmult/ui/AutoMultHost.h"
#include "machmult/ui/AutoMultLists.h"
#include "machmult/ui/AutoMultPartListView.h"
#include "machmult/ui/AutoMultRun.h"
#include "machmult/ui/AutoMultShapeListView.h"
#include "machmult/ui/AutomultSetupDlg.h"
#include "machmult/ui/MultView.h"
#include "machmult/ui/PartListView.h"

#include "AutoMultTestSupport.h"
#include "UiTestSupport.h"
#include "tests/support/BoundedRun.h"
#include "tests/support/ColumnsWhole.h"

#include "fw/core/DocTemplate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <map>
#include <chrono>
#include <thread>
#include <cstdlib>

namespace multtest {

using uitest::Click;
using uitest::ClickHeading;
using uitest::Control;
using uitest::EnterLength;
using uitest::ModalScript;
using uitest::Type;

namespace {

class AutoMultWindowsTest : public AutoMultFixture {
protected:
    // The Qt application has to exist before the host is installed, because the host's callbacks
    // create and show widgets.
    AutoMultWindowsTest()
    {
        test::QtApp();
        machui::SetAutoMultHost(Host());
    }
    ~AutoMultWindowsTest() override
    {
        // The runs are destroyed while this fixture's host is still installed. The empty host is
        // installed after that, so no later code can reach these callbacks, which capture `this`.
        runs_.clear();
        machui::SetAutoMultHost({});
    }

    // A host that keeps the begun jobs here and counts what the windows asked of it.
    AutoMultHost Host()
    {
        // Each callback works on this fixture's fields. A window that begins a job hands ownership
        // to `runs_`, a finished run is both recorded and released, and a stop request stops and
        // joins every held run.
        AutoMultHost host;
        host.setJob = [this](std::unique_ptr<CAutoMultRun> run) { runs_.push_back(std::move(run)); };
        // Runs that this host does not hold, such as one on a test's stack, are only recorded
        // here; the erase then finds nothing to destroy.
        host.freeJob = [this](const CAutoMultRun* run) {
            freed_.push_back(run);
            // The raw pointer is matched against each held unique_ptr. Erasing that entry destroys
            // the run, so `freed_` keeps an address that is only ever compared, never followed.
            std::erase_if(runs_, [run](const auto& held) { return held.get() == run; });
        };
        host.stopJob = [this] {
            const testsupport::Watchdog watchdog("the stopped job", {});
            // Each run is joined right after it is asked to stop, so no worker is still running
            // when `runs_` is cleared below.
            for (auto& run : runs_) {
                run->RequestStop();
                run->Join();
            }
            runs_.clear();
        };
        return host;
    }

    // Spins the event loop until the condition holds (or a generous time has passed).
    static bool SpinUntil(const std::function<bool()>& condition)
    {
        // `qWait` processes queued signals and posted events while it waits, which is what lets a
        // worker's reports reach the windows. The condition is checked once more on return, so one
        // that turned true right at the deadline still counts.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < end)
            QTest::qWait(5);
        return condition();
    }

    // The setup list over the job of parts A (300 x2) and E (200 x2, W 14X30).
    std::unique_ptr<CAutoMultShapeListView> SetupList()
    {
        // Part A takes the template's stock shape (row 0 of the setup list reads W 12X26). Part E
        // is put on W 14X30, so the job has two stock choices.
        PutPlainPart("A", 300, 2);
        PutPlainPart("E", 200, 2, "W ", "14X30");
        MakeTemplate(doc);
        auto view = std::make_unique<CAutoMultShapeListView>(Gather(doc));
        // The closer counts how often the view closes its window, which the begin and cancel tests
        // check.
        view->SetCloser([this] { ++closes_; });
        view->SetEngine(ui, {});
        return view;
    }

    // The AutoMult setup dialog's answer: the parts of the mult's group, accepted.
    static int AcceptWithGroupSource(QDialog& dialog)
    {
        // The cast relies on the only dialog this answer is used for being the AutoMult setup
        // dialog. Returning Accepted stands for the value `exec` would have given.
        static_cast<CAutomultSetupDlg&>(dialog).SetPartSource(CMultDoc::sourceGroup);
        dialog.accept();
        return int(QDialog::Accepted);
    }

    // The setup window the mult window's AutoMult opens, shown at its size with its title, the
    // setup dialog answered with the group; the dialogs answered are kept in `answered_`.
    std::unique_ptr<QWidget> OpenSetupFrom(machui::CMultView& form)
    {
        // The window opened with `closable` false is adopted here and returned as the setup
        // window. Any other window opened this way stays owned elsewhere and is only hidden by the
        // closer that is returned.
        std::unique_ptr<QWidget> setupWindow;
        AutoMultHost host = Host();
        host.openWindow = [&setupWindow](QWidget* widget, const QString& title, QSize size, bool closable) {
            widget->setWindowTitle(title);
            widget->resize(size);
            widget->show();
            if (!closable)
                setupWindow.reset(widget);
            return std::function<void()>([widget] { widget->hide(); });
        };
        machui::SetAutoMultHost(host);
        {
            // The script is scoped so it stops answering dialogs before the plain host is
            // restored.
            ModalScript script(AcceptWithGroupSource);
            // The sixth toolbar action of the mult window is the AutoMult command these tests
            // trigger.
            form.ToolBarActions()[5]->trigger();
            answered_ = script.shown;
        }
        machui::SetAutoMultHost(Host());
        // Objects queued with deleteLater, such as a closed mult window's document, are destroyed
        // now. This lets callers check that they are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return setupWindow;
    }

    // Collects every column's text of one top-level row. The row must exist.
    static QStringList Row(const QTreeWidget& list, int row)
    {
        QStringList texts;
        for (int column = 0; column < list.columnCount(); ++column)
            texts << list.topLevelItem(row)->text(column);
        return texts;
    }

    // The fields below are shared by the fixture's helpers and its host callbacks.
    test::LenboxFactory lenboxes_;
    // The mult document that most tests fill with parts and a template before gathering a job from
    // it.
    CMultDoc doc;
    // The jobs handed to the host, owned here until the host frees or stops them.
    std::vector<std::unique_ptr<CAutoMultRun>> runs_;
    std::vector<const CAutoMultRun*> freed_;
    int closes_ = 0;
    // The class names of the dialogs that the AutoMult command showed while `OpenSetupFrom` ran.
    std::vector<std::string> answered_;
};

TEST_F(AutoMultWindowsTest, TheSetupListShowsEveryStockChoice)
{
    auto view = SetupList();
    ASSERT_EQ(view->topLevelItemCount(), 2);
    EXPECT_EQ(view->headerItem()->text(0), "Stock Shape");
    EXPECT_EQ(view->headerItem()->text(4), "Kerf");
    EXPECT_EQ(Row(*view, 0), (QStringList{"W 12X26", "A36", "SAW1", "480 in.", "0.125 in."}));
    EXPECT_EQ(Row(*view, 1)[0], "W 14X30");
    // The five columns together come out wider than 5 x 15 = 75.
    EXPECT_GT(view->ColumnsWidth(), 5 * 15);
    EXPECT_EQ(view->Command(CAutoMultShapeListView::ID_BEGIN_AUTOMULT)->text(), "&Begin Automulting");
    EXPECT_EQ(view->Command(CAutoMultShapeListView::ID_CANCEL_AUTOMULT)->statusTip(), "Dont Automult");
}

TEST_F(AutoMultWindowsTest, InsertAndDeleteSelectChoicesForTheRun)
{
    auto view = SetupList();
    // Only row 0 is selected, so Delete and Insert act on the first choice alone, and choice 1
    // stays selected throughout.
    view->topLevelItem(0)->setSelected(true);
    const QIcon before = view->topLevelItem(0)->icon(0);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_FALSE(view->GetJob()->GetChoices()[0].IsSelected());
    EXPECT_TRUE(view->GetJob()->GetChoices()[1].IsSelected());
    // The row's icon is compared as a 16-pixel image, because the icon objects themselves cannot
    // be compared for what they show.
    EXPECT_NE(view->topLevelItem(0)->icon(0).pixmap(16).toImage(), before.pixmap(16).toImage());
    QTest::keyClick(view.get(), Qt::Key_Insert);
    EXPECT_TRUE(view->GetJob()->GetChoices()[0].IsSelected());
}

TEST_F(AutoMultWindowsTest, LengthsWithinASixteenthSortAsEqual)
{
    // Both 240.0 and 240.05 lie between 240 and 240 1/16, so they compare equal either way round.
    // 240.1 lies in the next sixteenth, so it orders strictly.
    EXPECT_EQ(CompareBySixteenths(240.0, 240.05), 0);
    EXPECT_EQ(CompareBySixteenths(240.05, 240.0), 0);
    EXPECT_LT(CompareBySixteenths(240.0, 240.1), 0);
    EXPECT_GT(CompareBySixteenths(240.1, 240.0), 0);

    PutPlainPart("A", 300, 1);
    PutPlainPart("E", 200, 1, "W ", "14X30");
    PutPlainPart("F", 200, 1, "W ", "12X26", "A572");
    MakeTemplate(doc);
    auto job = Gather(doc);
    // Choice 0 gets 240.1, choice 1 gets 300 and choice 2 gets 240.0. The ascending length sort
    // must therefore bring the W 14X30 row (240) first.
    const double lengths[] = {240.1, 300.0, 240.0};   // in key order: A36, A572, W 14X30
    for (int i = 0; i < 3; ++i)
        job->GetChoices()[std::size_t(i)].GetStockLength().SetValue(lengths[i]);
    CAutoMultShapeListView view(std::move(job));
    // Reads one column top to bottom as the view shows it after sorting.
    const auto column = [&view](int c) {
        QStringList texts;
        for (int row = 0; row < view.topLevelItemCount(); ++row)
            texts << view.topLevelItem(row)->text(c);
        return texts;
    };
    view.sortItems(CAutoMultShapeListView::colLength, Qt::AscendingOrder);
    EXPECT_EQ(column(CAutoMultShapeListView::colLength), (QStringList{"240 in.", "240.1 in.", "300 in."}));
    view.sortItems(CAutoMultShapeListView::colGrade, Qt::AscendingOrder);
    EXPECT_EQ(column(CAutoMultShapeListView::colGrade), (QStringList{"A36", "A36", "A572"}));
}

// Every order of three values (the highest a sixteenth above the two others, which share one).
std::vector<std::vector<double>> StartOrders(std::vector<double> values)
{
    // `next_permutation` only steps through orders that are lexicographically above the start, so
    // sorting first yields all of them. For three distinct values that is six orders.
    std::sort(values.begin(), values.end());
    std::vector<std::vector<double>> orders;
    do
        orders.push_back(values);
    while (std::next_permutation(values.begin(), values.end()));
    return orders;
}

// What a header click makes of a start order: the highest value last, the two in one sixteenth
// as they stood.
std::vector<double> SortedByHeading(std::vector<double> start)
{
    const double highest = *std::max_element(start.begin(), start.end());
    // The values passed in are distinct, so `erase` removes exactly the one highest entry. The
    // other two keep their relative order, which is what a stable sort of two equal keys leaves.
    std::erase(start, highest);
    start.push_back(highest);
    return start;
}

// The stock choices' Stock Length and Kerf, the auto-mult part list and the hand-mult potential
// list sort by one rule, and from every start order of their rows to the same lengths order.
TEST_F(AutoMultWindowsTest, AHeadingClickSortsEachLengthColumnBySixteenthsFromEveryStartOrder)
{
    PutPlainPart("A", 300, 1);
    PutPlainPart("E", 200, 1, "W ", "14X30");
    PutPlainPart("F", 200, 1, "W ", "12X26", "A572");
    MakeTemplate(doc);
    // In lengths, 240.0 and 240.05 fall in the same sixteenth and 240.1 in the next. Each kerf is
    // paired with the length at the same index, so both columns are tested with the same row
    // orders.
    const std::vector<double> lengths = {240.0, 240.05, 240.1}, kerfs = {0.125, 0.13, 0.19};
    for (const std::vector<double>& start : StartOrders(lengths)) {
        std::vector<double> startKerfs;   // in the same order as the lengths
        for (double length : start)
            startKerfs.push_back(kerfs[std::size_t(std::find(lengths.begin(), lengths.end(), length) - lengths.begin())]);

        for (const int c : {int(CAutoMultShapeListView::colLength), int(CAutoMultShapeListView::colKerf)}) {
            // Each column gets a fresh job and view, so one sort never leaves the start order of
            // the next changed.
            auto job = Gather(doc);
            for (std::size_t i = 0; i < start.size(); ++i) {
                job->GetChoices()[i].GetStockLength().SetValue(start[i]);
                job->GetChoices()[i].GetKerf().SetValue(startKerfs[i]);
            }
            CAutoMultShapeListView choices(std::move(job));
            const std::vector<double>& values = c == CAutoMultShapeListView::colLength ? start : startKerfs;
            // The texts are formatted values. Mapping each row's text to the value it was given
            // lets the sorted order be read back as numbers. This relies on the three texts being
            // distinct.
            std::map<QString, double> valueOf;   // the column's texts, the rows in their start order
            for (int row = 0; row < choices.topLevelItemCount(); ++row)
                valueOf[choices.topLevelItem(row)->text(c)] = values[std::size_t(row)];
            ClickHeading(choices, c);
            std::vector<double> sorted;
            for (int row = 0; row < choices.topLevelItemCount(); ++row)
                sorted.push_back(valueOf.at(choices.topLevelItem(row)->text(c)));
            EXPECT_EQ(sorted, SortedByHeading(values)) << c << " from " << ::testing::PrintToString(values);
        }

        // The same start order is fed to both part lists, which share this one list of parts.
        CAutoMultPartList parts;
        for (double length : start) {
            auto part = std::make_unique<CMultPart>();
            part->GetHeader().length = length;
            parts.AddTail(std::move(part));
        }
        CAutoMultPartListView autoMultList(parts, 0);
        machui::CPotentialPartListView potentialList;
        potentialList.SetPartList(&parts);
        ClickHeading(autoMultList, CAutoMultPartListView::colLength);
        // Column 1 of the potential list is the column clicked for its lengths.
        ClickHeading(potentialList, 1);
        std::vector<double> autoMultOrder, potentialOrder;
        for (int row = 0; row < int(start.size()); ++row) {
            autoMultOrder.push_back(autoMultList.PartAt(row)->GetLength().GetValue());
            potentialOrder.push_back(potentialList.Model().PartAt(row)->GetLength().GetValue());
        }
        EXPECT_EQ(autoMultOrder, SortedByHeading(start)) << ::testing::PrintToString(start);
        EXPECT_EQ(potentialOrder, SortedByHeading(start)) << ::testing::PrintToString(start);
    }
}

TEST_F(AutoMultWindowsTest, ViewPartsListsTheChoicesPartsAndCannotOutliveTheJob)
{
    auto view = SetupList();
    // With no row selected the command opens nothing.
    view->OnViewParts();   // nothing selected: nothing opens
    EXPECT_TRUE(view->PartViews().empty());
    view->topLevelItem(0)->setSelected(true);
    view->OnViewParts();
    ASSERT_EQ(view->PartViews().size(), 1u);
    CAutoMultPartListView& parts = *view->PartViews()[0];
    ASSERT_EQ(parts.topLevelItemCount(), 1);
    // Part A's 300 in. shows as 25' (300 / 12). The quantity column shows 2.
    EXPECT_EQ(Row(parts, 0), (QStringList{"A", "25'", "2", "W  12X26", "A36", ""}));
    EXPECT_EQ(parts.headerItem()->text(4), " Material Grade");

    // The parts window is deleted later rather than at once. The QPointer only reads null after
    // the posted deletions below have run.
    QPointer<CAutoMultPartListView> watched(&parts);
    // Cancel drops the job, empties the list, calls the closer once, and takes the open parts
    // window down with it.
    view->OnCancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched);
    EXPECT_EQ(view->GetJob(), nullptr);
    EXPECT_EQ(view->topLevelItemCount(), 0);
    EXPECT_EQ(closes_, 1);
}

TEST_F(AutoMultWindowsTest, DeleteInThePartListTakesPartsOutOfTheRun)
{
    auto view = SetupList();
    view->topLevelItem(0)->setSelected(true);
    view->OnViewParts();
    CAutoMultPartListView& parts = *view->PartViews()[0];
    // Auto-close is turned off so the parts window stays open to receive the key.
    parts.SetAutoClose(false);
    parts.topLevelItem(0)->setSelected(true);
    // The list reacts to the Delete key's release. Afterwards part A's used quantity equals its
    // quantity (2 of 2), so none of its pieces are left for the run.
    QTest::keyRelease(&parts, Qt::Key_Delete);
    CMultPart& a = *view->GetJob()->GetChoices()[0].GetParts().GetHead();
    EXPECT_EQ(a.GetQuantityUsed(), a.GetQuantity());
}

TEST_F(AutoMultWindowsTest, PartLengthsWithinASixteenthKeepTheirOrder)
{
    CAutoMultPartList list;
    // Arithmetic: B's 10.05 and A's 10.01 both lie between 10 and 10 1/16. C's 9.0 is a full inch
    // lower.
    for (const auto& [mark, length] : std::vector<std::pair<std::string, double>>{{"B", 10.05}, {"A", 10.01}, {"C", 9.0}}) {
        auto part = std::make_unique<CMultPart>();
        part->GetHeader().mark = mark;
        part->GetHeader().length = length;
        list.AddTail(std::move(part));
    }
    CAutoMultPartListView view(list, 0);
    view.sortItems(CAutoMultPartListView::colLength, Qt::AscendingOrder);
    // C sorts first. B stays ahead of A as it was added, even though 10.01 is the smaller value,
    // because the two compare equal.
    EXPECT_EQ(view.topLevelItem(0)->text(0), "C");
    EXPECT_EQ(view.topLevelItem(1)->text(0), "B");
    EXPECT_EQ(view.topLevelItem(2)->text(0), "A");
}

TEST_F(AutoMultWindowsTest, EditInfoChangesMachineLengthAndKerf)
{
    PutMachine("SAW2", MachineWithLimits("SAW2", 5, 0.25, 120, 600, 0, {0}));
    auto view = SetupList();
    // This call comes before the script exists, and the script later records exactly one dialog.
    view->OnEditInfo();   // nothing selected: nothing opens
    // Row 1 is the W 14X30 choice, whose machine starts as SAW1.
    view->topLevelItem(1)->setSelected(true);
    QStringList machines;
    QString selected;
    ModalScript script([&](QDialog& dialog) {
        auto& info = static_cast<CAMultStockInfoDlg&>(dialog);
        QComboBox& list = info.GetMachineList();
        for (int i = 0; i < list.count(); ++i)
            machines << list.itemText(i);
        selected = list.currentText();
        // The script changes the machine, length and kerf before accepting. The checks below show
        // all three written back into choice 1 and its row.
        list.setCurrentIndex(list.findText("SAW2"));
        EnterLength(info, CAMultStockInfoDlg::IDC_LENGTH, 360.0);
        EnterLength(info, CAMultStockInfoDlg::IDC_KERF, 0.0625);
        info.accept();
        return int(QDialog::Accepted);
    });
    view->OnEditInfo();
    EXPECT_EQ(script.shown, (std::vector<std::string>{"CAMultStockInfoDlg"}));
    EXPECT_EQ(machines, (QStringList{"PUNCH1", "SAW1", "SAW2"}));
    EXPECT_EQ(selected, "SAW1");
    const CAutoMultShape& choice = view->GetJob()->GetChoices()[1];
    EXPECT_EQ(choice.GetMachineName(), "SAW2");
    EXPECT_DOUBLE_EQ(choice.GetStockLength().GetValue(), 360.0);
    EXPECT_DOUBLE_EQ(choice.GetKerf().GetValue(), 0.0625);
    // Column 2 of the row shows the machine name.
    EXPECT_EQ(Row(*view, 1)[2], "SAW2");
}

TEST_F(AutoMultWindowsTest, TheStockInfoDialogWithoutMachineSelectsNone)
{
    CAMultStockInfoDlg dialog(nullptr, 0, 0);
    dialog.SetValues({"", 480.0, 0.125, 1, 1});
    // With an empty machine name the list is filled but nothing is current (index -1).
    EXPECT_EQ(dialog.GetMachineList().count(), 2);
    EXPECT_EQ(dialog.GetMachineList().currentIndex(), -1);
    // Pointing the machine directory at a folder that does not exist leaves the list empty on the
    // next `SetValues`. This shows the list is refilled on each call.
    fw::AppProfile().WriteProfileString("Directories", "Machine Directory", "C:\\Nowhere");
    dialog.SetValues({"SAW1", 480.0, 0.125, 1, 1});
    EXPECT_EQ(dialog.GetMachineList().count(), 0);
}

// A group whose only part file can't be read opens no empty setup window: the command names the
// part and why, and the mult stays open.
TEST_F(AutoMultWindowsTest, AGroupOfUnreadablePartsIsNamedInsteadOfAnEmptySetup)
{
    // A one-byte file stands in the group as its only part, and it cannot be read as a part.
    PutFile(JobFile("J1/G1/BAD.prt"), Bytes{'x'});
    MakeTemplate(doc);
    ModalScript script(AcceptWithGroupSource);
    // The queued answer closes the single warning box.
    messages->Answer(fw::IDOK);
    // The command returns no window. The box names the file and why it was left out.
    EXPECT_EQ(machui::OnEditAutoMult(doc), nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"WARNING: No parts were found matching your criteria.\n"
                                                 "Parts not multed:\n"
                                                 "  C:\\Kestrom\\Jobs\\J1\\G1\\BAD.prt - its file could not be read "
                                                 "(Invalid File)"}));
}

TEST_F(AutoMultWindowsTest, BeginWithoutChoicesSaysTheListIsEmpty)
{
    CAutoMultShapeListView view(std::make_unique<AutoMultJob>(MultRecord{}, "C:\\", CAutoMultShapeList{}));
    messages->Answer(fw::IDOK);
    // With no stock choices the command only shows the warning. The job stays with the view and
    // nothing is handed to the host.
    view.OnBeginAutomult();
    EXPECT_EQ(Texts(), (std::vector<std::string>{CAutoMultShapeListView::kShapeListEmpty}));
    EXPECT_NE(view.GetJob(), nullptr);
    EXPECT_TRUE(runs_.empty());
}

TEST_F(AutoMultWindowsTest, BeginRunsTheJobAndTheStatusWindowReportsTheEnd)
{
    auto view = SetupList();
    view->topLevelItem(0)->setSelected(true);
    view->OnViewParts();
    QPointer<CAutoMultPartListView> parts(view->PartViews()[0]);
    messages->Answer(fw::IDOK);
    // Begin moves the job out of the view into a run handed to the host, calls the closer once,
    // and schedules the open parts window for deletion.
    view->OnBeginAutomult();
    EXPECT_EQ(view->GetJob(), nullptr);
    EXPECT_EQ(closes_, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(parts);
    ASSERT_EQ(runs_.size(), 1u);
    const CAutoMultRun* run = runs_[0].get();
    QPointer<CAmultStatusDlg> status;
    // The status window is a top-level widget that the view does not expose, so it is found by
    // type.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<CAmultStatusDlg*>(widget))
            status = dialog;
    ASSERT_TRUE(status);
    std::vector<int> shown;
    // The progress values are collected from here on while the run reports.
    QObject::connect(&status->GetProgress(), &QProgressBar::valueChanged, [&shown](int value) { shown.push_back(value); });
    // The status window deletes itself once the run has ended. On failure the messages shown so
    // far are printed.
    ASSERT_TRUE(SpinUntil([&] { return !status; })) << testing::PrintToString(Texts());
    EXPECT_EQ(shown, (std::vector<int>{2, 50, 100}));
    // The host was asked to free exactly this run, so the erase in `freeJob` emptied `runs_`.
    EXPECT_EQ(freed_, (std::vector<const CAutoMultRun*>{run}));
    EXPECT_TRUE(runs_.empty());
    ASSERT_EQ(Texts().size(), 1u);
    // The first 42 characters are the 27 of the first sentence, the line break and the 14 of "3
    // mults saved.".
    EXPECT_EQ(Texts()[0].substr(0, 42), "Automatic multing finished.\n3 mults saved.");
    for (const char* name : {"M 5.mlt", "M 6.mlt", "M 7.mlt"})
        EXPECT_TRUE(std::filesystem::exists(JobFile(std::string("J1/G1/") + name))) << name;
}

// Forwards every box to the scripted answers and notes whether the status window's button could
// be pressed while the box was up.
class StopButtonWatch : public fw::MessageService {
public:
    // Passes every call on to the scripted answers. `MessageBox` also notes the stop button's
    // state first.
    StopButtonWatch(fw::MessageService& answers, const QPointer<CAmultStatusDlg>& status)
        : answers_(answers), status_(status)
    {
    }
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override
    {
        // `status_` refers to the test's own QPointer, so once the window is deleted it reads null
        // and no button is read. The watch must therefore not outlive that pointer.
        if (status_) {
            const auto& button = Control<QAbstractButton>(*status_, CAmultStatusDlg::IDC_STOP);
            buttons.push_back((button.isEnabled() ? "enabled " : "disabled ") + button.text().toStdString());
        }
        return answers_.MessageBox(text, caption, type);
    }
    void Beep(unsigned sound) override { answers_.Beep(sound); }
    void BeginWaitCursor() override { answers_.BeginWaitCursor(); }
    void EndWaitCursor() override { answers_.EndWaitCursor(); }

    std::vector<std::string> buttons;   // the button as each message showed

private:
    fw::MessageService& answers_;
    const QPointer<CAmultStatusDlg>& status_;
};

// However a run ends, its report (after the error of a failed run) is read while the status
// window's button reads Close with nothing left to press; then the job is handed back and the
// window goes.
TEST_F(AutoMultWindowsTest, TheStatusWindowShowsTheEndOfARunAndGoes)
{
    using End = AutoMultSummary::End;
    // A failed run shows the unexpected-error box before its report. Each case lists every box
    // expected, in order.
    const std::pair<End, std::vector<std::string>> cases[] = {
        {End::finished, {"Automatic multing finished."}},
        {End::stopped, {"Automatic multing was stopped."}},
        {End::failed, {AutoMultJob::kUnexpectedError, "Automatic multing failed."}},
    };
    for (const auto& [end, shown] : cases) {
        SCOPED_TRACE(shown.back());
        // `freed_` and the starting message count are taken per case, because the fixture's lists
        // keep growing across the loop.
        freed_.clear();
        const std::size_t before = Texts().size();
        // The run is never started. Its `Ended` signal is emitted by hand below to drive the
        // status window.
        CAutoMultRun run(std::make_unique<AutoMultJob>(MultRecord{}, "C:\\", CAutoMultShapeList{}));
        QPointer<CAmultStatusDlg> status(new CAmultStatusDlg(run));
        status->show();
        // One OK is queued for each box the case expects.
        for (std::size_t i = 0; i < shown.size(); ++i)
            messages->Answer(fw::IDOK);
        auto watch = std::make_unique<StopButtonWatch>(*messages, status);
        // The reference is kept before the watch is moved into the message service, so its notes
        // stay readable.
        const StopButtonWatch& watching = *watch;
        // `SetMessageService` returns the service it replaces. That service is put back below.
        std::unique_ptr<fw::MessageService> scripted = fw::SetMessageService(std::move(watch));
        emit run.Ended(int(end), QString::fromStdString(shown.back()));
        const bool gone = SpinUntil([&] { return !status; });
        // The notes are copied before the old service is restored, because restoring hands the
        // watch back and the discarded return value destroys it.
        const std::vector<std::string> buttons = watching.buttons;
        fw::SetMessageService(std::move(scripted));
        EXPECT_TRUE(gone);
        EXPECT_EQ(buttons, std::vector<std::string>(shown.size(), "disabled Close"));
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + std::ptrdiff_t(before), texts.end()), shown);
        // The run lives on this stack and is not held in `runs_`, so freeing it is only recorded.
        EXPECT_EQ(freed_, std::vector<const CAutoMultRun*>{&run});
    }
}

TEST_F(AutoMultWindowsTest, StopReturnsQuicklyWhileTheWorkerWaitsForAnAnswer)
{
    auto view = SetupList();
    messages->Answer(fw::IDOK);
    view->OnBeginAutomult();
    ASSERT_EQ(runs_.size(), 1u);
    QPointer<CAmultStatusDlg> status;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<CAmultStatusDlg*>(widget))
            status = dialog;
    ASSERT_TRUE(status);
    // The condition dialog is posted to this thread, which does not get to it before Stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    // Stop must not wait on the unanswered question. The host's `stopJob` joins the worker and
    // clears `runs_` within the second allowed.
    Click(*status, CAmultStatusDlg::IDC_STOP);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(runs_.empty());
    ASSERT_TRUE(SpinUntil([&] { return !status; })) << testing::PrintToString(Texts());
    ASSERT_EQ(Texts().size(), 1u);
    // "Automatic multing was stopped." is exactly 30 characters.
    EXPECT_EQ(Texts()[0].substr(0, 30), "Automatic multing was stopped.");
    EXPECT_TRUE(ui->conditions.empty());   // the late question shows nothing
    // No mult file was saved; only the two part files remain in the group folder.
    EXPECT_TRUE(TempDrives::Names(JobFile("J1/G1")).size() == 2u);   // the two part files alone
}

// A mult typed as W, size and grade left empty, takes every W part of its group, one stock choice
// per size and grade, and no part of another shape.
TEST_F(AutoMultWindowsTest, AMultTypedAsWWithoutSizeOrGradeGathersEveryWPartOnePerSizeAndGrade)
{
    // A C shape and part K are added so the test can show that a W mult leaves them out.
    PutShape("C 10X15.3", ShapeFile("C ", "10X15.3", modeltest::k12, modeltest::k4, 1));
    PutPlainPart("A", 300, 2);
    PutPlainPart("B", 240, 1);
    PutPlainPart("D", 200, 1, "W ", "14X30");
    PutPlainPart("E", 250, 1, "W ", "12X26", "A572");
    PutPlainPart("K", 150, 3, "C ", "10X15.3");
    fw::DocTemplate multTemplate("\nMult\nMult\nMult (*.mlt)\n.mlt\nVarnex.Mult\nVarnex Mult",
                                 [] { return std::make_unique<CMultDoc>(); });
    auto& mult = *static_cast<CMultDoc*>(multTemplate.OpenDocumentFile("", false));
    auto* form = new machui::CMultView(mult);
    QPointer<QWidget> formWindow(form);
    Type(Control<QLineEdit>(*form, machui::CMultView::IDC_JOB), "J1");
    Type(Control<QLineEdit>(*form, machui::CMultView::IDC_GROUP), "G1");
    EnterLength(*form, machui::CMultView::IDC_LENGTH, 480);
    Control<QComboBox>(*form, machui::CMultView::IDC_SHAPE).setEditText("W");
    auto& machine = Control<QComboBox>(*form, machui::CMultView::IDC_MACHINE);
    machine.setCurrentIndex(machine.findText("SAW1"));
    // `setCurrentIndex` does not emit `activated`, which Qt only sends for user choices. The
    // signal is emitted here so the form reacts as if SAW1 had been picked.
    emit machine.activated(machine.currentIndex());

    ASSERT_TRUE(form->ToolBarActions()[5]->isEnabled());
    const std::unique_ptr<QWidget> setupWindow = OpenSetupFrom(*form);
    ASSERT_TRUE(setupWindow);
    const CAutoMultShapeListView* setup = setupWindow->findChild<CAutoMultShapeListView*>();
    ASSERT_TRUE(setup);
    // The job keeps the shape type W with an empty size, as typed.
    AutoMultJob& job = *setup->GetJob();
    EXPECT_EQ(job.GetHeader().shapeDesctp, "W");
    EXPECT_EQ(job.GetHeader().shapeDesc, "");
    std::map<std::pair<std::string, std::string>, std::size_t> choices;   // shape and grade: parts
    // `GetCount` counts parts, not pieces. W 12X26 A36 holds parts A and B, so its count is 2,
    // even though A has two pieces.
    for (const auto& choice : job.GetChoices())
        choices[{choice->GetShapeName(), choice->GetGrade()}] = choice->GetParts().GetCount();
    const std::map<std::pair<std::string, std::string>, std::size_t> expected = {
        {{"W 12X26", "A36"}, 2}, {{"W 12X26", "A572"}, 1}, {{"W 14X30", "A36"}, 1}};
    EXPECT_EQ(choices, expected);
    EXPECT_EQ(setup->topLevelItemCount(), 3);
    EXPECT_TRUE(messages->Shown().empty());
    // The form is deleted here only if the AutoMult flow has not already taken it down.
    if (formWindow)
        delete formWindow.data();
}

// The setup window is wide enough for every column, Kerf the last, even with more stock choices
// than it shows at once.
TEST_F(AutoMultWindowsTest, TheSetupWindowShowsEveryColumnWhole)
{
    // Each part gets its own grade, giving fourteen stock choices, more than the window shows at
    // once. That is why the scroll bar check below must pass.
    for (int i = 0; i < 14; ++i)
        PutPlainPart("P" + std::to_string(i), 60.0, 1, "W ", "12X26", "GRADE" + std::to_string(i));
    fw::DocTemplate multTemplate("\nMult\nMult\nMult (*.mlt)\n.mlt\nVarnex.Mult\nVarnex Mult", [] { return std::make_unique<CMultDoc>(); });
    auto& mult = *static_cast<CMultDoc*>(multTemplate.OpenDocumentFile("", false));
    MakeTemplate(mult, "12X26", "", 0.125);
    mult.EnableKeyFields();
    auto* form = new machui::CMultView(mult);
    QPointer<QWidget> formWindow(form);

    const std::unique_ptr<QWidget> setupWindow = OpenSetupFrom(*form);
    ASSERT_TRUE(setupWindow);
    const CAutoMultShapeListView* setup = setupWindow->findChild<CAutoMultShapeListView*>();
    ASSERT_TRUE(setup);
    ASSERT_EQ(setup->topLevelItemCount(), 14);
    ASSERT_TRUE(setup->verticalScrollBar()->isVisible());
    ExpectColumnsWhole(*setup);
    EXPECT_TRUE(messages->Shown().empty());
    if (formWindow)
        delete formWindow.data();
}

// A choice's parts window is wide enough for every column, Fabrication Code the last, even with
// more parts than it shows at once.
TEST_F(AutoMultWindowsTest, ThePartsWindowShowsEveryColumnWhole)
{
    for (int i = 0; i < 14; ++i)
        PutPlainPart("P" + std::to_string(i), 60.0, 1);
    MakeTemplate(doc);
    std::unique_ptr<QWidget> partsWindow;
    AutoMultHost host = Host();
    // Every window this host opens is adopted, so the parts window lives until the end of the
    // test.
    host.openWindow = [&](QWidget* widget, const QString&, QSize size, bool) {
        partsWindow.reset(widget);
        widget->resize(size);
        widget->show();
        return std::function<void()>([widget] { widget->hide(); });
    };
    machui::SetAutoMultHost(host);
    CAutoMultShapeListView setup(Gather(doc));
    setup.topLevelItem(0)->setSelected(true);
    setup.OnViewParts();
    ASSERT_TRUE(partsWindow);
    const auto* parts = qobject_cast<CAutoMultPartListView*>(partsWindow.get());
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->topLevelItemCount(), 14);
    ASSERT_TRUE(parts->verticalScrollBar()->isVisible());
    ExpectColumnsWhole(*parts);
}

// A machine typed that cannot be loaded: AutoMult is refused with one box saying why, and no
// setup dialog opens on the machine chosen before.
TEST_F(AutoMultWindowsTest, AMachineThatCannotBeLoadedRefusesAutoMultWithOneBox)
{
    PutPlainPart("A", 300, 2);
    MakeTemplate(doc);
    // The document is marked new before the form is built on it.
    doc.SetDocumentState(CSmartDoc::stateNew);
    machui::CMultView form(doc);
    form.show();
    // The name is typed into the machine box's line edit, replacing its text, so the form sees a
    // machine that has no file.
    QLineEdit& machine = *Control<QComboBox>(form, machui::CMultView::IDC_MACHINE).lineEdit();
    machine.selectAll();
    QTest::keyClicks(&machine, "GONE");
    ASSERT_TRUE(form.ToolBarActions()[5]->isEnabled());
    messages->Answer(fw::IDOK);
    // The script would answer a setup dialog, but the refusal comes before any opens.
    ModalScript script(AcceptWithGroupSource);
    form.ToolBarActions()[5]->trigger();
    EXPECT_TRUE(script.shown.empty());   // no setup dialog
    // The box adds the load error, naming the machine file that could not be found, to the
    // no-machine message.
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string(CMultDoc::kNoMachine) +
                                                "\n\nERROR: File Not Found -- On File C:\\Kestrom\\Machines\\GONE.mch"});
    EXPECT_TRUE(runs_.empty());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(AutoMultWindowsTest, ANewUserMultsAGroupFromTheMultWindow)
{
    // Lengths run from 60 to 60 + 7 x 12 = 144 in. Over i = 0..39, i % 3 is 0 fourteen times and 1
    // and 2 thirteen times each, which sets the piece counts.
    for (int i = 0; i < 40; ++i)
        PutPlainPart("P" + std::to_string(i), 60.0 + 7.0 * (i % 13), 1 + std::uint32_t(i % 3));
    fw::DocTemplate multTemplate("\nMult\nMult\nMult (*.mlt)\n.mlt\nVarnex.Mult\nVarnex Mult", [] { return std::make_unique<CMultDoc>(); });
    auto& mult = *static_cast<CMultDoc*>(multTemplate.OpenDocumentFile("", false));
    MakeTemplate(mult, "12X26", "A36");
    mult.EnableKeyFields();
    auto* form = new machui::CMultView(mult);
    form->show();
    QPointer<QWidget> formWindow(form);
    ASSERT_TRUE(form->ToolBarActions()[5]->isEnabled());

    const std::unique_ptr<QWidget> setupWindow = OpenSetupFrom(*form);
    ASSERT_EQ(answered_, (std::vector<std::string>{"CAutomultSetupDlg"}));
    ASSERT_TRUE(formWindow);
    // Opening the setup from the mult window closes that window and its document. The form object
    // itself survives with no document.
    EXPECT_FALSE(formWindow->isVisible());   // the mult window closed, and the mult with it
    EXPECT_EQ(form->GetMultDoc(), nullptr);
    EXPECT_TRUE(multTemplate.GetDocuments().empty());
    ASSERT_TRUE(setupWindow);
    auto* setup = setupWindow->findChild<CAutoMultShapeListView*>();
    ASSERT_TRUE(setup);
    ASSERT_EQ(setup->topLevelItemCount(), 1);
    setup->topLevelItem(0)->setSelected(true);
    // A screenshot of the setup window is saved only when the environment names a folder for it.
    if (const char* shots = std::getenv("VARNEX_SHOTS")) {
        QTest::qWait(50);
        QDir().mkpath(shots);
        setupWindow->grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("i20-amult.png"));
    }

    // The engine is given to the view just before Begin, so the run uses it.
    setup->SetEngine(ui, {});
    messages->Answer(fw::IDOK);
    setup->Command(CAutoMultShapeListView::ID_BEGIN_AUTOMULT)->trigger();
    // The first box shown is the run's report. The test waits for it rather than for the status
    // window.
    ASSERT_TRUE(SpinUntil([&] { return !messages->Shown().empty(); }));
    const std::string report = Texts()[0];
    const std::vector<std::string> files = TempDrives::Names(JobFile("J1/G1"));
    // Only the `.mlt` files in the group folder are counted. The report must state that same
    // count.
    const auto mults = std::count_if(files.begin(), files.end(), [](const std::string& n) { return n.ends_with(".mlt"); });
    EXPECT_GT(mults, 0);
    EXPECT_NE(report.find(std::to_string(mults) + " mults saved."), std::string::npos) << report;
    // Every piece of the 40 parts is on a mult (the longest part fits the stock).
    std::uint32_t pieces = 0;
    for (const std::string& name : files)
        if (name.ends_with(".mlt")) {
            CMultDoc saved;
            // Each saved mult is reloaded and its parts' quantities are added up, so pieces are
            // counted on the mults rather than taken from the report.
            ASSERT_TRUE(saved.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\" + name));
            for (const CMultPart& part : saved.GetParts())
                pieces += part.GetQuantity();
        }
    EXPECT_EQ(pieces, 79u);   // 14 x 1 + 13 x 2 + 13 x 3
    EXPECT_EQ(report.find("Parts not multed"), std::string::npos) << report;
}

} // namespace

} // namespace multtest
