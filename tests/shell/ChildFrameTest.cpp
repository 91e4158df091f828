/*
 * Tests the MDI child frame: its title-bar buttons, a toolbar docked in its inner main window, and
 * saving and restoring its rectangle through the profile. Only a retained, well-formed rectangle
 * is restored, clamped into the area. The place keeper runs once whether the frame is closed or
 * just destroyed. A splitter view can take a status bar without a size grip, and a non-closable
 * frame refuses the user but closes when its document is closed.
 */
#include "shell/ui/ChildFrame.h"
#include "shell/ui/NonClosableFrame.h"
#include "shell/ui/NonSizingSB.h"
#include "shell/VarnexStrings.h"
#include "tests/shell/QtFixture.h"
#include "tests/shell/TestDocument.h"

#include "fw/core/DocManager.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QSplitter>
#include <QToolBar>

namespace {

class ChildFrameTest : public test::QtFixture {
protected:
    // The area is 1000 by 700 and shown, giving the bounds the restore cases are clamped to.
    ChildFrameTest()
    {
        area.resize(1000, 700);
        area.show();
    }
    // Each frame wraps a label as its view and is added to the area.
    CChildFrame* Frame()
    {
        auto* frame = new CChildFrame(new QLabel(QStringLiteral("view")));
        area.addSubWindow(frame);
        frame->show();
        return frame;
    }
    bool Restore(CChildFrame& frame)
    {
        // These ids name the "Current Settings" retain key and the "Layout" "MultView" key that
        // the tests write and read.
        return frame.RestoreWindowPlacement(ids::IDS_CURRENT_SETTINGS, ids::IDS_RETAIN_MULT, ids::IDS_LAYOUT, ids::IDS_MULTVIEW);
    }

    QMdiArea area;
};

TEST_F(ChildFrameTest, HasAMaximizeButtonButNoMinimizeButtonAndContextHelp)
{
    CChildFrame* frame = Frame();
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(CChildFrame::Of(frame->View()), frame);
}

TEST_F(ChildFrameTest, DockedToolBarStaysAtTheTop)
{
    CChildFrame* frame = Frame();
    QToolBar* toolBar = frame->CreateDockedToolBar(245, QStringLiteral("Mult"));
    EXPECT_EQ(toolBar->objectName(), "ToolBar245");
    EXPECT_EQ(toolBar->windowTitle(), "Mult");
    EXPECT_EQ(toolBar->allowedAreas(), Qt::TopToolBarArea);
    auto* inner = qobject_cast<QMainWindow*>(frame->widget());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->toolBarArea(toolBar), Qt::TopToolBarArea);
}

TEST_F(ChildFrameTest, RestoresOnlyARetainedValidRectangle)
{
    struct Case {
        int retain;                 // -1: not stored
        const char* rect;           // nullptr: not stored
        std::optional<QRect> placed;
    };
    // Missing or zero retain, or a missing, three-number or non-numeric rectangle, restores
    // nothing. "5000,-40,300,200" is moved to 1000 - 300 = 700 and 0; "0,0,9000,9000" is cut to
    // the area's 1000 by 700.
    const Case cases[] = {
        {-1, "10,20,300,200", std::nullopt},
        {0, "10,20,300,200", std::nullopt},
        {1, nullptr, std::nullopt},
        {1, "10,20,300,200", QRect(10, 20, 300, 200)},
        {1, "10,20,300", std::nullopt},
        {1, "x,20,300,200", std::nullopt},
        {1, "5000,-40,300,200", QRect(700, 0, 300, 200)},     // kept within the MDI area
        {1, "0,0,9000,9000", QRect(0, 0, 1000, 700)},
    };
    for (const Case& c : cases) {
        Profile().WriteProfileString("Current Settings", "Retain Mult Information Window Position",
                                     c.retain < 0 ? "" : std::to_string(c.retain));
        Profile().WriteProfileString("Layout", "MultView", c.rect ? c.rect : "");
        CChildFrame* frame = Frame();
        // A known rectangle shows whether Restore left the frame untouched.
        frame->setGeometry(1, 2, 250, 150);
        EXPECT_EQ(Restore(*frame), c.placed.has_value()) << (c.rect ? c.rect : "-");
        EXPECT_EQ(frame->geometry(), c.placed.value_or(QRect(1, 2, 250, 150))) << (c.rect ? c.rect : "-");
        frame->CloseFrame();
    }
}

TEST_F(ChildFrameTest, SavesItsNormalRectangleEvenWhenMaximized)
{
    CChildFrame* frame = Frame();
    frame->setGeometry(30, 40, 320, 240);
    frame->showMaximized();
    frame->SaveWindowPlacement(ids::IDS_LAYOUT, ids::IDS_MULTVIEW);
    // The saved rectangle is the normal one set before maximising, not the maximised geometry.
    EXPECT_EQ(Profile().GetProfileString("Layout", "MultView"), "30,40,320,240");
}

TEST_F(ChildFrameTest, ItsPlaceIsKeptOnceAsItClosesOrElseAsItIsDestroyed)
{
    int kept = 0;
    CChildFrame* closed = Frame();
    closed->SetPlaceKeeper([&kept] { ++kept; });
    closed->CloseFrame();
    // CloseFrame defers the deletion; flushing DeferredDelete runs it, and the count staying at
    // one shows the keeper did not run a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kept, 1);
    CChildFrame* destroyed = Frame();   // the program ending takes it without closing it
    destroyed->SetPlaceKeeper([&kept] { ++kept; });
    delete destroyed;
    EXPECT_EQ(kept, 2);
}

TEST_F(ChildFrameTest, SplitterFrameWithStatusBarWithoutGrip)
{
    auto* splitter = new QSplitter;
    splitter->addWidget(new QLabel(QStringLiteral("left")));
    splitter->addWidget(new QLabel(QStringLiteral("right")));
    auto* frame = new CChildFrame(splitter);
    auto* statusBar = new CNonSizingSB;
    frame->SetStatusBar(statusBar);
    area.addSubWindow(frame);
    frame->show();
    EXPECT_EQ(frame->View(), splitter);
    EXPECT_FALSE(statusBar->isSizeGripEnabled());
    EXPECT_TRUE(statusBar->isVisible());
}

TEST_F(ChildFrameTest, NonClosableFrameIgnoresTheUserButNotTheProgram)
{
    fw::DocManager manager;
    fw::DocTemplate* docTemplate = manager.AddDocTemplate(
        std::make_unique<fw::DocTemplate>("\nJob\nJob\nJob\n.job", [] { return std::make_unique<test::TextDoc>(); }));
    fw::Document* document = docTemplate->OpenDocumentFile("", false);
    auto* view = new test::TextView;
    document->AddView(view);
    auto* frame = new CNonClosableFrame(view);
    area.addSubWindow(frame);
    frame->show();
    EXPECT_EQ(frame->systemMenu(), nullptr);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowCloseButtonHint);

    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());

    EXPECT_EQ(frame->Document(), document);

    // Closing all documents closes the document's view, which hides the frame the user could not
    // close.
    manager.CloseAllDocuments();   // the document's view closes its frame
    EXPECT_FALSE(frame->isVisible());
}

} // namespace
