/*
 * Restarts a sprite's animation; a null sprite is ignored.
 */
#include "game/content/Sprites.h"

void RestartAnimation(TSprite* sprite) {
    if (sprite == nullptr) {
        return;
    }
    sprite->AnimStart = Now();
    sprite->CurrentFrame = 0;
}
