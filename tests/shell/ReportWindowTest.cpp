// The report window as a user meets it, offscreen: a job's group of 20 parts listed, sorted by
// length, three rows selected and printed to a PDF whose text holds the report's lines; the
// context menu's commands; and the "..." shortening of the list's columns.

#include "model/ui/ListViewEx.h"
#include "shell/ui/QtPrinting.h"
#include "shell/ui/ReportWindows.h"
#include "navigator/ui/ItemIcons.h"

#include "shell/DocumentReportSource.h"
#include "shell/ReportLister.h"
#include "tests/fw/QtApp.h"
#include "tests/machmult/MultTestSupport.h"
#include "tests/support/MenuKeys.h"

#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

using V = std::vector<std::string>;
// The group folder most tests open; with the fixture's jobs folder on drive C it is group G1 of
// job J1, and the dispatcher calls the tests expect carry paths below it.
constexpr const char* kGroup = "C:\\Kestrom\\Jobs\\J1\\G1";

// The text a cell of the table shows, shortened as the table's delegate shortens it.
QString ShownText(const QTableView& table, const QModelIndex& index)
{
    // A local subclass of the table's delegate, so the test can ask it for the option text it
    // fills in, which is the cell text after shortening.
    struct Probe : CListViewExDelegate {
        QString Shown(const QTableView& table, const QModelIndex& index) const
        {
            QStyleOptionViewItem option;
            option.font = table.font();
            // Only the width comes from the table: the column's current width, so the text is
            // shortened just as far as the table would shorten it now.
            option.rect = QRect(0, 0, table.columnWidth(index.column()), 20);
            initStyleOption(&option, index);
            return option.text;
        }
    };
    // A fresh probe each call; it holds no state, so nothing carries over between cells.
    return Probe().Shown(table, index);
}

// With 10 px a character, "..." costs 30 px. For "ABCDEFGH" at width 80 and allowance 12, the
// whole text needs 80 + 12 = 92, which is too wide. "ABC..." needs 30 + 30 + 12 = 72, which fits,
// and "ABCD..." needs 82, which does not, so "ABC..." is shown.
TEST(ListViewExTest, ShorteningKeepsWhatFitsAndCutsToOneCharacterAtLeast)
{
    const auto measure = [](const QString& t) { return int(t.size()) * 10; };   // 10 px a character
    const struct {
        const char* text;
        int width, allowance;
        const char* shown;
    } cases[] = {
        {"", 5, 4, ""},
        {"ABCDE", 54, 4, "ABCDE"},        // exactly fits: 50 + 4
        {"ABCDE", 53, 4, "A..."},         // "AB...": 20 + 30 + 4 > 53
        {"ABCDE", 10, 12, "A..."},        // too narrow for anything: the first character
        {"ABCDEFGH", 80, 12, "ABC..."},
    };
    // The text and the width go into the failure message to name the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(ShortenText(QString::fromLatin1(c.text), c.width, c.allowance, measure), QString::fromLatin1(c.shown))
            << c.text << " " << c.width;
}

