#pragma once
// NetSaver writes a net as NetLoader reads it back: the NET file from the net structure
// (FormatNetText: the counts, the place nodes' markings, every transition's input and output
// names in list order) and the picture file beside it from the elements (EncodePicture). The
// two files are replaced together through a temporary file each, so that a failure leaves
// both old files whole and no half-written net behind.

#include <string>

#include "editor/TPoint.h"
#include "files/SafeFile.h"
#include "net/NetStructure.h"

FileResult NetSaver(const std::string& netFileName, const NetStructure& net, const TPointArray& elements);
