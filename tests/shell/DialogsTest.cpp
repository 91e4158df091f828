/*
 * Drives each shell dialog directly instead of running it modally: a test sets a widget's text or
 * selection, calls accept(), reject() or a button's click(), then reads result() and the dialog's
 * getters. A message a dialog raises goes to a scripted sink, either the fixture's messages or a
 * local fw::ScriptedMessages, and the sink must be primed with Answer() before the dialog shows
 * it. The legacy-files tests swap the modal runner with machui::SetModalRunner, act inside the
 * open QFileDialog from the lambda, and then restore the previous runner. ShownTexts gathers the
 * visible texts those lambdas check, and TempDrives supplies the host folders behind the drive
 * letters.
 */
#include "fw/core/ItemName.h"
#include "shell/ui/AboutDlg.h"
#include "shell/ui/ChooseDriveDlg.h"
#include "shell/ui/EditFix.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/MarkDlg.h"
#include "shell/ui/NewItemDlg.h"
#include "shell/ui/RenamePartDlg.h"
#include "shell/ui/ShopDiskSetupDlg.h"
#include "shell/ui/YesNoAllDlg.h"
#include "machmult/ui/ModalRunner.h"
#include "tests/fw/TempDrives.h"
#include "tests/shell/QtFixture.h"
#include "tests/support/ColumnsWhole.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <filesystem>

#include <optional>
#include <string>

namespace {

using DialogsTest = test::QtFixture;

TEST_F(DialogsTest, AboutShowsTheVersionBlockOrTheKeys)
{
    // ProductName has an empty value and LegalCopyright is absent, so the two ways a text falls
    // back to its key are both covered.
    const VersionBlock block{{"CompanyName", "Kestrom"}, {"ProductName", ""}, {"ProductVersion", "4.2"}};
    // A value that is present and non-empty shows as the text; otherwise the key itself shows.
    CAboutDlg about(nullptr, &block);
    EXPECT_EQ(about.windowTitle(), "About Varnex");
    EXPECT_EQ(about.Text(1227)->text(), "Kestrom");
    EXPECT_EQ(about.Text(1228)->text(), "ProductName");   // empty value: the key stays
    EXPECT_EQ(about.Text(1229)->text(), "4.2");
    EXPECT_EQ(about.Text(1230)->text(), "LegalCopyright");
    // With a null block no value exists, so each text is its key.
    CAboutDlg bare(nullptr, nullptr);
    EXPECT_EQ(bare.Text(1229)->text(), "ProductVersion");
    // The default-constructed dialog fills this text from the program itself rather than falling
    // back to the key.
    CAboutDlg program;
    EXPECT_EQ(program.Text(1228)->text(), "Varnex");
}

TEST_F(DialogsTest, ChooseDriveOffersTheDrivesAndFollowsTheSelection)
{
    // The letters become the combo's items in order, and GetDrive adds ":\" to the current one, so
    // index 1 of {'C','D'} gives D:\.
    CChooseDriveDlg dialog({'C', 'D'});
    EXPECT_EQ(dialog.windowTitle(), "Pick a Drive");
    EXPECT_EQ(dialog.DriveCombo().count(), 2);
    EXPECT_EQ(dialog.GetDrive(), "C:\\");
    dialog.DriveCombo().setCurrentIndex(1);
    EXPECT_EQ(dialog.GetDrive(), "D:\\");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(DialogsTest, ChooseDriveWithoutDrivesCannotReturnOk)
{
    // The constructor itself reports the empty drive list, so the answer has to be primed before
    // the dialog is built.
    messages->Answer(fw::IDOK);
    CChooseDriveDlg dialog({});
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0],
              (fw::ShownMessage{"Failed to get drive letters: no drive letter stands for a folder.", "Error! ", fw::MB_OK,
                                fw::IDOK}));
    // With no drive the Ok button is disabled; a direct accept() below must still be refused.
    EXPECT_FALSE(dialog.Buttons().button(QDialogButtonBox::Ok)->isEnabled());
    // Presetting Rejected lets a refused accept() be told apart from one that completes.
    dialog.setResult(QDialog::Rejected);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetDrive(), "");
}