// The tests use the base fixture's helpers for parts, job files, temporary drives and message
// answers.
class ReportWindowTest : public multtest::MultFixture {
protected:
    // The dispatcher callback records each request as its code in hex and its path, or "-" without
    // one, so a test compares the whole list of calls. For example, code 0x20 with A1's path gives
    // "20 C:\Kestrom\Jobs\J1\G1\A1.prt".
    ReportWindowTest()
        : reports([this](int code, std::optional<std::string> path) {
                      calls.push_back(Code(code) + " " + path.value_or("-"));
                  },
                  [] {
                      // The drive letter is given apart from the jobs folder; the other folders
                      // are full paths on C.
                      return DirectorySettings{'C', "\\Kestrom\\Jobs", "C:\\Kestrom\\Machines", "C:\\Kestrom\\Shapes",
                                               "C:\\Kestrom\\Tools"};
                  })
    {
        test::QtApp();
        area.resize(1000, 600);
        // Report windows open inside this area, each with a document the template creates.
        reports.Attach(area, reportTemplate);
    }
    // At least two upper-case hex digits: 32 gives "20" and 192 gives "C0".
    static std::string Code(int code)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%02X", code);
        return text;
    }
    // Valid after Open, which makes the new report frame the current one.
    CReportView& View()
    {
        CReportFrame* frame = reports.Current();
        EXPECT_TRUE(frame);
        return frame->View();
    }

    // Its factory makes the CReportDoc that each opened report gets; the document test counts them
    // through this template.
    fw::DocTemplate reportTemplate{"\nReport\nReport\n\n\n\n", [] { return std::make_unique<CReportDoc>(); }};
    QMdiArea area;
    V calls;
    // Declared last, so it is built after area and calls, which Attach and its callback use, and
    // destroyed before them.
    CReportWindows reports;
};

// The folder of the last output file is kept, while the file name comes from the new title without
// its brackets and colon. A title with nothing in the brackets falls back to "Report.pdf".
TEST(QtPrintingTest, AReportPrintedToAFileAfterAnotherProposesItsOwnName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Mults [Standard: A]", "/home/u/out/Mults Standard A.pdf"},
        {"Parts [Custom: ABC]", "/home/u/out/Parts Custom ABC.pdf"},
        {"[]", "/home/u/out/Report.pdf"},
    };
    for (const auto& [title, proposed] : cases)
        EXPECT_EQ(ProposedPdfName(QStringLiteral("/home/u/out/Parts Standard AB.pdf"), title), QString(proposed)) << title;
}

