/*
 * Gathers a few facts about the program and the machine and shows them in a fixed-size dialog.
 * SInfoValues turns the shell state and two passed-in facts into texts without touching a widget,
 * and the constructor places these in labels once. Value later reads a label back by its number.
 */
#include "SInfoDialog.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <unistd.h>

#include "ZanState.h"
#include "analysis/MemoryLimit.h"

namespace zandorim {

namespace {

// The order is shared with texts and places in the constructor: index i must mean the same value
// in all three, and Value relies on it too.
constexpr std::array<int, 5> ValueIds = {121, 232, 343, 454, 565};

// Dialog units of the dialog's font, in pixels.
QRect Units(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

void AddShade(QWidget* parent, const QRect& box, QFrame::Shape shape) {
  auto* shade = new QFrame(parent);  // owned by the dialog, as every control below
  shade->setFrameStyle(shape | QFrame::Sunken);
  shade->setGeometry(box);
}

void AddText(QWidget* parent, const QString& text, const QRect& box) {
  auto* label = new QLabel(text, parent);
  // The template's widths fit the old dialog font; a label is never narrower than its text.
  label->setGeometry(box.adjusted(0, 0, std::max(0, label->sizeHint().width() - box.width()), 0));
}

}  // namespace

SystemInformation SInfoValues(const ZanState& state, const QString& currentDirectory, uint64_t freeBytes) {
  SystemInformation info;
  info.CurrentDirectory = currentDirectory;
  const std::string& name = state.CurrentFileName;
  // Only a name with a slash counts as a file: "/nets/ring.net" shows "ring.net", while a name
  // without one shows the untitled name.
  const size_t separator = name.find_last_of('/');
  info.CurrentFile = separator == std::string::npos ? QString::fromUtf8(UntitledFileName.data(), UntitledFileName.size())
                                                    : QFile::decodeName(QByteArray::fromStdString(name.substr(separator + 1)));
  // A net still held while NetExists is false is ignored, and both counts show 0.
  const NetStructure* net = state.Graph.NetExists ? state.Graph.CurrentNet.get() : nullptr;
  info.Positions = QString::number(net ? net->PlaceCount : 0);
  info.Transitions = QString::number(net ? net->TransitionCount : 0);
  // The shift divides by 1024 and drops the remainder, so 2047 bytes show as 1.
  info.Memory = QString::number(freeBytes >> 10) + QStringLiteral("  Kbytes");
  return info;
}

uint64_t FreeMemoryBytes() {
  // Zero from the first source means no figure, and sysconf is asked instead.
  if (const uint64_t available = AvailableMemoryBytes()) return available;
  const long pages = sysconf(_SC_AVPHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  // sysconf returns -1 on failure, which must not reach the unsigned casts. Casting before
  // multiplying keeps the product from overflowing a 32-bit long.
  return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

SInfoDialog::SInfoDialog(QWidget* parent, const ZanState& state) : QDialog(parent) {
  setWindowTitle(QStringLiteral("System Information"));
  QFont font(QStringLiteral("DejaVu Sans"));
  // The controls are placed in pixels, so the font is sized in pixels too and keeps its fit
  // whatever the screen's resolution.
  font.setPixelSize(11);
  font.setBold(false);
  setFont(font);
  // Units multiplies before it divides, in whole numbers: 178 by 192 units become 267 by 312
  // pixels.
  setFixedSize(Units(0, 0, 178, 192).size());

  AddShade(this, Units(1, 143, 177, 1), QFrame::HLine);
  AddShade(this, Units(7, 16, 165, 16), QFrame::Panel);
  AddText(this, QStringLiteral("  Current directory :"), Units(7, 8, 164, 8));
  AddShade(this, Units(7, 46, 165, 16), QFrame::Panel);
  AddText(this, QStringLiteral("  Current file:"), Units(7, 37, 164, 9));
  AddText(this, QStringLiteral("  Statistics:"), Units(7, 72, 164, 8));
  AddShade(this, Units(7, 80, 165, 50), QFrame::Panel);
  AddText(this, QStringLiteral("Positions: "), Units(12, 85, 60, 8));
  AddText(this, QStringLiteral("Transitions: "), Units(12, 97, 60, 8));
  AddText(this, QStringLiteral("Memory available: "), Units(12, 111, 60, 8));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  // Units gives x 109 and width 30. Moving each side out by 8 makes them 101 and 46.
  ok->setGeometry(Units(73, 154, 20, 20).adjusted(-8, 0, 8, 0));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  const SystemInformation info = SInfoValues(state, QDir::currentPath(), FreeMemoryBytes());
  const std::array<QString, 5> texts = {info.CurrentDirectory, info.CurrentFile, info.Positions, info.Transitions,
                                        info.Memory};
  // These boxes are already pixels and must not pass through Units.
  const std::array<QRect, 5> places = {QRect(18, 31, 281, 16), QRect(18, 79, 281, 16), QRect(144, 136, 151, 16),
                                       QRect(144, 156, 151, 16), QRect(144, 179, 151, 16)};
  // The values are created after the panels, so they lie above them.
  for (size_t i = 0; i < values_.size(); ++i) {
    values_[i] = new QLabel(texts[i], this);
    values_[i]->setObjectName(QString::number(ValueIds[i]));
    values_[i]->setGeometry(places[i]);
  }
}

QString SInfoDialog::Value(int id) const {
  for (size_t i = 0; i < values_.size(); ++i)
    if (ValueIds[i] == id) return values_[i]->text();
  return {};
}

}  // namespace zandorim
