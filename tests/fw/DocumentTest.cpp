/*
 * Tests the document framework against temporary drives: a manager holds templates that make
 * documents, documents save and load through an archive, and attached views hear updates. Each
 * test gets a fresh fixture whose manager holds three templates, two of them sharing an extension,
 * so that lookup order can be checked. Answers for message boxes are queued before each call that
 * may show one, and the texts shown are then compared word for word. TestFileEnv objects make
 * saves run short of room or fail at a commit step.
 */
#include "fw/core/Archive.h"
#include "fw/core/AtomicFile.h"
#include "fw/core/CommitGroup.h"
#include "fw/core/DocManager.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/Profile.h"

#include "ChildProcess.h"
#include "FileAttributes.h"
#include "TempDrives.h"
#include "tests/support/BoundedRun.h"
#include "tests/fw/TestFileEnv.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace fs = std::filesystem;

// A document whose whole content is one string; Serialize writes or reads it depending on the
// archive's direction, and DeleteContents empties it so that a load starts from nothing.
class CTestDoc : public fw::Document {
public:
    std::string text;
    void Serialize(fw::Archive& ar) override
    {
        if (ar.IsStoring())
            ar << text;
        else
            ar >> text;
    }
    void DeleteContents() override { text.clear(); }
};

// A view that records every update hint in order, and detaches itself from its document when its
// frame closes, which leaves it with no document once that document is closed.
struct RecordingView : fw::View {
    std::vector<long> hints;
    void OnUpdate(fw::View*, long hint, fw::Object*) override { hints.push_back(hint); }
    void CloseFrame() override
    {
        // Once detached, the view has no document, so the check keeps RemoveView from being called
        // through a null pointer.
        if (GetDocument())
            GetDocument()->RemoveView(this);
    }
};

// Builds a doc string whose first field is empty. For example, Template("Part", ".prt") gives
// "\nPart\nPart\nPart Files (*.prt)\n.prt": an empty window title, the doc name Part, the filter
// "Part Files (*.prt)" and the extension ".prt".
std::unique_ptr<fw::DocTemplate> Template(const std::string& name, const std::string& ext)
{
    return std::make_unique<fw::DocTemplate>("\n" + name + "\n" + name + "\n" + name + " Files (*" + ext + ")\n" + ext,
                                             [] { return std::make_unique<CTestDoc>(); });
}

class DocumentTest : public ::testing::Test {
protected:
    // Parts and programs both take .prt, and lookup by extension returns the first template that
    // matches, so parts must be added before programs for the tests that expect parts.
    DocumentTest()
    {
        parts = manager.AddDocTemplate(Template("Part", ".prt"));
        programs = manager.AddDocTemplate(Template("Program", ".prt"));
        shapes = manager.AddDocTemplate(Template("Shape", ".shp"));
    }

    // An empty path makes a new untitled document, titled from the doc name and a counter (Part1
    // for the first).
    CTestDoc* NewPart() { return static_cast<CTestDoc*>(parts->OpenDocumentFile("", false)); }

    // Paths on C: resolve under drives.C(), a temporary folder, and the tests read the files back
    // through TempDrives.
    TempDrives drives;
    // Each box shown takes the next queued Answer, and Shown() lists the texts of all boxes shown
    // so far.
    fw::ScriptedMessages messages;
    fw::DocManager manager;
    // Non-owning pointers returned by AddDocTemplate, which took ownership of the templates.
    fw::DocTemplate* parts;
    fw::DocTemplate* programs;
    fw::DocTemplate* shapes;
};

} // namespace

