/*
 * Shows one page by switching the others off, and turns pages in a ring.
 */
#include "content/shop/ShopPager.h"

#include <string>

#include "ui/Text.h"

void ShopPager::Turn(int delta) {
    const int count = static_cast<int>(pages.size());
    if (count == 0) return;
    // The second modulo lifts a negative remainder: from page 0 of 2, -1 gives (-1 + 2) % 2 = 1.
    ShowPage(((current + delta) % count + count) % count);
}

void ShopPager::ShowPage(int index) {
    current = index;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == index);
    if (pageText) pageText->text = std::to_string(index + 1) + " / " + std::to_string(pages.size());
}
