/*
 * Offers the settings panel as two entries on one page, each carrying a function that builds the
 * card later, in the language it captured.
 */
#include "content/gallery/GallerySettings.h"

#include "content/settings/SettingsPanel.h"
#include "game/settings/FirstRunSettingLevel.h"
#include "game/ui/LangText.h"
#include "scene/Engine.h"
#include "ui/Toggle.h"

namespace {
constexpr const char* kPage = "Settings panel";
constexpr float kScale = 0.72f;

GalleryEntry::Build Panel(DeviceLanguage language) {
    return [language](SceneObject& cell) {
        std::vector<SettingsPanel::Rows> rows;
        SceneObject& card = SettingsPanel::Card(cell, &rows);
        card.transform().SetLocalScale(Vec3(kScale, kScale, 1.0f));
        // In each row the toggle whose level equals the first-run level of the row's group goes on
        // and the others go off, without change notifications.
        for (const SettingsPanel::Rows& row : rows)
            for (const auto& [level, toggle] : row.toggles)
                toggle->SetIsOnWithoutNotify(level == FirstRunSettingLevel(row.group));
        // Needs the finished card, because the texts are looked up among its children.
        for (LangText* text : card.GetComponentsInChildren<LangText>(true))
            text->ChangeLang(language);
    };
}
}  // namespace

std::vector<GalleryEntry> GallerySettings::Entries() {
    const Vec2 cell{800, 500};
    return {
        GalleryEntry::Ui(kPage, "English", cell, Panel(DeviceLanguage::English)),
        GalleryEntry::Ui(kPage, "Japanese", cell, Panel(DeviceLanguage::Japanese)),
    };
}