TEST_F(DocumentTest, SavesAndOpensThroughTheArchiveByExtension)
{
    CTestDoc* doc = NewPart();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetTitle(), "Part1");
    doc->text = "B12";
    doc->SetModifiedFlag();
    messages->Answer(fw::IDOK);   // the folder does not exist yet: the base makes no folders
    // The save fails because C:\Jobs\J1 does not exist yet, and its error box takes the queued OK.
    EXPECT_FALSE(doc->DoSave("C:\\Jobs\\J1\\B12.prt"));
    EXPECT_EQ(messages->Shown().back().text, "ERROR: Unknown Error -- On File C:\\Jobs\\J1\\B12.prt");
    fw::FileSystem::CreateFolders("C:\\Jobs\\J1\\");
    ASSERT_TRUE(doc->DoSave("C:\\Jobs\\J1\\B12.prt"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), "C:\\Jobs\\J1\\B12.prt");
    EXPECT_EQ(doc->GetTitle(), "B12.prt");
    // The stored file is one leading byte followed by the text.
    EXPECT_EQ(TempDrives::Get(drives.C() / "Jobs/J1/B12.prt"), std::string("\x03" "B12"));
    // The document is closed so that the next open reads the file from disk instead of finding the
    // open document.
    parts->CloseDocument(doc);

    // The first template whose extension matches opens it, whatever the case of the name.
    auto* back = static_cast<CTestDoc*>(manager.OpenDocumentFile("c:\\jobs\\j1\\b12.PRT", false));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetDocTemplate(), parts);
    EXPECT_EQ(back->text, "B12");
    // A second open, with the name in other letter case, returns the document that is already
    // open.
    EXPECT_EQ(manager.OpenDocumentFile("C:\\JOBS\\J1\\B12.prt"), back);   // already open
    EXPECT_EQ(manager.FindTemplate("x.shp"), shapes);
    EXPECT_EQ(manager.FindTemplate("x.mlt"), nullptr);
    // Only the failed first save showed a box.
    EXPECT_EQ(messages->Shown().size(), 1u);
}

TEST_F(DocumentTest, LoadErrorsAreReportedAndLeaveNoDocument)
{
    // These contents cannot be read back by the archive, so the open reports Invalid File.
    TempDrives::Put(drives.C() / "bad.prt", std::string("\x09" "short"));
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"C:\\missing.prt", "ERROR: File Not Found -- On File C:\\missing.prt"},
        {"C:\\bad.prt", "ERROR: Invalid File -- On File C:\\bad.prt"},
        {"C:\\..\\x.prt", "ERROR: Invalid File -- On File C:\\..\\x.prt"},
    };
    for (const Case& c : cases) {
        // Each failing open needs one OK for its error box.
        messages->Answer(fw::IDOK);
        EXPECT_EQ(manager.OpenDocumentFile(c.path), nullptr) << c.path;
        ASSERT_FALSE(messages->Shown().empty());
        EXPECT_EQ(messages->Shown().back().text, c.message);
    }
    // No failed open leaves a half-built document in the template.
    EXPECT_TRUE(parts->GetDocuments().empty());
}

TEST_F(DocumentTest, AFailedSaveLeavesThePreviousFileAndTheModifiedFlag)
{
    TempDrives::Put(drives.C() / "B1.prt", "old bytes");
    CTestDoc* doc = NewPart();
    doc->text = std::string(100, 'x');
    doc->SetModifiedFlag();
    {
        TestFileEnv full;
        // Ten bytes of room is less than the 100-byte text, so the write runs out of space.
        full.room = 10;
        messages->Answer(fw::IDOK);
        EXPECT_FALSE(doc->DoSave("C:\\B1.prt"));
    }
    EXPECT_EQ(messages->Shown().back().text, "ERROR: Disk Full -- On File C:\\B1.prt");
    EXPECT_EQ(TempDrives::Get(drives.C() / "B1.prt"), "old bytes");
    EXPECT_TRUE(doc->IsModified());
    // The failed save does not adopt the new name.
    EXPECT_EQ(doc->GetPathName(), "");
    // Only B1.prt remains, so no partial or temporary file is left behind.
    EXPECT_EQ(TempDrives::Names(drives.C()), std::vector<std::string>{"B1.prt"});
}

