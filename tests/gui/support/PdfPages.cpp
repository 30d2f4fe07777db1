/*
 * Runs poppler's command-line tools as child processes, waiting up to 30 seconds for each, and
 * turns what they print or write into values a test can compare. A tool that does not start, does
 * not finish in time or exits with an error gives an empty result, or a PdfPages whose Read is
 * still false, so callers check the result and catch nothing.
 */
#include "PdfPages.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace zandorim {

PdfPages ReadPdfPages(const std::string& file) {
  PdfPages pages;
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {QString::fromStdString(file)});
  if (!pdfinfo.waitForFinished(30000)) {
    pages.Output = "pdfinfo did not run (poppler-utils is listed in scripts/setup-debian.sh)";
    return pages;
  }
  // Standard error is joined on so that Output also holds the tool's complaint when it refuses the
  // file.
  const QString out = QString::fromUtf8(pdfinfo.readAllStandardOutput() + pdfinfo.readAllStandardError());
  pages.Output = out.toStdString();
  if (pdfinfo.exitStatus() != QProcess::NormalExit || pdfinfo.exitCode() != 0) return pages;
  const auto pagesMatch = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(out);
  const auto sizeMatch =
      QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"), QRegularExpression::MultilineOption)
          .match(out);
  const auto titleMatch = QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption).match(out);
  // The title is optional and does not count here. Where a pattern found nothing, captured() is
  // empty and the fields below become 0 or an empty string.
  pages.Read = pagesMatch.hasMatch() && sizeMatch.hasMatch();
  pages.Pages = pagesMatch.captured(1).toInt();
  pages.Width = sizeMatch.captured(1).toDouble();
  pages.Height = sizeMatch.captured(2).toDouble();
  pages.Title = titleMatch.captured(1).trimmed().toStdString();
  return pages;
}

std::string PdfText(const std::string& file) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QString::fromStdString(file), QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
  return pdftotext.readAllStandardOutput().toStdString();
}

QImage PdfPageImage(const std::string& file, int page, double dotsPerInch) {
  // pdftoppm adds ".png" to this name itself, and -singlefile keeps the page number out of it:
  // "a.pdf" is drawn to "a.pdf.page.png", beside the PDF.
  const QString out = QString::fromStdString(file) + QStringLiteral(".page");
  QProcess pdftoppm;
  pdftoppm.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
                  QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                  QString::fromStdString(file), out});
  if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0) return {};
  QImage image(out + QStringLiteral(".png"));
  // The pixels are already in memory, so the file can go.
  QFile::remove(out + QStringLiteral(".png"));
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace zandorim
