/*
 * Hides a tile's root object and plays its clips by position, ignoring positions past the list.
 */
#include "level-content/PrefabComponentTiles.h"

#include "platform/ui/Animation.h"

void PrefabComponentTiles::HideAfterClip() {
  if (root) root->SetActive(false);
}

void PrefabComponentTiles::PlayClip(size_t entry) const {
  if (entry < clips.size())
    platform::PlayAnimationInChildren(gameObject(), clips[entry]);
}