// A save that cannot give the new file an attribute of the file it replaced says which, naming the
// file (here a security attribute that a user who is not root may not set); the file is saved
// with the attributes it could keep.
TEST_F(DocumentTest, ASaveTellsWhichAttributesTheNewFileLacks)
{
    namespace fa = file_attributes;
    // Only root can set the security attribute and switch to another user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set an attribute only root may set and to become another user";
    const fs::path file = drives.C() / "B1.prt";
    TempDrives::Put(file, "old");
    // The child, running as another user, must be able to create the new file in this folder.
    ASSERT_EQ(::chmod(drives.C().c_str(), 0777), 0);
    // The old file belongs to the child's user, so the child can replace it but cannot carry over
    // the security attribute.
    ASSERT_EQ(::chown(file.c_str(), child_process::kUid, child_process::kGid), 0);
    if (const int error = fa::Set(file, "security.varnex", "label"); error != 0)
        GTEST_SKIP() << "the file system of " << drives.C() << " takes no security attribute: " << std::strerror(error);
    if (fa::Set(file, "user.note", "kept") == ENOTSUP)
        GTEST_SKIP() << "the file system of " << drives.C() << " keeps no user attributes";
    RecordingView view;
    CTestDoc* doc = NewPart();
    doc->AddView(&view);
    doc->text = "B1";
    // The lambda runs in a child process and returns an empty string on success, or text that says
    // what went wrong.
    const std::string verdict = child_process::Run([&] {
        if (!child_process::BecomeOtherUser({}))
            return std::string("could not become uid 1000");
        messages->Answer(fw::IDOK);
        if (!doc->DoSave("C:\\B1.prt"))
            return std::string("not saved");
        const std::string told = messages->Shown().empty() ? "nothing" : messages->Shown().back().text;
        return told == "C:\\B1.prt was saved, but without these attributes of the file it replaced (the file system or "
                       "this user's rights did not allow them):\nsecurity.varnex"
                   ? std::string()
                   : "told " + told;
    });
    EXPECT_EQ(verdict, "");
    EXPECT_EQ(TempDrives::Get(file), "\x02" "B1");
    // The user attribute is carried over to the new file, while the security attribute is dropped.
    EXPECT_EQ(fa::Get(file, "user.note"), std::string("kept"));
    EXPECT_EQ(fa::Get(file, "security.varnex"), std::nullopt);
}

