#include "app/Services.h"

Services::Services() = default;

Services::~Services() {
    // Explicitly first, while every service is still installed for the components' last calls.
    SceneManager::Unload();
}