TEST_F(ReportWindowTest, AJobOfTwentyPartsSortedSelectedAndPrintedToPdf)
{
    // Since 7 and 20 share no factor, (i * 7) % 20 + 1 takes each value from 1 to 20 once, so the
    // lengths run from 12 to 240 inches, 1' to 20'. P20 gets (140 % 20) + 1 = 1, P3 gets 2 and P6
    // gets 3.
    for (int i = 1; i <= 20; ++i)
        PutPart("P" + std::to_string(i), 12.0 * ((i * 7) % 20 + 1));
    reports.Open(ReportKind::parts, kGroup);
    CReportView& view = View();
    ASSERT_EQ(view.Model().rowCount(), 20);
    // A report opens maximized in the area.
    EXPECT_TRUE(reports.Current()->isMaximized());
    // Every column is wide enough for its rows: the shortening cuts no text of a column after the label.
    for (int column = 1; column < view.Model().columnCount(); ++column)
        for (int row = 0; row < view.Model().rowCount(); ++row) {
            // Column 0 holds the label and is not checked; every other cell must show its whole
            // text.
            const QModelIndex index = view.Model().index(row, column);
            EXPECT_EQ(ShownText(view.Table(), index).toStdString(), index.data().toString().toStdString())
                << row << ", " << column;
        }

    // The sort direction outlives a view; resetting it makes this first click sort ascending,
    // whatever an earlier test left.
    ReportSortDirection::Reset();
    view.OnColumnClick(4);   // LENGTH, ascending
    // Ascending by length puts P20's 12 inches first and P17's 240 inches, from 119 % 20 + 1 = 20,
    // at row 19.
    EXPECT_EQ(view.Model().Row(0).texts[4], "1'");
    EXPECT_EQ(view.Model().Row(19).texts[4], "20'");
    // After the sort, rows 0 to 2 hold P20, P3 and P6, the three shortest.
    for (int row : {0, 1, 2})
        view.Selection().select(view.Model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Each selected part's path in the list ends with a '|', so three bars mean three parts.
    const ReportPrintRequest request = PrintRequestOf(view);
    EXPECT_EQ(request.object, nav::Object::part);
    EXPECT_EQ(std::count(request.list.begin(), request.list.end(), '|'), 3);

    // Screenshots are written only when the variable names a folder for them.
    if (const char* shots = std::getenv("VARNEX_SHOTS")) {
        area.show();
        QApplication::processEvents();
        area.grab().toImage().save(QString(shots) + "/i21-report-window.png");
    }

    const QString pdf = QString::fromStdString((drives.Root() / "report.pdf").string());
    QtPrinterChooser printers;
    // The chooser's output goes to this file, so printing needs no printer.
    printers.SetPdfOutput(pdf);
    DocumentReportSource source;
    CReportPrinting printing(printers, source);
    // The part dialog is answered at once with cover page and part information turned on;
    // returning true lets printing go on.
    printing.SetDialogs([](PartPrintOptions& o) { o.coverPage = o.partInformation = 1; return true; }, {});
    printing.PrintParts(PrintMode::standard, request.list);
    ASSERT_TRUE(QFile::exists(pdf));
    if (const char* shots = std::getenv("VARNEX_SHOTS")) {
        QFile::remove(QString(shots) + "/i21-report.pdf");
        QFile::copy(pdf, QString(shots) + "/i21-report.pdf");
    }
    // A finished print shows no message.
    EXPECT_TRUE(messages->Shown().empty());

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 20 seconds; if the tool is missing or the run fails, the text checks are
    // skipped rather than failed.
    if (!text.waitForFinished(20000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not available";
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("Parts [Standard: AB]"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Page: 1")));
    // The text tool keeps the order of the columns, not their exact spacing.
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("JOBID +GROUP +MARK +QNT +LENGTH +SHAPE"))));
    // The part information lists each mark followed by its fab code; P20 is printed first because
    // it is the shortest.
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("MARK +P20 +FAB CODE:"))));
    for (const char* mark : {"P20", "P3", "P6"})   // the three shortest parts
        EXPECT_TRUE(out.contains(QString::fromLatin1(mark))) << mark;
    // P19 is 14' long and was not selected, so it must not be printed.
    EXPECT_FALSE(out.contains(QStringLiteral("P19")));
    EXPECT_TRUE(out.contains(QStringLiteral("*done*")));
    if (const char* shots = std::getenv("VARNEX_SHOTS")) {
        // Renders page 2 alone, at 60 dpi, to one PNG in the screenshot folder.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                       QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                       QStringLiteral("2"), QStringLiteral("-singlefile"), pdf,
                                                       QString(shots) + QStringLiteral("/i21-report")});
    }
}

// Each column of a report is as wide as its stated width, its heading and every one of its rows
// need, whichever is most; a row needs what the table's delegate asks for its cell.
void ExpectColumnsFitted(CReportView& view)
{
    // Stated widths are looked up by column index, so the column list and the model's columns must
    // be in the same order.
    const std::vector<ReportColumn>& columns = ReportColumns(view.Kind());
    for (int column = 0; column < view.Model().columnCount(); ++column) {
        // The stated width and the heading's hint start the maximum; each row's hint can only
        // raise it.
        int needed = std::max(columns[std::size_t(column)].width, view.Table().horizontalHeader()->sectionSizeHint(column));
        for (int row = 0; row < view.Model().rowCount(); ++row)
            needed = std::max(needed, view.Table().sizeHintForIndex(view.Model().index(row, column)).width());
        EXPECT_EQ(view.Table().columnWidth(column), needed) << columns[std::size_t(column)].title;
    }
}

