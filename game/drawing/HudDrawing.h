#pragma once

// The heads-up display over the level: score, life gauge, selected weapon with its munitions,
// extra lives, the icons flying to their place and the on-screen message.

// Draws the display for the local player.
void DrawHud();
