#include "board/BoardTile.h"

#include "platform/ui/Animation.h"

void BoardTile::HideAfterClip() {
  if (root) root->SetActive(false);
}

void BoardTile::PlayClip(size_t entry) const {
  if (entry < clips.size()) platform::PlayAnimationInChildren(gameObject(), clips[entry]);
}
