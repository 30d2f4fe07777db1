#pragma once
// A PDF file's pages read back by poppler's pdfinfo, as another program sees the file.

#include <string>

class QImage;

namespace zandorim {

struct PdfPages {
  bool Read = false;  // pdfinfo read the file as a PDF
  int Pages = 0;
  double Width = 0;   // of the first page, in points
  double Height = 0;
  std::string Title;
  std::string Output;  // what pdfinfo said
};

PdfPages ReadPdfPages(const std::string& file);

// The text of every page, as poppler's pdftotext reads it; empty when it cannot.
std::string PdfText(const std::string& file);

// Page number page (from 1) drawn by poppler's pdftoppm at the resolution; null when it cannot.
QImage PdfPageImage(const std::string& file, int page, double dotsPerInch);

}  // namespace zandorim