// A save or open that a link refuses says what the link does, naming it (and where a link that
// leads nowhere leads); the links stay and nothing else is written. A chain of 40 links, as many
// as the system follows, is saved through. Should a save or open onto a loop not return, the test
// fails, and removing a link of each loop lets it end.
TEST_F(DocumentTest, ALinkThatLoopsOrLeadsNowhereIsNamedAsSuch)
{
    const fs::path c = drives.C();
    // These two links point at each other, making a loop.
    fs::create_symlink("L2.prt", c / "L1.prt");
    fs::create_symlink("L1.prt", c / "L2.prt");
    // A directory link to itself, so that C:\Loop\B1.prt loops inside the path.
    fs::create_directory_symlink("Loop", c / "Loop");
    TempDrives::Put(c / "End.prt", "old");
    // Makes 41 links, Chain0 to Chain40, with Chain40 pointing to End.prt. Chain0 is 41 links
    // deep, one more than the 40 the system follows, so it fails, while Chain1, at exactly 40, is
    // saved through.
    for (int i = 0; i <= 40; ++i)
        fs::create_symlink(i == 40 ? "End.prt" : "Chain" + std::to_string(i + 1) + ".prt",
                           c / ("Chain" + std::to_string(i) + ".prt"));
    // A relative target that does not exist, reported as C:\shared\old\Gone.prt.
    fs::create_symlink("shared/old/Gone.prt", c / "B2.prt");
    // An absolute target outside the drives, reported by its host path.
    fs::create_symlink(drives.Root() / "gone.prt", c / "B3.prt");
    // Kept so the test can later check that no failing call added or removed a name.
    const std::vector<std::string> names = TempDrives::Names(c);
    const struct {
        const char* path;
        std::string message;
    } cases[] = {
        {"C:\\L1.prt", "ERROR: Link Loops Or Is Too Long -- On File C:\\L1.prt"},
        {"C:\\Chain0.prt", "ERROR: Link Loops Or Is Too Long -- On File C:\\Chain0.prt"},
        {"C:\\Loop\\B1.prt", "ERROR: Link Loops Or Is Too Long -- On File C:\\Loop\\B1.prt"},
        {"C:\\B2.prt", "ERROR: Link Leads Nowhere -- On File C:\\B2.prt -> C:\\shared\\old\\Gone.prt"},
        {"C:\\B3.prt", "ERROR: Link Leads Nowhere -- On File C:\\B3.prt -> " + (drives.Root() / "gone.prt").string()},
    };
    // Removing one link of each loop lets a save or open that is stuck on it end.
    const auto breakLoops = [&c] {
        fs::remove(c / "L2.prt");
        fs::remove(c / "Loop");
    };
    CTestDoc* doc = NewPart();
    doc->text = "new";
    for (const auto& k : cases) {
        messages->Answer(fw::IDOK);
        {
            const testsupport::Watchdog watchdog(std::string("the save onto ") + k.path, breakLoops);
            EXPECT_FALSE(doc->DoSave(k.path)) << k.path;
        }
        ASSERT_FALSE(messages->Shown().empty());
        EXPECT_EQ(messages->Shown().back().text, k.message);
    }
    messages->Answer(fw::IDOK);
    {
        const testsupport::Watchdog watchdog("the open of C:\\L1.prt", breakLoops);
        EXPECT_EQ(manager.OpenDocumentFile("C:\\L1.prt"), nullptr);
    }
    EXPECT_EQ(messages->Shown().back().text, "ERROR: Link Loops Or Is Too Long -- On File C:\\L1.prt");
    EXPECT_EQ(TempDrives::Names(c), names);
    EXPECT_EQ(TempDrives::Get(c / "End.prt"), "old");
    // The save follows all 40 links and writes End.prt, and Chain1 stays a link.
    ASSERT_TRUE(doc->DoSave("C:\\Chain1.prt"));
    EXPECT_EQ(TempDrives::Get(c / "End.prt"), std::string("\x03" "new"));
    EXPECT_TRUE(fs::is_symlink(c / "Chain1.prt"));
}

TEST_F(DocumentTest, SaveModifiedFollowsTheAnswer)
{
    struct Case {
        int answer;
        bool result;
        bool saved;
    } cases[] = {{fw::IDYES, true, true}, {fw::IDNO, true, false}, {fw::IDCANCEL, false, false}};
    for (const Case& c : cases) {
        CTestDoc* doc = NewPart();
        // With a path set, Yes saves without asking for a name.
        doc->SetPathName("C:\\S.prt", false);
        doc->text = "v" + std::to_string(c.answer);
        doc->SetModifiedFlag();
        messages->Answer(c.answer);
        EXPECT_EQ(doc->SaveModified(), c.result) << c.answer;
        EXPECT_EQ(messages->Shown().back().text, "Save changes to S.prt?");
        EXPECT_EQ(TempDrives::Get(drives.C() / "S.prt") == "\x02v" + std::to_string(c.answer), c.saved);
        parts->CloseDocument(doc);
    }
    // Unmodified documents ask nothing.
    EXPECT_TRUE(NewPart()->SaveModified());
    // Three boxes in all, one per case; the unmodified document added none.
    EXPECT_EQ(messages->Shown().size(), 3u);
}