// A folder of 1,100 files whose longest name lists last, below the first thousand rows: the name
// column is fitted to it, so it shows whole.
TEST_F(ReportWindowTest, AColumnFitsItsWidestTextInAnyRow)
{
    // The folder on disk behind kGroup, which the files report lists.
    const std::filesystem::path group = JobFile("J1/G1");
    std::filesystem::create_directories(group);
    // 1096 plain files, 3 kerned names and 1 longest name make the 1100 rows; "F1000" to "F2095"
    // all have the same length.
    for (int i = 0; i < 1096; ++i)
        std::ofstream(group / ("F" + std::to_string(1000 + i) + ".txt")) << "x";
    // Long names that kerning and ligatures draw closer than their letters' advances add up to.
    for (const char* kerned : {"AVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAV.txt", "WAWAWAWA To Ty Yo Te LT LY r. y. P. office.txt",
                               "Yo Yo Yo Yo Yo Yo Yo Yo Yo Yo Yo Yo Yo Yo Yo Yo Yo Yo.txt"})
        std::ofstream(group / kerned) << "x";
    // Starting with "ZZ" sorts it after the "AV", "F", "WA" and "Yo" names, so it is the last row,
    // beyond the first thousand.
    const std::string longest = "ZZ a name much longer than any other name in the folder.txt";
    std::ofstream(group / longest) << "x";
    reports.Open(ReportKind::files, kGroup);
    CReportView& view = View();
    ASSERT_EQ(view.Model().rowCount(), 1100);
    ASSERT_EQ(view.Model().Row(1099).name, longest);
    ExpectColumnsFitted(view);
    const QModelIndex last = view.Model().index(1099, 0);
    // The stated width alone would cut the name, so the fitted width must be wider.
    EXPECT_GT(view.Table().columnWidth(0), ReportColumns(ReportKind::files)[0].width);
    EXPECT_EQ(ShownText(view.Table(), last).toStdString(), longest);
}

// QUANTITY's heading is wider than its stated width and than every count below it: the heading
// sets the width.
TEST_F(ReportWindowTest, AHeadingWiderThanItsColumnSetsItsWidth)
{
    // Short marks and small counts keep every quantity cell narrower than its heading.
    PutPart("A1", 240.0);
    PutPart("B2", 120.0);
    reports.Open(ReportKind::parts, kGroup);
    CReportView& view = View();
    ASSERT_EQ(view.Model().rowCount(), 2);
    ExpectColumnsFitted(view);
    // QUANTITY is column 3 of the parts report.
    constexpr int kQuantity = 3;
    const int heading = view.Table().horizontalHeader()->sectionSizeHint(kQuantity);
    ASSERT_GT(heading, ReportColumns(ReportKind::parts)[kQuantity].width);
    for (int row = 0; row < 2; ++row)
        ASSERT_GT(heading, view.Table().sizeHintForIndex(view.Model().index(row, kQuantity)).width());
    // With both checks above passing, the heading's hint is the maximum and sets the width.
    EXPECT_EQ(view.Table().columnWidth(kQuantity), heading);
}

TEST_F(ReportWindowTest, ContextMenuCommandsHandTheDispatcherTheRows)
{
    PutPart("A1", 240.0);
    PutPart("B2", 120.0);
    reports.Open(ReportKind::parts, kGroup);
    area.show();
    QApplication::processEvents();
    CReportView& view = View();
    // The middle of the first row's label cell, on part A1.
    const QPoint onFirst = view.Table().visualRect(view.Model().index(0, 0)).center();
    std::unique_ptr<QMenu> menu = view.ContextMenu(onFirst);
    V texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.push_back(action->text().toStdString());
    // Separators are left out; entries are compared with their '&' marks.
    EXPECT_EQ(texts, (V{"&Open", "&New", "&Run", "Opposi&te", "Rena&me", "&Delete", "&Copy Part File", "&Print", "Create &Legacy Shop Disk",
                        "Read Legacy &Files"}));

    // Nothing is selected yet, so open acts on A1, the row the menu was opened on, as code 20.
    view.RunCommand(reportcmd::partsOpen);
    view.Table().selectAll();
    // Both parts go in one call, code 31, each path followed by '|'.
    view.RunCommand(reportcmd::partsPrintStandard);
    // Refreshing sends the report's folder with code C0.
    view.RunCommand(reportcmd::refreshReport);
    EXPECT_EQ(calls, (V{"20 C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt",
                        "31 C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt|C:\\Kestrom\\Jobs\\J1\\G1\\B2.prt|",
                        "C0 C:\\Kestrom\\Jobs\\J1\\G1"}));

    // Beside the rows with one part selected: the Type menu.
    view.Table().clearSelection();
    view.Table().selectRow(1);
    // A point below the two rows; with B2 selected, the menu shown is the Type menu, whose first
    // entry is "Show &All Files".
    std::unique_ptr<QMenu> beside = view.ContextMenu(QPoint(5, 390));
    EXPECT_EQ(beside->actions().front()->text().toStdString(), "Show &All Files");
}

