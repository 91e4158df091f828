#include "machmult/ui/HmultSplitterFrame.h"

#include "machmult/ui/HandMultSetupDlg.h"
#include "machmult/ui/HandMultView.h"
#include "machmult/ui/MultView.h"
#include "machmult/ui/PartListView.h"
#include "model/Machine.h"
#include "partprog/ui/PartQntDlg.h"

#include "MultTestSupport.h"
#include "UiTestSupport.h"

#include "fw/qt/QtText.h"

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QDragEnterEvent>

#include <deque>
#include <filesystem>

namespace uitest {
using machui::CHandMultSetupDlg;
using machui::CHmultSplitterFrame;

namespace {

class HmultFrameTest : public multtest::MultFixture {
protected:
    HmultFrameTest()
    {
        test::QtApp();
        PutMachine("PLAIN", multtest::MachineFile("PLAIN", 0));
    }

    void MakePlainMult(CMultDoc& doc) const
    {
        ASSERT_TRUE(doc.OnNewDocument());
        MakeMult(doc);
        MultRecord data = doc.GetMultData();
        data.machine = "PLAIN";
        ASSERT_TRUE(doc.SetMultData(data));
    }

    // Answers the setup with a part source and each quantity question with the next number.
    int Answer(QDialog& dialog)
    {
        if (auto* setup = qobject_cast<CHandMultSetupDlg*>(&dialog)) {
            if (!source)
                return QDialog::Rejected;
            Control<QRadioButton>(*setup, sourceButton).click();
            return PressOk(dialog);
        }
        if (auto* quantity = dynamic_cast<CPartQntDlg*>(&dialog)) {
            proposals.push_back(quantity->GetQuantity());
            quantity->GetEdit().setText(QString::number(quantities.front()));
            quantities.pop_front();
            return PressOk(dialog);
        }
        return QDialog::Rejected;
    }

    // Rows of a list dragged and dropped on another, through the models.
    static bool Move(machui::CPartListView& from, std::initializer_list<int> rows, machui::CPartListView& to, int row = -1)
    {
        QModelIndexList indexes;
        for (int r : rows)
            indexes.push_back(from.Model().index(r, 0));
        std::unique_ptr<QMimeData> data(from.Model().mimeData(indexes));
        return data && to.Model().dropMimeData(data.get(), Qt::MoveAction, row, 0, {});
    }

    // A new mult as the navigator's New Mult makes it in group J1\G1, where Mult 1 and Mult 2 are
    // taken already and part B1 of 100 inches lies; in its Mult Information window the user enters
    // a W 12X26 stock of 480 inches on machine PLAIN and touches no key field.
    std::unique_ptr<machui::CMultView> NewMultInTakenGroup(CMultDoc& doc) const
    {
        PutPart("B1", 100);
        using machui::CMultView;
        for (const char* taken : {"J1/G1/Mult 1.mlt", "J1/G1/Mult 2.mlt"})
            TempDrives::Put(JobFile(taken), "taken");
        EXPECT_TRUE(doc.OnNewDocument());
        doc.SetPathName("C:\\Kestrom\\Jobs\\J1\\G1\\Mult 1.mlt", false);
        doc.SetDocumentState(CSmartDoc::stateNew);
        auto view = std::make_unique<CMultView>(doc);
        Control<QComboBox>(*view, CMultView::IDC_SHAPE).setEditText("W");
        Type(Control<QLineEdit>(*view, CMultView::IDC_SIZE), "12X26");
        view->OnFieldChanged(CMultView::IDC_SIZE);
        EnterLength(*view, CMultView::IDC_LENGTH, 480);
        QComboBox& machine = Control<QComboBox>(*view, CMultView::IDC_MACHINE);
        machine.setCurrentIndex(machine.findText("PLAIN"));
        emit machine.activated(machine.currentIndex());
        return view;
    }

    // The window's setup answered (the parts of the group), two of the first part moved onto the
    // mult.
    void StartWithTwoOfTheFirstPart(CHmultSplitterFrame& frame)
    {
        frame.Start();
        quantities = {2};
        ASSERT_TRUE(Move(frame.PotentialView(), {0}, frame.MultView()));
    }

