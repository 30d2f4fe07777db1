#pragma once

class QImage;
class QWidget;

namespace zandorim {

// Printing and exporting: Print Analytic (the analytic text, paged, in a monospaced font),
// Print Reach. Graph (the viewer's picture of the built graph) and the editor's Print button
// (the net as the editor shows it). A picture is printed fitted onto one page or spread over
// pages across, or exported into a file (PNG, SVG, PDF, TikZ, DOT for the net; PNG, SVG, DOT
// for the graph) chosen in a save dialog. A failure is reported in a message box; an export
// that fails leaves the file it would have replaced as it was.

class TZanMainWindow;

namespace PrintCommands {

void PrintAnalytic(TZanMainWindow& main);
void PrintReachGraph(TZanMainWindow& main);
// The dialogs are owned by the asking window; shown is the editor's picture, which a PNG
// export holds pixel for pixel.
void PrintNet(TZanMainWindow& main, QWidget* owner, const QImage& shown);

}  // namespace PrintCommands

}  // namespace zandorim