TEST_F(ReportWindowTest, EveryEntryOfAContextMenuHasAnAltKeyOfItsOwn)
{
    PutPart("A1", 240.0);
    // A mult in the group and a tool in the tools folder, so the rows include every kind checked
    // below.
    TempDrives::Put(JobFile("J1/G1/M 1.mlt"), "x");
    TempDrives::Put(drives.C() / "Kestrom/Tools/13_16RD.tl", "x");
    // The rows of every kind (job, group, part, mult, machine, tool, shape) and the space beside them.
    const char* const folders[] = {"C:\\Kestrom\\Jobs", "C:\\Kestrom\\Jobs\\J1", kGroup, "C:\\Kestrom\\Machines",
                                   "C:\\Kestrom\\Tools", "C:\\Kestrom\\Shapes"};
    std::set<ReportItem> kinds;
    QStringList clashes;
    for (const char* folder : folders) {
        reports.Open(ReportKind::files, folder);
        area.show();
        QApplication::processEvents();
        CReportView& view = View();
        // The bottom-left corner of the viewport, beside the rows; each row's centre is added
        // next.
        std::vector<QPoint> points{QPoint(5, view.Table().viewport()->height() - 5)};
        for (int row = 0; row < view.Model().rowCount(); ++row) {
            points.push_back(view.Table().visualRect(view.Model().index(row, 0)).center());
            kinds.insert(ClassifyReportPath(view.Model().PathOf(row), view.Model().Folders()));
        }
        for (const QPoint& point : points) {
            // Beside the rows with a part or mult selected: the Type menu.
            view.Table().clearSelection();
            // Row 0 stays selected for every point, so the menus beside rows are the Type menu
            // when that row is a part or mult.
            view.Table().selectRow(0);
            const std::unique_ptr<QMenu> menu = view.ContextMenu(point);
            // The folder as the menu's title names the menu in any clash message.
            menu->setTitle(QString::fromLatin1(folder));
            // Both checks return lines naming problems, and the joined result below must be empty.
            clashes << MnemonicClashes(*menu) << EntriesWithoutKey(*menu);
        }
        reports.CloseAll();
        // Deleted windows are flushed, so the next Open starts with none left from the last
        // folder.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(kinds, (std::set<ReportItem>{ReportItem::job, ReportItem::group, ReportItem::part, ReportItem::mult,
                                           ReportItem::machine, ReportItem::tool, ReportItem::shape}));
    EXPECT_EQ(clashes.join(QLatin1Char('\n')).toStdString(), "");
}

// A trash that records every path it is handed and, when told to fail, answers each one with a
// message.
class ListTrash : public FileTrash {
public:
    std::optional<std::string> MoveToTrash(const std::string& path, const std::optional<fw::FileIdentity>&) override
    {
        moved.push_back(path);
        // No message means the file was moved; a message is that path's failure.
        return works ? std::nullopt : std::optional<std::string>("\"" + path + "\" is no longer there.");
    }
    bool works = true;
    V moved;
};

