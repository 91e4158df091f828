/*
 * Prints the line-printer reports through one QPrinter that is kept between reports.
 * QtPrinterChooser::Choose names the job and picks its target: either a preset PDF file with no
 * dialog, or whatever the print dialog returns. It then builds a QtPageSink, whose constructor
 * already begins painting. The sink sends a PDF to a private temporary file and sizes a
 * fixed-pitch font to fit 80 by 57 characters. StartPage and DrawLine place text by line number,
 * and EndDocument ends the job and copies a complete PDF onto the chosen file. CReportPrinting
 * resets the part or mult options, runs the options dialog if one is set, and hands both services
 * to a fresh report object, all under fw::RunGuarded.
 */
#include "shell/ui/QtPrinting.h"

#include "fw/core/AtomicFile.h"
#include "fw/core/CommandGuard.h"
#include "fw/core/FileException.h"
#include "fw/qt/QtText.h"
#include "shell/PrintMults.h"
#include "shell/PrintParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Besides the family name, the type-writer style hint and fixed pitch let Qt fall back to another
// monospace font.
const char* const kFontFamily = "Courier New";

} // namespace

QFont QtPageSink::ReportFont(const QSizeF& area, QPaintDevice* device)
{
    QFont font(QString::fromLatin1(kFontFamily));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Start from the height that 57 lines allow and shrink until 80 columns fit across as well.
    int pixels = std::max(1, int(area.height() / kLinePositions));
    // The loop stops at 1 pixel without measuring it, so 1 pixel is the smallest size returned
    // even if it still overflows.
    for (; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font, device);
        if (metrics.lineSpacing() * kLinePositions <= area.height() &&
            metrics.horizontalAdvance(QString(kColumns, QLatin1Char('M'))) <= area.width())
            break;
    }
    // Needed when the loop never ran (a starting size of 1) or when it ended at 1; otherwise it
    // repeats the size already set.
    font.setPixelSize(pixels);
    return font;
}

// The chosen file name is read before the printer is pointed at the temporary file, so it can be
// given back and saved to later.
QtPageSink::QtPageSink(QPrinter& printer) : printer_(printer), outputFile_(printer.outputFileName())
{
    if (!outputFile_.isEmpty()) {
        scratch_ = std::make_unique<QTemporaryDir>();
        // Painting is never begun here, so IsActive stays false and Choose reports that no
        // temporary file could be written.
        if (!scratch_->isValid())
            return;
        printer_.setOutputFileName(WrittenFile());
    }
    if (!painter_.begin(&printer_)) {
        // Gives the chosen file name back to the printer even though nothing was printed.
        EndPainting();
        return;
    }
    const QRectF area = printer_.pageLayout().paintRectPixels(printer_.resolution());
    font_ = ReportFont(area.size(), &printer_);
    painter_.setFont(font_);
    const QFontMetrics metrics(font_, &printer_);
    lineHeight_ = metrics.lineSpacing();
    ascent_ = metrics.ascent();
}

QtPageSink::~QtPageSink()
{
    EndPainting();
}

// For example, a chosen "Parts.pdf" is written as "report.pdf" inside the temporary folder;
// scratch_ must exist, and it does whenever outputFile_ is non-empty.
QString QtPageSink::WrittenFile() const
{
    // The chosen file's suffix keeps the printer's output format as the chosen name set it.
    return scratch_->filePath(QStringLiteral("report.") + QFileInfo(outputFile_).suffix());
}

void QtPageSink::EndPainting()
{
    // Safe to call twice (EndDocument and then the destructor): the painter is ended only while it
    // is active.
    if (painter_.isActive())
        painter_.end();
    // The printer's output file name can't change while it prints.
    if (!outputFile_.isEmpty())
        printer_.setOutputFileName(outputFile_);
}

void QtPageSink::StartPage()
{
    // The painter opened the first page; each later one is a new page.
    if (pages_++ > 0)
        printer_.newPage();
}

void QtPageSink::DrawLine(int line, const std::string& text)
{
    painter_.drawText(QPointF(0, (line - 1) * lineHeight_ + ascent_), fw::ToQString(text));
}

std::string QtPageSink::EndDocument()
{
    // Read before EndPainting, which ends the painter and would make isActive false.
    const bool printed = painter_.isActive();
    EndPainting();
    // A real printer, or a job that never started, returns an empty message and touches no file.
    return printed && scratch_ ? SaveOutputFile() : std::string();
}

