#include "shell/ui/FileDialogs.h"

#include "fw/core/DriveMap.h"
#include "fw/core/FileException.h"
#include "fw/core/MessageService.h"
#include "fw/core/WinPath.h"
#include "fw/qt/QtText.h"
#include "shell/FolderBrowseStart.h"
#include "machmult/ui/ModalRunner.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>

#include <filesystem>
#include <optional>

namespace {

std::optional<std::string> WindowsPath(const QString& native)
{
    return fw::DriveMap::Instance().ToWindows(std::filesystem::path(native.toStdString()));
}

void TellNotOnADrive(const QStringList& natives)
{
    std::vector<std::string> paths;
    for (const QString& native : natives)
        paths.push_back(fw::FromQString(native));
    fw::ShowMessage("These lie on no drive of the program and can't be used:\n" + fw::MessageLines(paths),
                    fw::MB_OK | fw::MB_ICONEXCLAMATION);
}

QString StartFolder(const std::optional<std::filesystem::path>& start)
{
    return start ? QString::fromStdString(start->string()) : QString();
}

} // namespace

std::string BrowseForFolder(QWidget* parent, const QString& title, const std::string& shown)
{
    const QString start = StartFolder(FolderBrowseStart(shown, fw::DriveMap::Instance()));
    const QString folder = QFileDialog::getExistingDirectory(parent, title, start);
    if (folder.isEmpty())
        return {};
    if (std::optional<std::string> path = WindowsPath(folder))
        return *path;
    TellNotOnADrive({folder});
    return {};
}

QString BrowseForLinuxFolder(QWidget* parent, const QString& title, const QString& shown)
{
    return QFileDialog::getExistingDirectory(parent, title, StartFolder(FolderBrowseStart(shown.toStdString())));
}

namespace {

// The open dialog of Convert Legacy Files, kept in the program's form over the drives of the drive
// map: its places are the drives' roots; the folder it shows is named as the program names it
// ("E:\PART") in place of the Linux path list; a folder on no drive (Up from a drive's root) leaves
// it at the root of the drive it showed, or else at the start folder or the first drive's root; a
// folder or file typed in the program's form ("E:\PART", "E:\PART\DEFAULT.REC", "default.rec") is
// opened as the dialog opens those it lists; the columns beside the names show their texts whole.
class LegacyFilesDialog : public QFileDialog {
public:
    LegacyFilesDialog(QWidget* parent, const QString& start)
        : QFileDialog(parent, QString(), start, QStringLiteral("Legacy Files (*.rec *.REC)"))
    {
        setOption(QFileDialog::DontUseNativeDialog);   // the desktop's dialog names Linux folders
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::ExistingFiles);
        const fw::DriveMap& drives = fw::DriveMap::Instance();
        QList<QUrl> roots;
        for (const char drive : drives.Drives())
            roots.push_back(QUrl::fromLocalFile(QString::fromStdString(drives.Root(drive)->string())));
        setSidebarUrls(roots);
        if (auto* linuxPaths = findChild<QComboBox*>(QStringLiteral("lookInCombo")))
            linuxPaths->hide();
        home_ = WindowsPath(start) || roots.isEmpty() ? start : roots.front().toLocalFile();
        if (auto* list = findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView& header = *list->header();
            header.setStretchLastSection(false);
            header.setSectionResizeMode(0, QHeaderView::Stretch);   // the names take the room left
            for (int column = 1; column < header.count(); ++column)
                header.setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
        connect(this, &QFileDialog::directoryEntered, this, &LegacyFilesDialog::Show);
        if (QLineEdit* typed = NameField())
            connect(typed, &QLineEdit::textChanged, this, &LegacyFilesDialog::OfferTyped);
        Show(directory().absolutePath());
    }

protected:
    void accept() override
    {
        std::error_code error;
        if (const std::optional<std::filesystem::path> typed = Typed()) {
            const QString native = QString::fromStdString(typed->string());
            if (std::filesystem::is_directory(*typed, error)) {
                NameField()->clear();
                setDirectory(native);
                Show(native);
                return;
            }
            if (std::filesystem::is_regular_file(*typed, error)) {   // opened as a file of the folder shown
                setDirectory(QString::fromStdString(typed->parent_path().string()));
                NameField()->setText(QString::fromStdString(typed->filename().string()));
            }
        }
        QFileDialog::accept();
        Show(directory().absolutePath());   // a folder typed in its Linux form was entered
    }

private:
    QLineEdit* NameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    // The Linux path of a folder or file typed in the program's form: with its drive ("E:\PART",
    // "E:"), or below the folder shown ("PART\DEFAULT.REC"), each name in any case; none for a
    // Linux path, a list of names in quotes or a name no drive can hold.
    std::optional<std::filesystem::path> Typed() const
    {
        const QLineEdit* field = NameField();
        std::string typed = field ? fw::FromQString(field->text().trimmed()) : std::string();
        if (typed.empty() || typed[0] == '/' || typed[0] == '"')
            return std::nullopt;
        if (!fw::WinPath::Drive(typed)) {
            const std::optional<std::string> folder = WindowsPath(directory().absolutePath());
            if (!folder)
                return std::nullopt;
            typed = fw::WinPath::Join(*folder, typed);
        }
        try {
            return fw::DriveMap::Instance().ToNative(typed);
        } catch (const fw::FileException&) {
            // An unmapped drive, a refused name or "E:PART" (relative to a drive's current folder,
            // which the program has not): the dialog says it is not found.
            return std::nullopt;
        }
    }

    // Open takes a folder or file typed in the program's form that exists, as it takes one listed.
    void OfferTyped()
    {
        std::error_code error;
        const std::optional<std::filesystem::path> typed = Typed();
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (typed && buttons && buttons->button(QDialogButtonBox::Open) && std::filesystem::exists(*typed, error))
            buttons->button(QDialogButtonBox::Open)->setEnabled(true);
    }

    // Names the folder shown in the program's form; a folder on no drive is left (see above).
    void Show(const QString& folder)
    {
        std::optional<std::string> path = WindowsPath(folder);
        if (!path) {
            const QString back = driveRoot_.isEmpty() ? home_ : driveRoot_;
            if ((path = WindowsPath(back)))
                setDirectory(back);
        }
        if (!path)
            return;
        if (const std::optional<std::filesystem::path> root = fw::DriveMap::Instance().Root((*path)[0]))
            driveRoot_ = QString::fromStdString(root->string());
        setLabelText(QFileDialog::LookIn, fw::ToQString(*path));
    }

    QString home_;        // the start folder, or the first drive's root
    QString driveRoot_;   // the root of the drive of the folder shown
};

} // namespace

std::vector<std::string> ChooseLegacyFiles(QWidget* parent, const std::string& startFolder)
{
    LegacyFilesDialog dialog(parent, StartFolder(FolderBrowseStart(startFolder, fw::DriveMap::Instance())));
    if (machui::RunModal(dialog) != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    std::vector<std::string> paths;
    QStringList refused;
    for (const QString& file : files) {
        if (std::optional<std::string> path = WindowsPath(file))
            paths.push_back(*path);
        else
            refused.push_back(file);
    }
    if (!refused.isEmpty())
        TellNotOnADrive(refused);
    return paths;
}

std::string BrowseForExecutable()
{
    return QFileDialog::getOpenFileName(nullptr, QString(), QString(), QStringLiteral("Executable Files (*)")).toStdString();
}

bool StartDetached(const std::string& program, std::string& error)
{
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    if (process.startDetached())
        return true;
    error = fw::FromQString(process.errorString());
    return false;
}
