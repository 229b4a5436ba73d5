#pragma once

#include <string>

#include "game/core/SingletonComponent.h"

class Image;
class Text;

enum class Scenes { Title = 0, Main = 1 };

// Opens each scene by fading its full-screen mask away and leaves by fading it back before the
// next scene replaces this one.
class SceneMove : public SingletonComponent<SceneMove> {
public:
    Scenes currentScene = Scenes::Title;
    Ref<Image> Mask;
    Ref<Text> LoadText;

    void Awake() override;
    void OpenScene();
    void ToScene(const std::string& nextSceneName);
    Routine MaskChange(bool show, std::string nextSceneName);
};