std::string QtPageSink::SaveOutputFile() const
{
    QFile written(WrittenFile());
    // An unreadable temporary file yields no bytes, fails the PDF check below and so leaves the
    // target unchanged.
    const QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    const QString target = QFileInfo(outputFile_).absoluteFilePath();
    // The printer tells of no failed write: a PDF cut short lacks its end-of-file mark.
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        return "the temporary file " + fw::FromQString(written.fileName()) + " holds no complete PDF, so " +
               fw::FromQString(target) + " was left as it was.";
    try {
        fw::AtomicFile out = fw::AtomicFile::AtNativePath(target.toStdString());
        out.Write(bytes.constData(), std::size_t(bytes.size()));
        // The target is replaced only on Commit; a failed write or commit throws and names the
        // target in its message.
        out.Commit();
    } catch (const fw::FileException& e) {
        return e.MessageOn(fw::FromQString(target));
    }
    return {};
}

QString ProposedPdfName(const QString& previous, const std::string& title)
{
    // Keeps letters, digits, spaces, hyphens and underscores; simplified() then trims the name and
    // folds runs of spaces, so a title of only symbols falls back to "Report".
    QString name;
    for (const QChar c : fw::ToQString(title))
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_')
            name += c;
    name = name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("Report");
    return QFileInfo(previous).dir().filePath(name + QStringLiteral(".pdf"));
}

// One HighResolution printer lives as long as the chooser, so dialog and Print Setup choices carry
// over to later reports.
QtPrinterChooser::QtPrinterChooser(QWidget* parent)
    : parent_(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

QtPrinterChooser::~QtPrinterChooser() = default;

void QtPrinterChooser::SetPdfOutput(const QString& file)
{
    pdf_ = file;
}

PrinterChooser::Choice QtPrinterChooser::Choose(const std::string& title)
{
    printer_->setDocName(fw::ToQString(title));
    // With a preset PDF no dialog is shown and no installed printer is needed, so cancel stays
    // false.
    if (!pdf_.isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdf_);
    } else {
        // A printer already set to PDF output can still print when no printer is installed.
        if (QPrinterInfo::availablePrinters().isEmpty() && printer_->outputFormat() == QPrinter::NativeFormat)
            return {nullptr, false, "no printer is installed."};
        // A report printed to a file before proposes a file of this report's own name beside it,
        // never the earlier report's file.
        if (const QString previous = printer_->outputFileName(); !previous.isEmpty())
            printer_->setOutputFileName(ProposedPdfName(previous, title));
        QPrintDialog dialog(printer_.get(), parent_);
        dialog.setMinMax(1, 1);
        if (dialog.exec() != QDialog::Accepted)
            return {nullptr, true, {}};
    }
    auto sink = std::make_unique<QtPageSink>(*printer_);
    // When printing to a file, any failure to start is reported against the temporary folder.
    if (!sink->IsActive() && !printer_->outputFileName().isEmpty())
        return {nullptr, false, "no temporary file for " + fw::FromQString(printer_->outputFileName()) +
                                    " could be written in " + fw::FromQString(QDir::tempPath()) + "."};
    if (!sink->IsActive())
        return {nullptr, false, "the printer " + fw::FromQString(printer_->printerName()) + " could not be started."};
    return {std::move(sink), false, {}};
}

void QtPrinterChooser::PrintSetup()
{
    QPageSetupDialog dialog(printer_.get(), parent_);
    dialog.exec();
}

// Both references are kept, so the chooser and the source must outlive this object.
CReportPrinting::CReportPrinting(PrinterChooser& printers, ReportSource& source) : printers_(printers), source_(source) {}

void CReportPrinting::SetOptions(PartPrintOptions& parts, MultPrintOptions& mults)
{
    // The caller's records replace the built-in ones and must outlive this object.
    partOptions_ = &parts;
    multOptions_ = &mults;
}

void CReportPrinting::SetDialogs(PartOptionsDialog parts, MultOptionsDialog mults)
{
    partDialog_ = std::move(parts);
    multDialog_ = std::move(mults);
}

void CReportPrinting::PrintParts(PrintMode mode, const std::string& list)
{
    fw::RunGuarded("CPrintParts::PrintParts", [&] {
        PartPrintOptions& options = *partOptions_;
        // Detail options are offered only for custom printouts, and cancelled is cleared so that
        // an earlier cancel does not carry over. With no dialog set, the report prints with the
        // options as they stand.
        options.detailsAvailable = mode == PrintMode::custom;
        options.cancelled = 0;
        if (partDialog_ && !partDialog_(options))
            return;
        CPrintParts report(printers_, source_);
        report.Print(mode, options, list);
    });
}

void CReportPrinting::PrintMults(PrintMode mode, const std::string& list)
{
    fw::RunGuarded("CPrintMults::PrintMults", [&] {
        MultPrintOptions& options = *multOptions_;
        // Same order as PrintParts: attached parts are printable only in custom mode.
        options.attachedPartsPrintable = mode == PrintMode::custom;
        options.cancelled = 0;
        if (multDialog_ && !multDialog_(options))
            return;
        CPrintMults report(printers_, source_);
        report.Print(mode, options, list);
    });
}
