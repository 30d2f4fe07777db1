#pragma once
// The files beside a net take their names from the NET file's name: everything after the
// last '.' of the file's own name is replaced by the extension ("img" picture, "grp"
// GraphFile, "lph" LinkFile). A name whose file part has no '.' gets '.' and the extension
// appended; a '.' in a directory name is never used. The untitled net uses "noname0.000".

#include <string>
#include <string_view>

namespace zandorim {

inline constexpr std::string_view UntitledFileName = "<untitled>";
inline constexpr std::string_view UntitledWorkName = "noname0.000";

std::string DerivedFileName(std::string_view fileName, std::string_view extension);

inline std::string PictureFileName(std::string_view fileName) { return DerivedFileName(fileName, "img"); }
inline std::string GraphFileName(std::string_view fileName) { return DerivedFileName(fileName, "grp"); }
inline std::string LinkFileName(std::string_view fileName) { return DerivedFileName(fileName, "lph"); }

// Whether the file can be opened for reading: how Open tells that a picture or a graph is
// there.
bool CanOpenForReading(const std::string& path);

}  // namespace zandorim
