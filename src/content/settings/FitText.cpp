/*
 * Fits a label by restarting from its original size whenever the text changes, so shorter text can
 * grow back after longer text.
 */
#include "content/settings/FitText.h"

#include "ui/RectTransform.h"
#include "ui/Text.h"

void FitText::Fit() {
    if (!text || (givenSize > 0 && text->text == fitted)) return;
    if (givenSize == 0) givenSize = text->fontSize;
    fitted = text->text;
    const float room = text->rectTransform().rect().width;
    text->fontSize = givenSize;
    while (text->fontSize > minFontSize && text->PreferredSize().x > room)
        text->fontSize -= 1;
}