TEST_F(DialogsTest, NewItemNameIsCheckedOnOk)
{
    struct Case {
        std::string name;
        std::optional<std::string> message;   // nothing: accepted
    };
    // Builds the expected refusal for a name that passes the length check but breaks the item-name
    // rule: the quoted name, then the rule text.
    const auto named = [](const std::string& name) { return "\"" + name + "\" is not a name. " + fw::kItemNameRule; };
    // Length is checked before the name rule, so both the empty name and the 11-character name get
    // the length message.
    const Case cases[] = {
        {"G12", std::nullopt},
        {"", "String must be 1 to 10 characters"},
        {"12345678901", "String must be 1 to 10 characters"},
        {"..", named("..")},
        {"J1\\G1", named("J1\\G1")},
        {"C:", named("C:")},
        // A folder of such a name could hold no part: the part's own name rule refuses it.
        {"J1.", named("J1.")},
        {"J1 ", named("J1 ")},
        {" ", named(" ")},
    };
    for (const Case& c : cases) {
        // A fresh box for each case keeps one case's messages out of the next case's count.
        fw::ScriptedMessages box;
        // Only a refused name is primed; an accepted name must show no message at all.
        if (c.message)
            box->Answer(fw::IDOK);
        // "old" is the starting name, and GetName() returns it again when OK is refused.
        CNewItemDlg dialog("old");
        dialog.Edit().setText(QString::fromStdString(c.name));
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        EXPECT_EQ(dialog.result(), c.message ? QDialog::Rejected : QDialog::Accepted) << c.name;
        EXPECT_EQ(dialog.GetName(), c.message ? "old" : c.name);
        EXPECT_EQ(box->Shown().size(), c.message ? 1u : 0u) << c.name;
        // The emptiness guard keeps the index valid when the size check above has already failed.
        if (c.message && !box->Shown().empty()) {
            EXPECT_EQ(box->Shown()[0].text, *c.message);
        }
    }
}

TEST_F(DialogsTest, YesNoAllAnswersWithTheButtonsIds)
{
    // Each id is both the button's id and the dialog's result, so a click ends the dialog with
    // that same number.
    for (int answer : {6, 7, 1204, 1206, 2}) {
        CYesNoAllDlg dialog("Part B12 is on the mult already.");
        dialog.Button(answer)->click();
        EXPECT_EQ(dialog.result(), answer);
    }
    CYesNoAllDlg dialog("x");
    EXPECT_EQ(dialog.Button(2)->text(), "&Cancel the mult");
    // reject() ends with the same result as the button with id 2.
    dialog.reject();
    EXPECT_EQ(dialog.result(), 2);
}

TEST_F(DialogsTest, MarkDialogPutsTheHandOnTheMark)
{
    // Starts from the mark B12-r with no hand chosen; the first argument becomes the label text.
    CMarkDlg dialog("Opposite of B12-r", "B12-r", Hand::none, false);
    EXPECT_EQ(dialog.findChild<QLabel*>("static1182")->text(), "Opposite of B12-r");
    // Do-all is enabled from the start here, unlike the suffixless mark in the next test.
    EXPECT_TRUE(dialog.DoAllBox().isEnabled());
    // Choosing a hand rewrites the mark's suffix: B12-r becomes B12-R.
    dialog.RightButton().click();
    EXPECT_EQ(dialog.MarkEdit().text(), "B12-R");
    EXPECT_TRUE(dialog.RightButton().isChecked());
    dialog.DoAllBox().click();
    // A later hand change swaps the suffix again (B12-L) without clearing the do-all box checked
    // just before.
    dialog.LeftButton().click();
    EXPECT_EQ(dialog.MarkEdit().text(), "B12-L");
    EXPECT_TRUE(dialog.DoAllBox().isChecked());
    // accept() fixes the mark, hand and do-all flag that the getters return.
    dialog.accept();
    EXPECT_EQ(dialog.GetMark(), "B12-L");
    EXPECT_EQ(dialog.GetHand(), Hand::left);
    EXPECT_TRUE(dialog.GetDoAllSimilarly());
}

