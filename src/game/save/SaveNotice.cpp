/*
 * Checks each frame whether saving works and times the label once it is up.
 */
#include "game/save/SaveNotice.h"

#include "game/save/SaveDataManager.h"

bool& SaveNotice::Told() {
    static bool told = false;
    return told;
}

void SaveNotice::Start() {
    if (Label) Label->SetActive(false);
}

void SaveNotice::Update() {
    // Without a label nothing is marked as told, so a later scene with one can still tell him.
    if (!Label) return;
    if (Label->activeSelf()) {
        shownFor += Time::deltaTime;
        if (shownFor >= ShowSeconds) Label->SetActive(false);
        return;
    }
    if (Told() || !SaveDataManager::Initialized() || SaveDataManager::CanSave()) return;
    Told() = true;
    shownFor = 0.0f;
    Label->SetActive(true);
}
