#pragma once
// The sample nets of examples/, built the way a user draws them in the editor: vertices at
// explicit coordinates, then edges and markings. Written out they give the NET file and
// the picture file of each example.

#include <string>
#include <vector>

#include "editor/GraphModel.h"

namespace zandorim {

struct ExampleNet {
  std::string Name;  // file name without extension
  GraphModel Model;
};

std::vector<ExampleNet> BuildExampleNets();

// Writes Name.net and Name.img of every example into the folder; false on a write error.
bool WriteExampleNets(const std::string& folder);

}  // namespace zandorim