TEST_F(DialogsTest, MarkDialogWithoutSuffixAndEditsByHand)
{
    CMarkDlg dialog("", "123456789", Hand::none, false);
    EXPECT_FALSE(dialog.DoAllBox().isEnabled());
    // With at most 10 characters, adding -L to a 9-character mark drops its last character: 8 kept
    // plus 2 gives 12345678-L.
    EXPECT_EQ(dialog.MarkEdit().maxLength(), 10);
    dialog.LeftButton().click();
    EXPECT_EQ(dialog.MarkEdit().text(), "12345678-L");
    // Once the mark carries a hand suffix, do-all becomes available.
    EXPECT_TRUE(dialog.DoAllBox().isEnabled());
    dialog.DoAllBox().setChecked(true);
    dialog.MarkEdit().setText("B7");
    // setText does not emit textEdited, so the signal is raised by hand to act as a user edit; B7
    // has no suffix, so do-all is cleared and disabled.
    emit dialog.MarkEdit().textEdited("B7");
    EXPECT_FALSE(dialog.DoAllBox().isChecked());
    EXPECT_FALSE(dialog.DoAllBox().isEnabled());
}

TEST_F(DialogsTest, MarkDialogRefusesUnsafeMarks)
{
    // A parent-folder name, a slash, an empty mark and a pipe are each refused with one message.
    for (const char* mark : {"..", "A/B", "", "B|1"}) {
        fw::ScriptedMessages box;
        box->Answer(fw::IDOK);
        CMarkDlg dialog("", "B1", Hand::none, false);
        dialog.MarkEdit().setText(mark);
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << mark;
        // A refused mark leaves GetMark at the starting B1 and the preset Rejected result.
        EXPECT_EQ(dialog.GetMark(), "B1");
        EXPECT_EQ(box->Shown().size(), 1u);
    }
}

TEST_F(DialogsTest, RenamePartAsksTheNewName)
{
    CRenamePartDlg dialog("B12.prt");
    // The title names the file being renamed.
    EXPECT_EQ(dialog.windowTitle(), "Rename Part B12.prt");
    dialog.Edit().setText("B14.prt");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetNewName(), "B14.prt");

    // Primed for the refusal of a name that climbs out of the folder with ..\.
    messages->Answer(fw::IDOK);
    CRenamePartDlg refused("B12.prt");
    refused.Edit().setText("..\\B14.prt");
    refused.accept();
    // No setResult here: a QDialog that was never accepted reports Rejected, and GetNewName stays
    // empty.
    EXPECT_EQ(refused.result(), QDialog::Rejected);
    EXPECT_EQ(refused.GetNewName(), "");
}

TEST_F(DialogsTest, ShopDiskSetupStartsWithDefaultAndTheFirstDrive)
{
    CShopDiskSetupDlg dialog({'A', 'C'});
    EXPECT_EQ(dialog.windowTitle(), "Shop Disk Setup");
    // The defaults are the file DEFAULT, an 8-character limit and the first drive in the list.
    EXPECT_EQ(dialog.FileEdit().text(), "DEFAULT");
    EXPECT_EQ(dialog.FileEdit().maxLength(), 8);
    EXPECT_EQ(dialog.DriveCombo().currentText(), "A");
    dialog.DriveCombo().setCurrentIndex(1);
    dialog.FileEdit().setText("JOB_1");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Target pairs the chosen drive letter with the typed file name.
    EXPECT_EQ(dialog.Target(), (ShopDiskTarget{'C', "JOB_1"}));
}

TEST_F(DialogsTest, ShopDiskSetupRefusesInvalidFileNames)
{
    // An inner space, a dot, a leading space and an empty name each break the 1-to-8
    // allowed-character rule.
    for (const char* name : {"MY FILE", "A.B", " X", ""}) {
        fw::ScriptedMessages box;
        box->Answer(fw::IDOK);
        CShopDiskSetupDlg dialog({'C'});
        dialog.FileEdit().setText(name);
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << name;
        ASSERT_EQ(box->Shown().size(), 1u);
        EXPECT_EQ(box->Shown()[0],
                  (fw::ShownMessage{"Invalid File: \"" + std::string(name) + "\" " +
                                        "is no shop-disk file name: it has 1 to 8 characters, each a letter, a digit "
                                        "or one of _ ^ $ ~ ! # % & - { } ( ) ' @ `.",
                                    "Varnex", fw::MB_OK | fw::MB_ICONEXCLAMATION, fw::IDOK}));
        // The beep is recorded apart from the message and carries the same exclamation type.
        EXPECT_EQ(box->Beeps(), std::vector<unsigned>{fw::MB_ICONEXCLAMATION});
    }
}

