#include "level-content/PrefabComponentTiles.h"

#include "platform/ui/Animation.h"

void PrefabComponentTiles::EndAnimation() {
  if (mainPrefab) mainPrefab->SetActive(false);
}

void PrefabComponentTiles::PlayListed(size_t entry) const {
  if (entry < animListName.size())
    platform::PlayAnimationInChildren(gameObject(), animListName[entry]);
}
