/*
 * Writes to the linked label, and does nothing while t is empty.
 */
#include "game/core/HaveText.h"

#include "ui/Text.h"

void HaveText::SetText(const std::string& str) {
    if (t) t->text = str;
}