TEST_F(DialogsTest, ShopDiskSetupWithoutADriveCannotBeConfirmed)
{
    CShopDiskSetupDlg dialog({});
    EXPECT_EQ(dialog.DriveCombo().count(), 0);
    // With no drive in the combo, Ok starts disabled and accept() is refused.
    EXPECT_FALSE(dialog.Buttons().button(QDialogButtonBox::Ok)->isEnabled());
    dialog.setResult(QDialog::Rejected);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Typing a letter into the editable combo enables Ok; the lowercase e is taken as drive E,
    // together with the default file name.
    dialog.DriveCombo().setEditText("e");
    EXPECT_TRUE(dialog.Buttons().button(QDialogButtonBox::Ok)->isEnabled());
    dialog.accept();
    EXPECT_EQ(dialog.Target(), (ShopDiskTarget{'E', "DEFAULT"}));
}

// Every text the dialog would show, each followed by '|': its labels, combo boxes and edits that
// are not hidden.
std::string ShownTexts(const QDialog& dialog)
{
    // Starting with '|' frames every text with bars on both sides, so callers search for |text| to
    // match a whole text rather than part of a longer one.
    std::string texts = "|";
    // isVisibleTo(&dialog) judges visibility relative to the dialog, so it still answers while the
    // dialog itself is not shown.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisibleTo(&dialog))
            texts += label->text().toStdString() + "|";
    for (const QComboBox* combo : dialog.findChildren<QComboBox*>())
        if (combo->isVisibleTo(&dialog))
            texts += combo->currentText().toStdString() + "|";
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (edit->isVisibleTo(&dialog))
            texts += edit->text().toStdString() + "|";
    return texts;
}

// Convert Legacy Files' dialog names the folder it shows as the program does, starting at the
// folder given or the nearest one above it, and gives back the files chosen in that form.
TEST_F(DialogsTest, TheLegacyFilesDialogNamesItsFoldersAsTheProgramDoes)
{
    const TempDrives drives;
    // The only file on the temporary D drive is D:\PART\GROUP.REC, so every other folder below D
    // is missing.
    TempDrives::Put(drives.Root() / "D/PART/GROUP.REC", "records");
    // A start that does not exist climbs to its nearest existing folder: D:\PART\GONE shows
    // D:\PART, and D:\GONE\DEEPER falls back to D:\.
    const struct {
        std::string start;
        std::string shown;
    } cases[] = {
        {"D:\\", "D:\\"},
        {"D:\\PART\\GONE", "D:\\PART"},
        {"D:\\GONE\\DEEPER", "D:\\"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The runner stands in for the modal exec: it records the texts, selects the file by its
        // host path and accepts, and it returns the previous runner so that runner can be
        // restored.
        const machui::ModalRunner previous = machui::SetModalRunner([&](QDialog& dialog) {
            shown = ShownTexts(dialog);
            dynamic_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString((drives.Root() / "D/PART/GROUP.REC").string()));
            return int(QDialog::Accepted);
        });
        const std::vector<std::string> chosen = ChooseLegacyFiles(nullptr, c.start);
        machui::SetModalRunner(previous);
        // A file selected by its host path comes back in the program's drive form.
        EXPECT_EQ(chosen, std::vector<std::string>{"D:\\PART\\GROUP.REC"}) << c.start;
        EXPECT_NE(shown.find("|" + c.shown + "|"), std::string::npos) << c.start << ": " << shown;
        // No visible text may show the host path of the temporary root.
        EXPECT_EQ(shown.find(drives.Root().string()), std::string::npos) << c.start << ": " << shown;
    }
}

