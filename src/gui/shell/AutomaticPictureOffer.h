#pragma once
// After Open found no picture beside a NET file: the offer to lay the net out automatically.
// The picture file is written only when the user agrees; whether it was.

#include <string>

class QWidget;

namespace zandorim {

bool OfferAutomaticPicture(QWidget* owner, const std::string& netFile);

}  // namespace zandorim