TEST_F(ReportWindowTest, DeleteAsksFirstAndReportsWhatCouldNotBeMoved)
{
    PutPart("A1", 240.0);
    PutPart("B2", 120.0);
    reports.Open(ReportKind::parts, kGroup);
    CReportView& view = View();
    ListTrash trash;
    view.SetTrash(&trash);
    view.Table().selectAll();

    // The first question is answered No: nothing is moved and no refresh is asked for.
    messages->Answer(fw::IDNO);
    view.RunCommand(reportcmd::deleteFiles);
    EXPECT_TRUE(trash.moved.empty());
    EXPECT_TRUE(calls.empty());

    trash.works = false;
    // Yes to the question, then OK to the error box that follows.
    messages->Answer(fw::IDYES).Answer(fw::IDOK);
    view.RunCommand(reportcmd::deleteFiles);
    EXPECT_EQ(trash.moved, (V{"C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt", "C:\\Kestrom\\Jobs\\J1\\G1\\B2.prt"}));
    // The first question, the second question and the failure message.
    ASSERT_EQ(messages->Shown().size(), 3u);   // the two questions and the failure
    // The heading names the first path and counts the rest; each failure follows on its own line.
    EXPECT_EQ(messages->Shown()[2].text, "Error while deleting files C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt and 1 more\n"
                                         "\"C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt\" is no longer there.\n"
                                         "\"C:\\Kestrom\\Jobs\\J1\\G1\\B2.prt\" is no longer there.");
    // The report is refreshed after a delete even when no file moved.
    EXPECT_EQ(calls, V{"C0 C:\\Kestrom\\Jobs\\J1\\G1"});   // refreshed
}

TEST_F(ReportWindowTest, OnlyOneReportWindowAndADoubleClickOpensTheRow)
{
    PutPart("A1", 240.0);
    reports.Open(ReportKind::files, "C:\\Kestrom\\Jobs\\J1");
    reports.CloseAll();
    reports.Open(ReportKind::parts, kGroup);
    QApplication::processEvents();
    // Posted deletions are flushed, so the closed windows are really gone before they are counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area.subWindowList().size(), 1);
    CReportView& view = View();
    // Double-clicking a part opens it, code 20.
    view.OnDoubleClick(view.Model().index(0, 0));
    reports.CloseAll();
    reports.Open(ReportKind::files, "C:\\Kestrom\\Jobs\\J1");
    CReportView& files = View();
    // Job J1 holds one row, its group G1.
    ASSERT_EQ(files.Model().rowCount(), 1);
    // Double-clicking the group asks, with code B0, for the file list of its folder.
    files.OnDoubleClick(files.Model().index(0, 0));   // a folder: its file list
    EXPECT_EQ(calls, (V{"20 C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt", "B0 C:\\Kestrom\\Jobs\\J1\\G1"}));
}