// Convert Legacy Files' dialog takes what is typed in its file name field in the program's form as
// it takes its own folders and files: a folder typed is entered, a file typed chosen, with its
// drive or below the folder shown, each name in any case (as the program finds them); a Linux
// folder typed is named in the program's form; Up from a drive's root stays at that root.
TEST_F(DialogsTest, TheLegacyFilesDialogTakesPathsTypedInTheProgramsForm)
{
    const TempDrives drives;
    TempDrives::Put(drives.Root() / "D/PART/GROUP.REC", "records");
    const std::vector<std::string> chosen{"D:\\PART\\GROUP.REC"};
    const struct {
        // Typed entries are applied in order, each followed by Enter.
        std::vector<std::string> typed;   // each followed by Enter
        std::string shown;                // the folder the dialog names then
        std::vector<std::string> chosen;  // none: the dialog is still open
    } cases[] = {
        {{"D:\\PART\\GROUP.REC"}, "D:\\PART", chosen},
        {{"d:\\part\\group.rec"}, "D:\\PART", chosen},
        {{"D:\\PART"}, "D:\\PART", {}},
        {{"D:\\PART", "GROUP.REC"}, "D:\\PART", chosen},
        {{"d:", "part", "group.rec"}, "D:\\PART", chosen},
        {{"D:", "part\\Group.rec"}, "D:\\PART", chosen},
        {{(drives.Root() / "D/PART").string()}, "D:\\PART", {}},
    };
    for (const auto& c : cases) {
        std::string shown;
        const machui::ModalRunner previous = machui::SetModalRunner([&](QDialog& dialog) {
            // The field is found by the object name Qt's widget-based file dialog gives its
            // file-name field.
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            for (const std::string& typed : c.typed) {
                name->setText(QString::fromStdString(typed));
                // Each accept() stands for one Enter: a folder typed moves the dialog into it and
                // leaves it open, so the next entry is read relative to it, while a file typed
                // closes the dialog as Accepted.
                dialog.accept();   // Enter
            }
            shown = ShownTexts(dialog);
            // A dialog still open reports Rejected, and ChooseLegacyFiles then returns nothing.
            return dialog.result();
        });
        // Every case starts at C:\, so a path must carry its drive or build on a drive typed
        // earlier.
        EXPECT_EQ(ChooseLegacyFiles(nullptr, "C:\\"), c.chosen) << c.typed.back();
        machui::SetModalRunner(previous);
        EXPECT_NE(shown.find("|" + c.shown + "|"), std::string::npos) << c.typed.back() << ": " << shown;
    }

    // Up from D:\ (entered from C:\) stays at D:\.
    std::string shown;
    QString folder;
    const machui::ModalRunner previous = machui::SetModalRunner([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("D:\\"));
        dialog.accept();   // Enter
        // The parent button is pressed at D:\, which must stay at D's root both in the shown text
        // and in the host folder.
        files.findChild<QToolButton*>(QStringLiteral("toParentButton"))->click();
        shown = ShownTexts(dialog);
        folder = files.directory().absolutePath();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(ChooseLegacyFiles(nullptr, "C:\\").empty());
    machui::SetModalRunner(previous);
    EXPECT_NE(shown.find("|D:\\|"), std::string::npos) << shown;
    EXPECT_EQ(std::filesystem::path(folder.toStdString()), drives.Root() / "D");
}

// The columns beside the names (size, type, date) show their texts whole, from the widths the
// dialog starts with when no earlier dialog left it others.
TEST_F(DialogsTest, TheLegacyFilesDialogShowsItsColumnsWhole)
{
    const TempDrives drives;
    TempDrives::Put(drives.Root() / "D/PART/GROUP.REC", "records");
    // Removes the file-dialog state Qt stores under QtProject, so the columns start at the
    // dialog's own widths rather than widths an earlier run saved.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
    const machui::ModalRunner previous = machui::SetModalRunner([&](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* model = dialog.findChild<QFileSystemModel*>();
        // The dialog is shown so its view lays out, and the test then waits for the model to list
        // the one file, since QFileSystemModel reads folders asynchronously.
        dialog.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(model->rootPath())) == 1; }));
        QApplication::processEvents();
        // Checks the columns only after pending events have let the view settle.
        ExpectColumnsWhole(*list);
        return int(QDialog::Rejected);
    });
    ChooseLegacyFiles(nullptr, "D:\\PART");
    machui::SetModalRunner(previous);
}

TEST_F(DialogsTest, EditFixSelectsToTheEndForAnOpenEnd)
{
    CEditFix edit;
    edit.setText("W12X26");
    // An end of -1 selects through the end of the text: from 3 in W12X26 gives X26.
    edit.SetSel(3, -1);
    EXPECT_EQ(edit.selectedText(), "X26");
    edit.SetSel(0, 3);
    EXPECT_EQ(edit.selectedText(), "W12");
    // An end past the text behaves the same way: 65535 on six characters from 2 gives 2X26.
    edit.SetSel(2, 65535);
    EXPECT_EQ(edit.selectedText(), "2X26");
}

} // namespace
