#pragma once
// OldWorkFiles: the work files a build from the initial marking is about to replace. A large
// graph's files take long to give back to the file system (seconds for gigabytes), so a caller
// with a screen empties them on a thread of its own before the build starts, and the build
// then finds them empty. Their size is also the best estimate of what the next build of the
// same net will write.

#include <cstdint>
#include <string>

#include "base/Result.h"
#include "files/SafeFile.h"

namespace zandorim {

// The bytes the two files hold now; a missing file, a link or anything but a regular file
// holds none.
uint64_t WorkFilesBytes(const std::string& graphFile, const std::string& linkFile);

// Cuts both files to nothing, under the GraphFile's lock, after the checks a build makes
// (no link, regular files only, neither of them the net's own file); a file that does not
// exist stays missing. InUse while another build holds them: nothing is touched then.
Result<> EmptyWorkFiles(const std::string& graphFile, const std::string& linkFile, const std::string& netFile);

// The file system that holds the file's folder; both 0 when it cannot be asked.
DiskSpace DiskSpaceOfFolder(const std::string& file);

}  // namespace zandorim