TEST_F(ReportWindowTest, RowsShowTheNavigatorsIconOfTheirKind)
{
    PutPart("A1", 240.0);
    TempDrives::Put(JobFile("J1/G1/M 1.mlt"), "x");
    // Icons are compared as 16 by 16 images, so the check rests on the pixels drawn.
    const auto image = [](const QVariant& icon) { return icon.value<QIcon>().pixmap(16, 16).toImage(); };
    const struct {
        ReportKind kind;
        std::string folder;
        // The navigator's image index expected for each row in order; the group's files list the
        // part and then the mult.
        std::vector<int> images;   // per row
    } cases[] = {
        {ReportKind::files, "C:\\Kestrom\\Jobs\\J1", {12}},
        {ReportKind::files, kGroup, {3, 4}},
        {ReportKind::parts, kGroup, {3}},
    };
    for (const auto& c : cases) {
        reports.Open(c.kind, c.folder);
        ReportModel& model = View().Model();
        ASSERT_EQ(model.rowCount(), int(c.images.size())) << c.folder;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QImage shown = image(model.index(row, 0).data(Qt::DecorationRole));
            ASSERT_FALSE(shown.isNull());
            // Each row must draw the same pixels as the navigator's icon of that index.
            EXPECT_EQ(shown, NavImageIcon(c.images[std::size_t(row)]).pixmap(16, 16).toImage()) << c.folder << row;
        }
        reports.CloseAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReportWindowTest, AReportIsADocumentNamedAfterItsFolderThatClosesWithItsWindow)
{
    PutPart("A1", 240.0);
    // The trailing backslash is dropped: the document's folder below is kGroup without it.
    reports.Open(ReportKind::files, "C:\\Kestrom\\Jobs\\J1\\");
    reports.CloseAll();
    reports.Open(ReportKind::parts, std::string(kGroup) + "\\");
    // Closing the first report removed its document, so one document remains.
    ASSERT_EQ(reportTemplate.GetDocuments().size(), 1u);
    auto* document = dynamic_cast<CReportDoc*>(reportTemplate.GetDocuments().front().get());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->Folder(), kGroup);
    // The title is the kind's name, " - " and the folder.
    EXPECT_EQ(document->GetTitle(), "Part Report - C:\\Kestrom\\Jobs\\J1\\G1");
    CReportFrame* frame = reports.Current();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->windowTitle().toStdString(), document->GetTitle());
    EXPECT_EQ(frame->View().Document(), document);
    EXPECT_EQ(frame->View().Model().rowCount(), 1);

    const struct {
        ReportKind kind;
        const char* title;
    } titles[] = {{ReportKind::files, "Files - C:\\Kestrom\\Jobs"}, {ReportKind::mults, "Mult Report - C:\\Kestrom\\Jobs"}};
    for (const auto& t : titles)
        EXPECT_EQ(CReportDoc::TitleOf(t.kind, "C:\\Kestrom\\Jobs"), t.title);

    frame->close();   // the user closes the window: its document goes with it
    EXPECT_TRUE(reportTemplate.GetDocuments().empty());
    EXPECT_FALSE(reports.Current());
}

TEST_F(ReportWindowTest, ViewModesShowTheRowsAndAreCheckedInTheMenu)
{
    for (int i = 1; i <= 12; ++i)
        PutPart("P" + std::to_string(i), 12.0 * i);
    reports.Open(ReportKind::parts, kGroup);
    area.show();
    CReportView& view = View();
    // Row 2 is selected before any mode change; the same names must stay selected in every mode.
    view.Table().selectRow(2);
    const V selected = view.SelectedNames();
    ASSERT_EQ(selected.size(), 1u);

    const struct {
        unsigned command;   // 0: the window as it opens
        ReportViewMode mode;
        const char* checked;
        const char* shot;
    } cases[] = {
        {0, ReportViewMode::details, "&Details", "details"},
        {reportcmd::viewIcons, ReportViewMode::icons, "&Icons", "icons"},
        {reportcmd::viewList, ReportViewMode::list, "&List", "list"},
        {reportcmd::viewTiles, ReportViewMode::tiles, "&Tiles", "tiles"},
    };
    for (const auto& c : cases) {
        // A case without a command checks the window as it opened.
        if (c.command)
            view.RunCommand(c.command);
        QApplication::processEvents();
        EXPECT_EQ(view.ViewMode(), c.mode) << c.shot;
        EXPECT_TRUE(view.ItemView().isVisible()) << c.shot;
        // Only the details mode shows the table; the other modes show a different item view.
        EXPECT_EQ(&view.ItemView() == &view.Table(), c.mode == ReportViewMode::details) << c.shot;
        EXPECT_EQ(view.SelectedNames(), selected) << c.shot;   // the rows and the selection stay
        // The row's place in this mode answers the context menu with the part's commands.
        const QPoint onRow = view.ItemView().visualRect(view.Model().index(2, 0)).center();
        std::unique_ptr<QMenu> rowMenu = view.ContextMenu(onRow);
        EXPECT_EQ(rowMenu->actions().front()->text().toStdString(), "&Open") << c.shot;
        // Opening the menu on a row makes that row the clicked one.
        EXPECT_EQ(view.ClickedName(), view.Model().Row(2).name) << c.shot;

        // Two pixels inside the viewport's bottom-right corner, beside the rows in each mode.
        std::unique_ptr<QMenu> beside = view.ContextMenu(QPoint(view.ItemView().viewport()->width() - 2,
                                                                view.ItemView().viewport()->height() - 2));
        QMenu* modes = nullptr;
        // The modes are a submenu under "&View"; if there are several such entries, the last one
        // wins.
        for (QAction* action : beside->actions())
            if (action->menu() && action->text() == QStringLiteral("&View"))
                modes = action->menu();
        ASSERT_TRUE(modes) << c.shot;
        V checked;
        for (QAction* action : modes->actions())
            if (action->isChecked())
                checked.push_back(action->text().toStdString());
        // Exactly one mode is checked, the one in use.
        EXPECT_EQ(checked, V{c.checked}) << c.shot;
        if (const char* shots = std::getenv("VARNEX_SHOTS"))
            area.grab().toImage().save(QString(shots) + "/reports-" + c.shot + ".png");
    }
    // Changing modes asks the dispatcher for nothing.
    EXPECT_TRUE(calls.empty());
    view.RunCommand(reportcmd::details);   // a file list of the folder, in a new window
    EXPECT_EQ(calls, V{"B0 C:\\Kestrom\\Jobs\\J1\\G1"});
}

