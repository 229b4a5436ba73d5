/*
 * Steps the font size down from maxSize until the text fits its box, and searches again only when
 * the text or the box's size has changed.
 */
#include "content/shop/FitText.h"

#include "scene/Engine.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

void FitText::LateUpdate() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    const Vec2 box = text->rectTransform().rect().size();
    if (text->text == fittedText && box.x == fittedBox.x && box.y == fittedBox.y) return;
    fittedText = text->text;
    fittedBox = box;
    for (text->fontSize = maxSize; text->fontSize > minSize; --text->fontSize) {
        const Vec2 need = text->PreferredSize();
        if (need.x <= box.x + 0.5f && need.y <= box.y + 0.5f) break;
    }
}