// Saving every document on exit commits them together; each one whose file the commit cannot
// place keeps its old file and stays modified, and the exit stops.
TEST_F(DocumentTest, SavingAllKeepsModifiedEveryDocumentTheCommitCannotPlace)
{
    std::vector<CTestDoc*> docs;
    for (const char* name : {"A", "B"}) {
        TempDrives::Put(drives.C() / (std::string(name) + ".prt"), "old");
        CTestDoc* doc = NewPart();
        doc->SetPathName(std::string("C:\\") + name + ".prt", false);
        doc->text = "new";
        doc->SetModifiedFlag();
        docs.push_back(doc);
    }
    TestFileEnv failing;
    failing.failing = fw::FileEnv::CommitStep::sync;
    // Two Yes answers for the per-document questions, then an OK for the box that lists the
    // failures.
    messages->Answer(fw::IDYES).Answer(fw::IDYES).Answer(fw::IDOK);
    EXPECT_FALSE(manager.SaveAllModified());
    ASSERT_EQ(messages->Shown().size(), 3u);
    EXPECT_EQ(messages->Shown()[2].text, "These files could not be saved:\n"
                                         "ERROR: Hardware IO Problem -- On File C:\\A.prt\n"
                                         "ERROR: Hardware IO Problem -- On File C:\\B.prt");
    for (CTestDoc* doc : docs)
        EXPECT_TRUE(doc->IsModified()) << doc->GetPathName();
    EXPECT_EQ(TempDrives::Get(drives.C() / "A.prt"), "old");
    // Both old files keep their contents, and the failed commit leaves no other names behind.
    EXPECT_EQ(TempDrives::Names(drives.C()), (std::vector<std::string>{"A.prt", "B.prt"}));

    // Only two answers are queued, since this run succeeds and needs no OK for a list of failures.
    messages->Answer(fw::IDYES).Answer(fw::IDYES);
    EXPECT_TRUE(manager.SaveAllModified());
    EXPECT_EQ(TempDrives::Get(drives.C() / "B.prt"), "\x03new");
}

TEST_F(DocumentTest, SaveWithoutAPathAsksForANameOrFails)
{
    CTestDoc* doc = NewPart();
    EXPECT_FALSE(doc->DoFileSave());   // no prompt installed: windowless
    std::string proposed;
    // The prompt gets the proposed path, may replace it, and returns true to go on with the save.
    manager.SetFileNamePrompt([&](std::string& path, bool saving, fw::DocTemplate* tmpl) {
        proposed = path;
        EXPECT_TRUE(saving);
        EXPECT_EQ(tmpl, parts);
        path = "C:\\Named.prt";
        return true;
    });
    EXPECT_TRUE(doc->DoFileSave());
    // The proposed name is the title plus the template's extension: Part1 and .prt.
    EXPECT_EQ(proposed, "Part1.prt");
    EXPECT_EQ(doc->GetPathName(), "C:\\Named.prt");
    // A successful save puts its path at the front of the recent files.
    EXPECT_EQ(manager.GetRecentFiles().front(), "C:\\Named.prt");
}

TEST_F(DocumentTest, ViewsObserveAndCloseWithTheDocument)
{
    CTestDoc* doc = NewPart();
    RecordingView a, b;
    doc->AddView(&a);
    doc->AddView(&b);
    EXPECT_FALSE(doc->IsWindowless());
    // The sender, a, is skipped; only b records hint 7.
    doc->UpdateAllViews(&a, 7);
    EXPECT_TRUE(a.hints.empty());
    EXPECT_EQ(b.hints, std::vector<long>{7});
    {
        RecordingView shortLived;
        doc->AddView(&shortLived);
    }   // a destroyed view detaches itself
    EXPECT_EQ(doc->GetViews().size(), 2u);
    // Closing calls each view's CloseFrame, which detaches the view.
    parts->CloseDocument(doc);
    EXPECT_EQ(a.GetDocument(), nullptr);
    EXPECT_EQ(b.GetDocument(), nullptr);
    EXPECT_TRUE(parts->GetDocuments().empty());
}

// A view of a document family with news of its own; one may detach another as it hears it.
struct FamilyView : RecordingView {
    // Counts each time the news is heard, and may remove another view from the document while the
    // notification is still going on.
    virtual void OnFamilyNews()
    {
        ++heard;
        if (detach)
            detach->GetDocument()->RemoveView(detach);
    }
    int heard = 0;
    FamilyView* detach = nullptr;
};