TEST_F(ReportWindowTest, CopyCommandsAskTheDriveAndCopyTheSelectedRows)
{
    PutPart("A1", 240.0);
    PutPart("B2", 120.0);
    reports.Open(ReportKind::parts, kGroup);
    area.show();
    CReportView& view = View();
    int asked = 0;
    std::optional<std::string> answer;
    // Counts each time the drive is asked for; an empty answer stands for the user cancelling.
    view.SetDrivePicker([&] {
        ++asked;
        return answer;
    });
    // Drive D is the folder "D" under the fixture's root, and a copy keeps the path below the jobs
    // folder.
    const auto onD = [&](const std::string& relative) { return std::filesystem::exists(drives.Root() / "D/Kestrom/Jobs" / relative); };

    view.RunCommand(reportcmd::copyPart);   // nothing selected: nothing asked
    EXPECT_EQ(asked, 0);
    view.Table().selectAll();
    view.RunCommand(reportcmd::copyPart);   // cancelled
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(onD("J1/G1/A1.prt"));
    // With D picked, both selected parts are copied to the same job and group folders on D.
    answer = "D:\\";
    view.RunCommand(reportcmd::copyPart);
    EXPECT_TRUE(onD("J1/G1/A1.prt"));
    EXPECT_TRUE(onD("J1/G1/B2.prt"));

    reports.CloseAll();
    reports.Open(ReportKind::files, "C:\\Kestrom\\Jobs\\J1");
    CReportView& groups = View();
    groups.SetDrivePicker([&] { return answer; });
    // D is removed, so the group copy must write the files itself.
    std::filesystem::remove_all(drives.Root() / "D");
    const QPoint onGroup = groups.Table().visualRect(groups.Model().index(0, 0)).center();
    std::unique_ptr<QMenu> menu = groups.ContextMenu(onGroup);
    V texts;
    for (QAction* action : menu->actions())
        texts.push_back(action->text().toStdString());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "&Copy All Files"), texts.end());
    // The group command copies every file of the group without a row selection, and shows no
    // message.
    groups.RunCommand(reportcmd::copyGroup);
    EXPECT_TRUE(onD("J1/G1/A1.prt"));
    EXPECT_TRUE(onD("J1/G1/B2.prt"));
    EXPECT_TRUE(messages->Shown().empty());
}

} // namespace
