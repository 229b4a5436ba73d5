#pragma once

#include <memory>

class SceneObject;
class Texture2D;

// A shop icon on its soft disc, as the shop's card will show it, inside a gallery cell.
void GalleryIconDisc(SceneObject& cell, std::shared_ptr<Texture2D> icon);