TEST_F(DocumentTest, NewsReachesEachViewOfItsKindOnceAndNoViewThatLeft)
{
    CTestDoc* doc = NewPart();
    RecordingView plain;
    FamilyView first, second, third;
    // Third comes after first in the order views were added, so first removes it before it can
    // hear the news.
    first.detach = &third;
    for (fw::View* v : std::initializer_list<fw::View*>{&plain, &first, &second, &third})
        doc->AddView(v);

    // Only views of FamilyView's kind are called, so plain is skipped.
    doc->NotifyViews(&FamilyView::OnFamilyNews);
    EXPECT_EQ(std::vector<int>({first.heard, second.heard, third.heard}), (std::vector<int>{1, 1, 0}));
    EXPECT_TRUE(plain.hints.empty());   // not of the family: its news passes it by

    doc->NotifyViews(&fw::View::OnStartedNew);   // every view's news: shows everything by default
    for (const RecordingView* v : std::initializer_list<const RecordingView*>{&plain, &first, &second})
        EXPECT_EQ(v->hints, std::vector<long>{0});
    // Third left during the first notification, so it hears nothing more.
    EXPECT_TRUE(third.hints.empty());
    parts->CloseDocument(doc);
}

TEST_F(DocumentTest, RecentFilesKeepFourWithoutRepeats)
{
    // Tracing the adds: a; b a; c b a; A.PRT matches a.prt ignoring case, so it replaces it at the
    // front (A.PRT c b); then d A.PRT c b; then e pushes b out, which leaves e d A.PRT c.
    for (const char* p : {"C:\\a.prt", "C:\\b.prt", "C:\\c.prt", "C:\\A.PRT", "C:\\d.prt", "C:\\e.prt"})
        manager.AddToRecentFileList(p);
    EXPECT_EQ(manager.GetRecentFiles(), (std::deque<std::string>{"C:\\e.prt", "C:\\d.prt", "C:\\A.PRT", "C:\\c.prt"}));
    fw::MemoryProfile profile;
    manager.SaveRecentFileList(profile);
    // The newest file is stored as File1.
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), "C:\\e.prt");
    fw::DocManager other;
    // Loading into a new manager gives back the same order.
    other.LoadRecentFileList(profile);
    EXPECT_EQ(other.GetRecentFiles(), manager.GetRecentFiles());
}

TEST(DocTemplate, DocStringParts)
{
    // Fields, separated by newlines: an empty window title, the doc name twice, the filter, the
    // extension and a file type id; there is no sixth field, so regFileTypeName comes back empty.
    fw::DocTemplate t("\nMult\nMult\nMult Files (*.mlt)\n.mlt\nVarnex.Mult", [] { return std::make_unique<CTestDoc>(); });
    EXPECT_EQ(t.GetDocString(fw::DocTemplate::windowTitle), "");
    EXPECT_EQ(t.GetDocString(fw::DocTemplate::docName), "Mult");
    EXPECT_EQ(t.GetDocString(fw::DocTemplate::filterName), "Mult Files (*.mlt)");
    EXPECT_EQ(t.GetFilterExtension(), ".mlt");
    EXPECT_EQ(t.GetDocString(fw::DocTemplate::regFileTypeId), "Varnex.Mult");
    EXPECT_EQ(t.GetDocString(fw::DocTemplate::regFileTypeName), "");
    // The extension matches in any letter case, and spaces in the name do no harm.
    EXPECT_TRUE(t.MatchesPath("C:\\X\\M 1.MLT"));
    // A bare extension with no name before it does not match.
    EXPECT_FALSE(t.MatchesPath(".mlt"));
    // Only the whole extension matches, so .mltx is not taken for .mlt.
    EXPECT_FALSE(t.MatchesPath("C:\\X\\M 1.mltx"));
}
