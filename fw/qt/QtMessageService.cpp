#include "fw/qt/QtMessageService.h"

#include "fw/qt/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>

namespace fw {

namespace {

// The dialog shows a step at most this often (about a screen refresh or two).
constexpr qint64 kStepDrawMs = 40;

struct ButtonAnswer {
    int answer;
    QMessageBox::StandardButton button;
};

constexpr ButtonAnswer kButtons[] = {
    {IDOK, QMessageBox::Ok},         {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry},   {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
};

// What a box takes besides its text, its details shown: margins, icon row, buttons, the details
// pane and the window's title bar.
constexpr int kBoxChrome = 300;
// The text of a box whose text is cut ends with this line.
constexpr const char* kCutNote = "(The whole text is under Show Details.)";

// The text with a word joiner at each place a line may break other than after a blank: a box
// then wraps its lines between words only, and a path (C:\Kestrom\Jobs\...) is never broken.
QString KeepWordsWhole(const QString& text)
{
    QString whole;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < text.size(); at = breaks.toNextBoundary()) {
        if (text.at(at - 1).isSpace())
            continue;
        whole += text.sliced(from, at - from);
        whole += QChar(0x2060);
        from = at;
    }
    return whole + text.sliced(from);
}

// How much narrower the box's text is than the box: margins, icon and the room between them.
int WidthBesideText(QMessageBox& box)
{
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return 0;
    box.layout()->activate();
    return box.width() - label->width();
}

// The lines of the text, from the first, that the box has room for on its screen (at least the
// first line), each measured as wrapped at the width of the box's text when the box has its
// usual width (it is never narrower: half the screen, at most 500 pixels), and a note when lines
// are left out.
QString LinesThatFit(QMessageBox& box, const QString& text)
{
    const QRect screen = box.screen()->availableGeometry();
    const int room = screen.height() - kBoxChrome;
    const int wrapWidth = std::max(1, std::min(screen.width() / 2, 500) - WidthBesideText(box));
    const QFontMetrics metrics(box.font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString note = QString::fromLatin1(kCutNote);
    int height = 0;
    qsizetype kept = 0;
    for (; kept < lines.size(); ++kept) {
        const QString& line = lines[kept];
        height += line.isEmpty() ? metrics.lineSpacing()
                                 : metrics.boundingRect(QRect(0, 0, wrapWidth, INT_MAX), Qt::TextWordWrap, line).height();
        if (kept > 0 && height + 2 * metrics.lineSpacing() > room)
            break;
    }
    if (kept == lines.size())
        return text;
    return lines.mid(0, kept).join(QLatin1Char('\n')) + QStringLiteral("\n...\n") + note;
}

} // namespace

QMessageBox::Icon MessageBoxIcon(unsigned type)
{
    switch (MessageIcon(type)) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton MessageBoxButton(int answer)
{
    for (const ButtonAnswer& b : kButtons)
        if (b.answer == answer)
            return b.button;
    return QMessageBox::NoButton;
}

int MessageBoxAnswer(QMessageBox::StandardButton button)
{
    for (const ButtonAnswer& b : kButtons)
        if (b.button == button)
            return b.answer;
    return 0;
}

std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& text, const std::string& caption, unsigned type)
{
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(ToQString(caption));
    box->setIcon(MessageBoxIcon(type));
    for (int answer : MessageButtons(type))
        box->addButton(MessageBoxButton(answer));
    box->setDefaultButton(MessageBoxButton(DefaultAnswer(type)));
    // A text taller than the screen shows what fits, and all of it in the details, which scroll.
    const QString whole = KeepWordsWhole(ToQString(text));
    const QString shown = LinesThatFit(*box, whole);
    box->setText(shown);
    if (shown != whole)
        box->setDetailedText(ToQString(text));   // copied from there, paths are as written
    return box;
}

int QtMessageService::MessageBox(const std::string& text, const std::string& caption, unsigned type)
{
    std::unique_ptr<QMessageBox> box = CreateMessageBox(text, caption, type);
    box->exec();
    int answer = MessageBoxAnswer(box->standardButton(box->clickedButton()));
    // Closed without a button: Cancel where there is one, else the default button.
    if (answer == 0) {
        std::vector<int> buttons = MessageButtons(type);
        bool hasCancel = std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end();
        answer = hasCancel ? IDCANCEL : DefaultAnswer(type);
    }
    return answer;
}

void QtMessageService::Beep(unsigned)
{
    QApplication::beep();
}

void QtMessageService::BeginWaitCursor()
{
    if (waitDepth_++ == 0)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtMessageService::BeginProgress(const std::string& title, int total)
{
    EndProgress();
    progress_ = new QProgressDialog(QString(), "&Stop", 0, total, QApplication::activeWindow());
    progress_->setWindowTitle(ToQString(title));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(500);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    drawn_.invalidate();
}

bool QtMessageService::StepProgress(int done, const std::string& item)
{
    if (!progress_)
        return true;
    if (!drawn_.isValid() || drawn_.elapsed() >= kStepDrawMs) {
        progress_->setLabelText(ToQString(item));
        progress_->setValue(done);   // lets the dialog show and take the Stop click
        drawn_.start();
    }
    return !progress_->wasCanceled();
}

void QtMessageService::EndProgress() { delete progress_.data(); }

void QtMessageService::EndWaitCursor()
{
    if (waitDepth_ > 0 && --waitDepth_ == 0)
        QApplication::restoreOverrideCursor();
}

} // namespace fw
