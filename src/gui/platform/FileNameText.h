#pragma once
// File names are kept as the file system's bytes (CurrentFileName) and shown as text: the two
// conversions, in the file system's encoding.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

namespace zandorim {

inline QString FromFileName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }
inline std::string ToFileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

}  // namespace zandorim