    // The window shown and active, the focus in its potential list.
    static void Activate(CHmultSplitterFrame& frame)
    {
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        frame.PotentialView().setFocus();
    }

    static std::vector<std::string> Keys(CPartList& list)
    {
        std::vector<std::string> keys;
        for (CMultPart& part : list)
            keys.push_back(part.GetHeader().mark + "x" + std::to_string(part.GetQuantity()));
        return keys;
    }

    test::LenboxFactory lenboxes_;
    bool source = true;
    int sourceButton = CHandMultSetupDlg::IDC_GROUP;
    std::deque<int> quantities;
    std::vector<std::uint32_t> proposals;
};

std::unique_ptr<CZoneTool> Station(int code)
{
    auto tool = std::make_unique<CZoneTool>();
    tool->CopyFrom(CPartTool(0.8125, 0, "RD", 0));
    tool->SetShortName("S");
    tool->SetZoneCode(code);
    return tool;
}

// A new user's run: five parts of one group, three moved onto the mult, two mults saved.
TEST_F(HmultFrameTest, BuildingASeriesOfMultsByHand)
{
    const std::pair<const char*, double> parts[] = {{"B1", 100}, {"B2", 96}, {"B3", 60}, {"B4", 48}, {"B5", 30}};
    for (const auto& [mark, length] : parts)
        PutPart(mark, length);
    CMultDoc doc;
    MakePlainMult(doc);
    for (int code : {17, 34, 33, 50, 49})
        doc.GetMachine()->GetStations().AddTail(Station(code));
    ModalScript modals([this](QDialog& d) { return Answer(d); });

    CHmultSplitterFrame frame(doc);
    frame.Start();
    EXPECT_EQ(modals.shown.front(), "machui::CHandMultSetupDlg");
    machui::CPotentialPartListView& potential = frame.PotentialView();
    machui::CMultPartListView& onMult = frame.MultView();
    ASSERT_EQ(potential.Model().rowCount(), 5);
    EXPECT_EQ(onMult.Model().rowCount(), 0);
    EXPECT_EQ(potential.Model().headerData(4, Qt::Horizontal).toString(), "Quantity Fit");
    EXPECT_EQ(potential.Model().index(0, 4).data().toString(), "4");   // 480 / 100, 5 to place

    quantities = {2, 1, 3};
    ASSERT_TRUE(Move(potential, {0, 1, 2}, onMult));
    EXPECT_EQ(proposals, (std::vector<std::uint32_t>{4, 5, 5}));
    EXPECT_EQ(Keys(doc.GetParts()), (std::vector<std::string>{"B1x2", "B2x1", "B3x3"}));
    EXPECT_EQ(onMult.Model().rowCount(), 3);
    EXPECT_EQ(potential.Model().index(0, 3).data().toString(), "2");
    EXPECT_TRUE(doc.IsModified());

    // The parts' web tools need a near station, which the machine lacks.
    machui::CHandMultView& form = frame.HandMultView();
    ASSERT_EQ(form.Rows().size(), 3u);
    EXPECT_EQ(form.Rows()[0].available, (std::array<std::int16_t, 3>{0, 1, 0}));
    EXPECT_EQ(form.Rows()[0].used, (std::array<std::int16_t, 3>{1, 0, 0}));
    EXPECT_TRUE(form.IsRed(machui::CHandMultView::CountIds(0)[3]));
    EXPECT_FALSE(form.IsRed(machui::CHandMultView::IDC_DROP));   // 480 - 200 - 96 - 180 = 4
    for (int row = 0; row < 3; ++row)
        for (std::size_t c = 0; c < 6; ++c) {
            const int id = machui::CHandMultView::CountIds(row)[c];
            const auto side = FaceStations::Side(c % 3);
            EXPECT_EQ(form.IsRed(id), c >= 3 && form.Rows()[std::size_t(row)].IsOver(side)) << id;
        }

    frame.resize(900, 420);
    frame.show();
    QApplication::processEvents();

    frame.Action(CHmultSplitterFrame::ID_FILE_SAVE_NEW)->trigger();
    EXPECT_EQ(onMult.Model().rowCount(), 0);
    EXPECT_EQ(fw::FromQString(frame.HandMultView().findChild<QLabel*>("1004")->text()), "2");
    quantities = {2};
    ASSERT_TRUE(Move(potential, {0}, onMult));
    frame.Action(CHmultSplitterFrame::ID_FILE_SAVE_NEW)->trigger();

    CMultDoc first;
    ASSERT_TRUE(first.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt"));
    EXPECT_EQ(Keys(first.GetParts()), (std::vector<std::string>{"B1x2", "B2x1", "B3x3"}));
    CMultDoc second;
    ASSERT_TRUE(second.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\M 2.mlt"));
    EXPECT_EQ(Keys(second.GetParts()), std::vector<std::string>{"B1x2"});
    std::vector<std::string> used;
    for (int row = 0; row < potential.Model().rowCount(); ++row)
        used.push_back(fw::FromQString(potential.Model().index(row, 3).data().toString()));
    EXPECT_EQ(used, (std::vector<std::string>{"4", "1", "3", "0", "0"}));
    EXPECT_TRUE(messages->Shown().empty());
}

// Save, and Ctrl+S, in the hand-mult window are greyed exactly when the Save of the Mult
// Information window is, the state reached before the window opens or while it is open.
TEST_F(HmultFrameTest, SaveAndCtrlSAreGreyedAsInTheMultInformationWindow)
{
    CMultDoc doc;
    const std::unique_ptr<machui::CMultView> info = NewMultInTakenGroup(doc);
    QAction& infoSave = *info->ToolBarActions()[0];
    QAction& infoSaveNew = *info->ToolBarActions()[1];
    const auto none = [] {};
    const struct {
        const char* state;
        std::function<void()> beforeOpening, whileOpen;
        bool allowed;
    } cases[] = {
        {"new, key fields as they came", none, none, false},
        {"new, a key field edited", none,
         [&] { Type(Control<QLineEdit>(*info, machui::CMultView::IDC_GROUP), "G1"); }, true},
        {"stored", none, [&] { infoSave.trigger(); }, true},
        {"new again after Save/New", [&] { infoSaveNew.trigger(); }, none, false},
    };
    ModalScript modals([this](QDialog& d) { return Answer(d); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.beforeOpening();
        CHmultSplitterFrame frame(doc);
        frame.Start();
        c.whileOpen();
        quantities = {1};
        ASSERT_TRUE(Move(frame.PotentialView(), {0}, frame.MultView()));
        EXPECT_EQ(infoSave.isEnabled(), c.allowed);
        EXPECT_EQ(frame.Action(CHmultSplitterFrame::ID_FILE_SAVE)->isEnabled(), c.allowed);
        EXPECT_TRUE(frame.Action(CHmultSplitterFrame::ID_FILE_SAVE_NEW)->isEnabled());

        Activate(frame);
        QTest::keyClick(&frame.PotentialView(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(doc.IsModified(), !c.allowed);   // the part dragged on saved, or nothing done
        EXPECT_TRUE(messages->Shown().empty());
    }
}

// The user's run that found it: a new mult whose key fields were never touched is saved by the
// hand-mult window's Save/New under the first free name of its group, and the next starts empty.
// Its name is its own: the windows offer Save, which writes it under that name.
TEST_F(HmultFrameTest, SaveNewSavesANewMultUnderTheFirstFreeName)
{
    CMultDoc doc;
    const std::unique_ptr<machui::CMultView> info = NewMultInTakenGroup(doc);
    ModalScript modals([this](QDialog& d) { return Answer(d); });
    CHmultSplitterFrame frame(doc);
    StartWithTwoOfTheFirstPart(frame);
    ASSERT_FALSE(doc.IsSaveAllowed());

    frame.Action(CHmultSplitterFrame::ID_FILE_SAVE_NEW)->trigger();
    EXPECT_TRUE(messages->Shown().empty());
    CMultDoc saved;
    ASSERT_TRUE(saved.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\Mult 3.mlt"));
    EXPECT_EQ(Keys(saved.GetParts()), std::vector<std::string>{"B1x2"});
    EXPECT_EQ(TempDrives::Get(JobFile("J1/G1/Mult 1.mlt")), "taken");
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\Mult 4.mlt");
    EXPECT_EQ(frame.MultView().Model().rowCount(), 0);
    EXPECT_FALSE(doc.IsModified());

    quantities = {1};
    ASSERT_TRUE(Move(frame.PotentialView(), {0}, frame.MultView()));
    EXPECT_TRUE(frame.Action(CHmultSplitterFrame::ID_FILE_SAVE)->isEnabled());
    EXPECT_TRUE(info->ToolBarActions()[0]->isEnabled());
    Activate(frame);
    QTest::keyClick(&frame.PotentialView(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_FALSE(doc.IsModified());
    CMultDoc next;
    ASSERT_TRUE(next.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\Mult 4.mlt"));
    EXPECT_EQ(Keys(next.GetParts()), std::vector<std::string>{"B1x1"});
    EXPECT_EQ(Keys(saved.GetParts()), std::vector<std::string>{"B1x2"});
}

// Specifics locks the mult window's key fields while the hand-mult window is open: parts moved
// onto the mult (through the quantity dialog) leave them locked.
TEST_F(HmultFrameTest, TheMultWindowsKeyFieldsStayLockedWhileHandMulting)
{
    CMultDoc doc;
    const std::unique_ptr<machui::CMultView> info = NewMultInTakenGroup(doc);
    ASSERT_TRUE(doc.OnEditSpecifics());
    ModalScript modals([this](QDialog& d) { return Answer(d); });
    CHmultSplitterFrame frame(doc);
    StartWithTwoOfTheFirstPart(frame);
    ASSERT_EQ(Keys(doc.GetParts()), std::vector<std::string>{"B1x2"});
    for (const int id : {machui::CMultView::IDC_SHAPE, machui::CMultView::IDC_SIZE, machui::CMultView::IDC_GRADE,
                         machui::CMultView::IDC_MACHINE, machui::CMultView::IDC_MARK, machui::CMultView::IDC_SEQUENCE})
        EXPECT_FALSE(Control<QWidget>(*info, id).isEnabled()) << id;
}

// A machine named that can't be loaded: each click that needs it is refused with one box that
// says why. Specifics is refused as Save is (the hand-mult window would fit the parts to the
// machine picked before), and so is Save/New in a hand-mult window open on the mult.
TEST_F(HmultFrameTest, AMachineThatCannotBeLoadedRefusesEachClickWithOneBox)
{
    CMultDoc doc;
    const std::unique_ptr<machui::CMultView> info = NewMultInTakenGroup(doc);
    ModalScript modals([this](QDialog& d) { return Answer(d); });
    CHmultSplitterFrame frame(doc);
    StartWithTwoOfTheFirstPart(frame);
    QLineEdit& machine = *Control<QComboBox>(*info, machui::CMultView::IDC_MACHINE).lineEdit();
    machine.selectAll();
    QTest::keyClicks(&machine, "GONE");
    const std::string refusal = std::string(CMultDoc::kNoMachine) +
                                "\n\nERROR: File Not Found -- On File C:\\Kestrom\\Machines\\GONE.mch";

    QAction* clicks[] = {info->ToolBarActions()[3], info->ToolBarActions()[3],
                         frame.Action(CHmultSplitterFrame::ID_FILE_SAVE_NEW)};
    for (std::size_t i = 0; i < std::size(clicks); ++i) {
        SCOPED_TRACE(i);
        messages->Answer(fw::IDOK);
        clicks[i]->trigger();
        ASSERT_EQ(messages->Shown().size(), i + 1);
        EXPECT_EQ(messages->Shown()[i].text, refusal);
        EXPECT_EQ(doc.GetKeyFieldsFlag(), 1);   // Specifics did not lock them
    }
    EXPECT_EQ(Keys(doc.GetParts()), std::vector<std::string>{"B1x2"});
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\Mult 1.mlt");
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/Mult 3.mlt")));
}

TEST_F(HmultFrameTest, PartsNeverTravelBetweenTwoHandMultWindows)
{
    PutPart("A1", 50);
    CMultDoc docA;
    MakePlainMult(docA);
    CMultDoc docB;
    MakePlainMult(docB);
    ModalScript modals([this](QDialog& d) { return Answer(d); });
    CHmultSplitterFrame a(docA);
    a.Start();
    CHmultSplitterFrame b(docB);
    b.Start();
    quantities = {1, 1};

    a.PotentialView().selectAll();
    a.PotentialView().CopySelection();
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(kAddToMultFormat));
    b.MultView().Paste();
    EXPECT_TRUE(docB.GetParts().IsEmpty());
    EXPECT_FALSE(Move(a.PotentialView(), {0}, b.MultView()));
    EXPECT_TRUE(docB.GetParts().IsEmpty());
    // Pasted in its own window, it lands on the mult.
    a.MultView().Paste();
    EXPECT_EQ(Keys(docA.GetParts()), std::vector<std::string>{"A1x1"});
    // Reordering the potential list is refused.
    EXPECT_FALSE(Move(a.PotentialView(), {0}, a.PotentialView(), 0));
}

// Start on a mult made before, its parts from three groups of two jobs (mark A1 in each): every
// entry on the mult counts as used on the first potential entry of its key, however often its key
// is on the mult; a part the groups did not offer is loaded from its file and added after them, a
// file holding another part adds that part again, and a part without a file is named. The mult
// keeps its entries in their order.
TEST_F(HmultFrameTest, StartCountsTheMultsPartsOnThePotentialList)
{
    PutPartOf("J2", "G1", "C3", 40);
    PutPartOf("J2", "G1", "A1", 80);
    PutPart("B2", 60);
    PutPart("A1", 50);
    PutPartOf("J1", "G2", "A1", 70);
    PutPartOf("J3", "G9", "D4", 30);
    multtest::FakeProgram program;
    program.selected[CMultDoc::kSelectedGroups] = "C:\\Kestrom\\Jobs\\J2\\G1|C:\\Kestrom\\Jobs\\J1\\G1|C:\\Kestrom\\Jobs\\J1\\G2|";
    CMultDoc doc(&program);
    MakePlainMult(doc);
    const HandMultSession loader(doc);
    // Each entry on the mult and the part file that gives its header and path (under Jobs; none:
    // the file is gone).
    struct Entry {
        const char* job;
        const char* group;
        const char* mark;
        const char* file;
        std::uint32_t pieces;
    };
    const Entry onMult[] = {
        {"J1", "G2", "A1", "J1\\G2\\A1", 2}, {"J2", "G1", "A1", "J2\\G1\\A1", 1}, {"J1", "G1", "Z9", nullptr, 1},
        {"J3", "G9", "D4", "J3\\G9\\D4", 1}, {"J1", "G1", "Y7", "J1\\G1\\A1", 1}, {"J1", "G2", "A1", "J1\\G2\\A1", 1},
        {"J1", "G1", "A1", "J1\\G1\\A1", 2}, {"J2", "G1", "A1", "J2\\G1\\A1", 4}, {"J3", "G9", "D4", "J3\\G9\\D4", 2},
        {"J1", "G1", "B2", "J1\\G1\\B2", 6},
    };
    std::vector<std::string> multBefore;
    for (const Entry& entry : onMult) {
        const std::string path = std::string("C:\\Kestrom\\Jobs\\") + (entry.file ? entry.file : "J1\\G1\\A1") + ".prt";
        std::unique_ptr<CMultPart> part = loader.MakeMultPart(path);
        ASSERT_TRUE(part) << path;
        part->GetHeader().jobId = entry.job;
        part->GetHeader().group = entry.group;
        part->GetHeader().mark = entry.mark;
        part->SetPartPath(entry.file ? path : "");
        part->SetQuantity(entry.pieces);
        multBefore.push_back(part->GetKeyText() + " x" + std::to_string(entry.pieces));
        doc.GetParts().AddTail(std::move(part));
    }
    sourceButton = CHandMultSetupDlg::IDC_SELECTED_GROUPS;
    ModalScript modals([this](QDialog& d) { return Answer(d); });
    messages->Answer(fw::IDOK);

    CHmultSplitterFrame frame(doc);
    frame.Start();

    std::vector<std::string> potential;
    for (CMultPart& part : frame.Session().GetPotentialList())
        potential.push_back(std::to_string(part.GetListIndex()) + " " + part.GetKeyText() + " used " +
                            std::to_string(part.GetQuantityUsed()) + " " + part.GetPartPath());
    EXPECT_EQ(potential, (std::vector<std::string>{
                             "0 J2\\G1\\A1 used 5 C:\\Kestrom\\Jobs\\J2\\G1\\A1.prt",
                             "1 J2\\G1\\C3 used 0 C:\\Kestrom\\Jobs\\J2\\G1\\C3.prt",
                             "2 J1\\G1\\A1 used 2 C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt",
                             "3 J1\\G1\\B2 used 5 C:\\Kestrom\\Jobs\\J1\\G1\\B2.prt",
                             "4 J1\\G2\\A1 used 3 C:\\Kestrom\\Jobs\\J1\\G2\\A1.prt",
                             "5 J3\\G9\\D4 used 3 C:\\Kestrom\\Jobs\\J3\\G9\\D4.prt",
                             "6 J1\\G1\\A1 used 0 C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt",
                         }));
    EXPECT_EQ(frame.PotentialView().Model().rowCount(), 7);
    std::vector<std::string> multAfter;
    int index = 0;
    for (CMultPart& part : doc.GetParts()) {
        EXPECT_EQ(part.GetListIndex(), index++);
        multAfter.push_back(part.GetKeyText() + " x" + std::to_string(part.GetQuantity()));
    }
    EXPECT_EQ(multAfter, multBefore);
    EXPECT_EQ(Texts(), std::vector<std::string>{"WARNING: Part C:\\Kestrom\\Jobs\\J1\\G1\\Z9.prt was not found!"});
}

TEST_F(HmultFrameTest, SortingThePotentialListKeepsTheMultInStockOrder)
{
    const std::pair<const char*, double> parts[] = {{"A", 10.05}, {"B", 30}, {"C", 10.01}, {"D", 20}};
    for (const auto& [mark, length] : parts)
        PutPart(mark, length);
    CMultDoc doc;
    MakePlainMult(doc);
    ModalScript modals([this](QDialog& d) { return Answer(d); });
    CHmultSplitterFrame frame(doc);
    frame.Start();
    machui::PartListModel& potential = frame.PotentialView().Model();
    potential.sort(1);
    std::string order;
    for (int row = 0; row < potential.rowCount(); ++row)
        order += potential.PartAt(row)->GetHeader().mark;
    EXPECT_EQ(order, "ACDB");   // A and C in the same sixteenth keep their order

    // Dropped onto the sorted rows: the place is the part's in the mult's own order.
    quantities = {1, 1, 1};
    ASSERT_TRUE(Move(frame.PotentialView(), {3, 0}, frame.MultView()));
    EXPECT_EQ(Keys(doc.GetParts()), (std::vector<std::string>{"Ax1", "Bx1"}));
    frame.MultView().Model().sort(1, Qt::DescendingOrder);   // the mult is never sorted
    EXPECT_EQ(frame.MultView().Model().PartAt(0)->GetHeader().mark, "A");
}

// The mult list with its drag handlers at hand: the application delivers a drop or a leave only
// to the target of a drag it runs itself.
class DragTarget : public machui::CMultPartListView {
public:
    using CPartListView::dragEnterEvent;
    using CPartListView::dragLeaveEvent;
    using CPartListView::dropEvent;
};

// The status bar tips a list sends, in order.
class TipRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StatusTip)
            tips.push_back(static_cast<QStatusTipEvent*>(event)->tip());
        return false;
    }
    QStringList tips;
};

// Parts of the other list dragged over the mult list without Shift: the status bar says to hold
// Shift while the drag is over the list, and no longer once it leaves or is dropped.
TEST_F(HmultFrameTest, TheShiftTipLastsWhileADragIsOverTheList)
{
    QMimeData data;
    data.setData(QString::fromLatin1(FormatsOf(PartListKind::mult).accepted), QByteArray("parts"));
    const QPoint at(5, 5);
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "left");
        DragTarget view;
        TipRecorder recorder;
        view.installEventFilter(&recorder);
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        view.dragEnterEvent(&enter);
        EXPECT_FALSE(enter.isAccepted());
        EXPECT_EQ(recorder.tips, QStringList{QString::fromLatin1(machui::CPartListView::kShiftDragTip)});
        if (dropped) {
            QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            view.dropEvent(&drop);
        } else {
            QDragLeaveEvent leave;
            view.dragLeaveEvent(&leave);
        }
        ASSERT_FALSE(recorder.tips.isEmpty());
        EXPECT_EQ(recorder.tips.back(), QString());
    }
}

TEST_F(HmultFrameTest, CancellingTheSetupOffersOnlyThePartsOnTheMult)
{
    PutPart("A1", 50);
    CMultDoc doc;
    MakePlainMult(doc);
    source = false;
    ModalScript modals([this](QDialog& d) { return Answer(d); });
    CHmultSplitterFrame frame(doc);
    frame.Start();
    EXPECT_EQ(frame.PotentialView().Model().rowCount(), 0);
}

TEST_F(HmultFrameTest, TheLayoutIsKeptInTheProfile)
{
    CMultDoc doc;
    MakePlainMult(doc);
    CHmultSplitterFrame frame(doc);
    frame.resize(800, 500);
    frame.show();
    QApplication::processEvents();
    frame.SaveLayout();
    fw::Profile& profile = fw::AppProfile();
    EXPECT_GT(profile.GetProfileInt("Layout", "Hmult split pane", -1), 0);
    EXPECT_GT(profile.GetProfileInt("Layout", "Hmult Split Row", -1), 0);
    const std::string rect = profile.GetProfileString("Layout", "HMultView", "");
    EXPECT_NE(rect.find(",800,"), std::string::npos) << rect;

    profile.WriteProfileString("Layout", "HMultView", "10,20,700,400");
    profile.WriteProfileInt("Layout", "Hmult split pane", 300);
    CHmultSplitterFrame kept(doc);
    kept.RestoreLayout();   // not retained: nothing taken
    EXPECT_NE(kept.geometry().width(), 700);
    profile.WriteProfileInt("Current Settings", "Retain Hand Mult Window Position", 1);
    kept.RestoreLayout();
    EXPECT_EQ(kept.geometry().width(), 700);
    profile.WriteProfileString("Layout", "HMultView", "10,20,x,400");
    CHmultSplitterFrame bad(doc);
    bad.RestoreLayout();
    EXPECT_NE(bad.geometry().width(), 700);
}

} // namespace

namespace {

TEST_F(HmultFrameTest, TheFormShowsTheFacesOfTheStockAndANegativeDropInRed)
{
    CMultDoc doc;
    MakePlainMult(doc);
    machui::CHandMultView view(doc);
    view.OnInitialUpdate();
    const auto text = [&view](int id) { return fw::FromQString(view.findChild<QLabel*>(QString::number(id))->text()); };
    EXPECT_EQ(text(1165), "Web");
    EXPECT_EQ(text(1167), "Bottom Flange");
    EXPECT_EQ(text(1168), "");   // a beam has three faces
    EXPECT_EQ(text(1103), "0");
    EXPECT_EQ(text(1121), "");
    EXPECT_EQ(text(machui::CHandMultView::IDC_JOB), "J1");
    EXPECT_EQ(text(machui::CHandMultView::IDC_SEQUENCE), "1");
    for (const auto& [drop, red] : {std::pair{0.0, false}, {-0.0625, true}, {0.0625, false}}) {
        doc.Header().drop.SetValue(drop);
        view.OnUpdate(nullptr, 0, nullptr);
        EXPECT_EQ(view.IsRed(machui::CHandMultView::IDC_DROP), red) << drop;
    }
}

TEST_F(HmultFrameTest, TheSetupDialogGivesThePartSourceOfItsButton)
{
    const std::pair<int, int> buttons[] = {{CHandMultSetupDlg::IDC_JOB, CMultDoc::sourceJob},
                                           {CHandMultSetupDlg::IDC_GROUP, CMultDoc::sourceGroup},
                                           {CHandMultSetupDlg::IDC_SELECTED_PARTS, CMultDoc::sourceSelectedParts},
                                           {CHandMultSetupDlg::IDC_SELECTED_GROUPS, CMultDoc::sourceSelectedGroups}};
    CHandMultSetupDlg dialog;
    EXPECT_EQ(dialog.GetPartSource(), CMultDoc::sourceJob);
    EXPECT_EQ(dialog.windowTitle(), "Hand Mult Setup");
    for (const auto& [id, source] : buttons) {
        Control<QRadioButton>(dialog, id).click();
        EXPECT_EQ(dialog.GetPartSource(), source) << id;
    }
}

} // namespace

} // namespace uitest
