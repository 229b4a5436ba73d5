/*
 * Copies the counter's LateValue into the label every frame; without a CoinHolder the text stays
 * as it was.
 */
#include "content/shop/ShopCoins.h"

#include "game/items/CoinHolder.h"
#include "scene/Engine.h"
#include "ui/Text.h"

void ShopCoins::LateUpdate() {
    Text* text = GetComponent<Text>();
    const CoinHolder* coins = scene().FindSingle<CoinHolder>();
    if (text && coins) text->text = CoinHolder::Label(coins->LateValue, shownLanguage);
}
